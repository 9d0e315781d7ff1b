/*
 * Calls the device services the way the game does, by function name with loosely typed arguments,
 * and checks the answers against the app list, the trace and the calls the fake platform records.
 * Failed lookups and malformed calls come back as values, not as exceptions. The last test works
 * on the app list file alone, which is read afresh for each question so that it can be edited
 * while the program runs.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/AppList.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakePlatform.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/PlatformFixture.h"
#include "engine/storage/FileStore.h"

using engine::AppEntry;
using engine::AppList;
using engine::DeviceServices;
using engine::FakePlatform;
using engine::FileStore;
using engine::NativeExtension;
using engine::NativeValue;

struct DeviceServicesTest : PlatformFixture, ::testing::Test {
    FakePlatform platform{dir.path(), log, trace};
    // Has to stay below platform, since members are initialized in the order they are declared and
    // this one is taken from it.
    NativeExtension& ext = *platform.extension(DeviceServices::kId);
};

// The result is the shorter side times 160 / dpi, so 1080x1920 at 480 dpi gives 1080 * 160 / 480 =
// 360. Turning the screen does not change it. A dpi of 0 answers 0 rather than dividing by it.
TEST(DeviceServices, DensitySizeIsTheShorterSideInDp) {
    struct Case {
        int w, h, dpi, dp;
    };
    const Case cases[] = {
        {480, 800, 160, 480},  {800, 480, 160, 480}, {1080, 1920, 480, 360}, {720, 1280, 320, 360},
        {600, 1024, 160, 600}, {0, 800, 160, 0},     {480, 800, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceServices::densitySize({c.w, c.h}, c.dpi), c.dp) << c.w << "x" << c.h << "@" << c.dpi;
}

TEST_F(DeviceServicesTest, AnswersFromTheAppList) {
    // The flags are installed and running, in that order. "com.oru.gone" is marked as running but
    // not installed, and must still count as not running.
    platform.apps().setApps(
        {{"com.oru.cook", true, false}, {"com.oru.run", true, true}, {"com.oru.gone", false, true}});
    struct Case {
        const char* function;
        const char* package;
        bool expected;
    };
    const Case cases[] = {
        {"isInstalledApp", "com.oru.cook", true}, {"isInstalledApp", "com.oru.gone", false},
        {"isInstalledApp", "com.other", false},   {"isRunningApp", "com.oru.run", true},
        {"isRunningApp", "com.oru.cook", false},  {"isRunningApp", "com.oru.gone", false},
        {"startApp", "com.oru.gone", false},      {"startApp", "com.other", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ext.call(c.function, {c.package}), NativeValue(c.expected)) << c.function << " " << c.package;

    EXPECT_EQ(ext.call("startApp", {"com.oru.cook"}), NativeValue(true));
    EXPECT_EQ(ext.call("isRunningApp", {"com.oru.cook"}), NativeValue(true));
    auto app = trace.events("app");
    // Two refused starts in the table and the successful one make three events. The questions
    // about installed and running apps leave none.
    ASSERT_EQ(app.size(), 3u);
    EXPECT_EQ(app[2]["package"], "com.oru.cook");
    EXPECT_EQ(app[2]["started"], true);
    // Every call is recorded under its function name.
    EXPECT_EQ(platform.calls("startApp").size(), 3u);
}

TEST_F(DeviceServicesTest, ToastScanAndShare) {
    // The game uses device paths under /sdcard, which the platform maps into the test's directory.
    // The trace keeps the device path, while the file handed over for sharing must carry the real
    // one.
    std::string saved = "/sdcard/ROZIVEDID/1703203200000.png";
    ASSERT_TRUE(FileStore::mkdirs(dir / "sdcard/ROZIVEDID"));
    ASSERT_TRUE(FileStore::writeText(*platform.externalPath(saved), "png"));

    EXPECT_EQ(ext.call("ToastMsg", {"File saved! " + saved}), NativeValue(""));
    EXPECT_EQ(ext.call("MediaScan", {saved}), NativeValue(""));
    EXPECT_EQ(ext.call("ShareImage", {saved, "SHARE", "", ""}), NativeValue(""));

    EXPECT_EQ(trace.events("toast").at(0)["text"], "File saved! " + saved);
    auto files = trace.events("file");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]["op"], "scan");
    EXPECT_EQ(files[0]["path"], saved);
    EXPECT_EQ(files[1]["op"], "share");
    auto shared = platform.calls("shareFile");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].args["path"], (dir / "sdcard/ROZIVEDID/1703203200000.png").string());
    EXPECT_TRUE(warnings.empty());

    // A share of a file that was never written hands nothing over.
    ext.call("ShareImage", {"/sdcard/ROZIVEDID/missing.png", "SHARE"});
    // Still the one call from before, so the missing file was stopped ahead of the platform.
    EXPECT_EQ(platform.calls("shareFile").size(), 1u);
}

// An unknown name, a missing argument and an argument of the wrong type each cost one warning and
// give null. The extension goes on working afterwards, as the GetDp call shows.
TEST_F(DeviceServicesTest, BadCallsAnswerNullWhichCallersReadAsFalseOrZero) {
    NativeValue unknown = ext.call("vibrate");
    NativeValue noArgs = ext.call("isInstalledApp");
    NativeValue wrongType = ext.call("startApp", {42});
    for (const auto& v : {unknown, noArgs, wrongType}) {
        EXPECT_TRUE(v.isNull());
        EXPECT_FALSE(v.asBool());
        EXPECT_EQ(v.asInt(), 0);
    }
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(ext.call("GetDp").asInt(), 480);
}

TEST(AppListFile, CreatedWithAnExampleAndReadAgainAtEveryQuestion) {
    PlatformFixture f;
    auto file = f.dir / "apps.json";
    AppList list = AppList::fromFile(file, &f.log);
    ASSERT_TRUE(FileStore::exists(file));
    EXPECT_EQ(list.apps(), AppList::example());

    ASSERT_TRUE(FileStore::writeText(file, R"([{"package": "com.oru.new", "installed": true}])"));
    EXPECT_TRUE(list.isInstalled("com.oru.new"));
    EXPECT_TRUE(list.start("com.oru.new"));
    // A second list built from the same file sees the app running, so start() wrote its change
    // back and did not just keep it in memory.
    EXPECT_TRUE(AppList::fromFile(file, &f.log).isRunning("com.oru.new")) << "start is kept in the file";

    // A tester's typo: nothing is installed, the file is left alone, the log says why.
    ASSERT_TRUE(FileStore::writeText(file, R"([{"package": "com.oru.new", "installed": true},])"));
    EXPECT_FALSE(list.isInstalled("com.oru.new"));
    EXPECT_FALSE(f.warnings.empty());
    // Here the JSON is valid but the entries are not: one has no package, the other has a text
    // where a boolean belongs. "yes" is not taken as true, and one of the two entries is dropped.
    ASSERT_TRUE(FileStore::writeText(file, R"([{"installed": true}, {"package": "a", "installed": "yes"}])"));
    EXPECT_FALSE(list.isInstalled("a"));
    EXPECT_EQ(list.apps().size(), 1u);
}
