/*
 * Checks how a device path is mapped below a root directory on the host, as a table of inputs and
 * results where nullopt means refused.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

TEST(ExternalPath, MapsOnlyPathsInsideTheSdcardRoot) {
    const std::filesystem::path root = "/data/pomi/sdcard";
    // "/sdcardX/file" shows that the prefix must end at a path separator. "/sdcard/a/.." is
    // refused although it would resolve to the root itself.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/sdcard/ROZIVEDID/1703203200000.png", "/data/pomi/sdcard/ROZIVEDID/1703203200000.png"},
        {"/sdcard/Android/data/com.oru.housead/.img/banner.png",
         "/data/pomi/sdcard/Android/data/com.oru.housead/.img/banner.png"},
        {"/sdcard", "/data/pomi/sdcard"},
        {"/sdcard/", "/data/pomi/sdcard"},
        {"/sdcard/../etc/passwd", std::nullopt},
        {"/sdcard/ROZIVEDID/../../x", std::nullopt},
        {"/sdcard/a/..", std::nullopt},
        {"/sdcardX/file", std::nullopt},
        {"sdcard/file", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [device, real] : cases) {
        auto got = engine::Platform::mapExternal(root, device);
        EXPECT_EQ(got ? std::optional<std::string>(got->string()) : std::nullopt, real) << device;
    }
}
