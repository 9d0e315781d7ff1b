/*
 * Runs the desktop platform against a temporary directory, mostly headless, and checks what it
 * stores there, what it reports about the machine and how it answers requests. Answers to requests
 * arrive through deliverPending() and not inside the request itself, so the tests look once before
 * the delivery and once after it. Where a real process or environment would be needed, a small
 * script or a lookup function takes its place.
 */
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/PlatformFixture.h"
#include "engine/storage/FileStore.h"

using engine::DesktopPlatform;
using engine::FileStore;
using engine::PlatformOptions;
using engine::Random;

struct DesktopPlatformTest : PlatformFixture, ::testing::Test {
    // Keeps the data and the machine id file inside the test's directory, so the real user's data
    // plays no part. The machine id file is named but not created, and a test that needs it writes
    // it first.
    PlatformOptions headless() {
        PlatformOptions o;
        o.dataDir = dir / "data";
        o.headless = true;
        o.locale = "ko_KR.UTF-8";
        o.screenWidth = 1080;
        o.screenHeight = 1920;
        o.machineIdFile = dir / "machine-id";
        return o;
    }
};

// The two platforms share a data directory but get different seeds, 7 and 99. Equal ids can then
// only come from what the first one stored, and the inner scope ends its life before the second
// starts.
TEST_F(DesktopPlatformTest, AdvertisingIdIsMadeOnceAndKept) {
    Random random(7);
    std::optional<std::string> first, second;
    {
        DesktopPlatform platform(headless(), log, trace, random);
        platform.requestAdvertisingId([&](const std::string& id) { first = id; });
        EXPECT_FALSE(first) << "answered inside the request";
        platform.deliverPending();
        ASSERT_TRUE(first);
        EXPECT_TRUE(DesktopPlatform::isUuid(*first)) << *first;
        // A UUID is written in groups of 8-4-4-4-12, so index 14 is the first digit of the third
        // group. That digit is the version, and 4 means random.
        EXPECT_EQ((*first)[14], '4');
    }
    Random other(99);
    DesktopPlatform again(headless(), log, trace, other);
    again.requestAdvertisingId([&](const std::string& id) { second = id; });
    again.deliverPending();
    EXPECT_EQ(second, first);

    Random a(5), b(5);
    EXPECT_EQ(DesktopPlatform::makeUuid(a), DesktopPlatform::makeUuid(b)) << "replays exactly from the seed";
}

TEST_F(DesktopPlatformTest, DeviceFacts) {
    // The file ends in a newline but the expected hash is taken without it, so the platform has to
    // trim what it reads.
    ASSERT_TRUE(FileStore::writeText(dir / "machine-id", "0123456789abcdef0123456789abcdef\n"));
    Random random;
    DesktopPlatform platform(headless(), log, trace, random);
    // The encoding is cut off and the underscore becomes a hyphen: "ko_KR.UTF-8" gives "ko-KR".
    EXPECT_EQ(platform.localeName(), "ko-KR");
    EXPECT_EQ(platform.screenSize(), (engine::ScreenSize{1080, 1920}));
    ASSERT_TRUE(platform.deviceId());
    EXPECT_EQ(*platform.deviceId(), DesktopPlatform::hashMachineId("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(platform.deviceId()->size(), 16u);
    EXPECT_EQ(platform.dataDir(), dir / "data");
    EXPECT_EQ(platform.externalRoot(), dir / "data/sdcard");
    // Nothing has asked for these yet, apart from the calls above, so they are there once the
    // platform is in use.
    EXPECT_TRUE(FileStore::exists(dir / "data/sdcard"));
    EXPECT_TRUE(FileStore::exists(dir / "data/apps.json"));
    EXPECT_NE(platform.gpuDriverDescription().find("software"), std::string::npos) << "no renderer: no GPU";

    auto options = headless();
    options.machineIdFile = dir / "absent";
    options.gpu = PlatformOptions::Gpu::Hardware;
    DesktopPlatform bare(options, log, trace, random);
    // A missing machine id file gives no device id instead of the hash of an empty text.
    EXPECT_FALSE(bare.deviceId());
    EXPECT_EQ(bare.gpuDriverDescription().find("software"), std::string::npos);
}

TEST_F(DesktopPlatformTest, HeadlessLaunchesNothingButTracesAndAnswers) {
    Random random;
    DesktopPlatform platform(headless(), log, trace, random);
    EXPECT_TRUE(platform.openUrl("https://example.invalid/page"));
    EXPECT_EQ(trace.events("url").size(), 1u);
    EXPECT_FALSE(platform.canBrowsePhotos());

    std::vector<int> answers;
    platform.showAlert({"Title", "Message", "NO", "YES"}, [&](int b) { answers.push_back(b); });
    // The outer optional tells whether an answer has come, the inner one whether it holds a path.
    // An answered cancel is thus a filled outer optional around an empty one.
    std::optional<std::optional<std::string>> picked;
    platform.pickPhoto([&](std::optional<std::string> p) { picked = p; });
    EXPECT_TRUE(answers.empty());
    platform.deliverPending();
    EXPECT_EQ(answers, std::vector<int>{DesktopPlatform::kDismissed});
    ASSERT_TRUE(picked);
    EXPECT_FALSE(*picked);
}

TEST_F(DesktopPlatformTest, PickerProcessAnswersBetweenFrames) {
    // Stands in for zenity: prints the chosen file, or exits 1 (cancel) when told to.
    auto script = dir / "picker";
    // The script looks for the "cancel" file on each run, so one platform can be taken through a
    // choice and then a cancel.
    ASSERT_TRUE(FileStore::writeText(
        script, "#!/bin/sh\nif [ -e \"$(dirname \"$0\")/cancel\" ]; then exit 1; fi\necho /photos/pomi.png\n"));
    ::chmod(script.c_str(), 0755);
    auto options = headless();
    options.headless = false;
    options.photoPicker = script.string();
    Random random;
    DesktopPlatform platform(options, log, trace, random);
    ASSERT_TRUE(platform.canBrowsePhotos());

    auto pickAndWait = [&] {
        std::optional<std::optional<std::string>> got;
        platform.pickPhoto([&](std::optional<std::string> p) { got = p; });
        // The picker is a separate process, so its answer takes an unknown number of deliveries.
        // 500 rounds of 10 ms give it about five seconds before the test gives up.
        for (int i = 0; i < 500 && !got; ++i) {
            platform.deliverPending();
            usleep(10000);
        }
        return got;
    };
    EXPECT_EQ(pickAndWait(), std::optional<std::optional<std::string>>("/photos/pomi.png"));
    ASSERT_TRUE(FileStore::writeText(dir / "cancel", ""));
    auto cancelled = pickAndWait();
    ASSERT_TRUE(cancelled) << "never answered";
    EXPECT_FALSE(*cancelled);

    options.photoPicker = (dir / "no-such-picker").string();
    DesktopPlatform without(options, log, trace, random);
    EXPECT_FALSE(without.canBrowsePhotos());
}

// Two rounds show that the path from the flag is not used up by the first request. The test does
// not create the photo, so the path is handed over as given.
TEST_F(DesktopPlatformTest, PickPhotoFlagAnswersEveryRequestHeadlessToo) {
    auto options = PlatformOptions::fromSettings(engine::Settings::parse({"--pick-photo", "/photos/cat.jpg"}));
    EXPECT_EQ(options.pickedPhoto, "/photos/cat.jpg");
    options.dataDir = dir / "data";
    options.headless = true;
    options.machineIdFile = dir / "machine-id";
    Random random;
    DesktopPlatform platform(options, log, trace, random);
    ASSERT_TRUE(platform.canBrowsePhotos());
    for (int round = 0; round < 2; ++round) {
        std::optional<std::optional<std::string>> picked;
        platform.pickPhoto([&](std::optional<std::string> p) { picked = p; });
        EXPECT_FALSE(picked) << "answered inside the request";
        platform.deliverPending();
        EXPECT_EQ(picked, std::optional<std::optional<std::string>>("/photos/cat.jpg"));
    }
    EXPECT_THROW(engine::Settings::parse({"--pick-photo", ""}), engine::SettingsError);
}

TEST_F(DesktopPlatformTest, WallClockIsMillisecondsSinceTheEpoch) {
    Random random;
    DesktopPlatform platform(headless(), log, trace, random);
    // Taken before the platform's reading, so a correct clock cannot be lower. A reading in
    // seconds would fall below it and one in microseconds would pass the one-minute margin.
    auto before =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto now = platform.currentTimeMillis();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60000);
}

TEST(DesktopPaths, DefaultDataDirFollowsXdg) {
    auto env = [](std::map<std::string, std::string> vars) {
        // Returns null for an unset variable, as getenv does. The map is captured by value because
        // the returned pointer refers to text inside it and must outlive the call.
        return [vars](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    EXPECT_EQ(DesktopPlatform::defaultDataDir(env({{"XDG_DATA_HOME", "/x/share"}, {"HOME", "/home/p"}})),
              "/x/share/pomi-kitchen");
    // A relative XDG_DATA_HOME is treated as if unset, so the path is built from HOME.
    EXPECT_EQ(DesktopPlatform::defaultDataDir(env({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}})),
              "/home/p/.local/share/pomi-kitchen");
    EXPECT_EQ(DesktopPlatform::defaultDataDir(env({{"HOME", "/home/p"}})), "/home/p/.local/share/pomi-kitchen");
}
