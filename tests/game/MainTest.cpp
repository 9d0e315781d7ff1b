#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/storage/Amf3Reader.h"
#include "engine/storage/FileStore.h"
#include "manager/SoundMgr.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"
#include "ui/PopLoading.h"
#include "ui/PopMsg.h"

namespace {

std::filesystem::path freshDir(const char* tag) {
    auto dir =
        std::filesystem::temp_directory_path() / (std::string("pomi-main-") + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Returns a marker text when the file or its id is missing, so a failed comparison shows which of
// the two happened.
std::string storedId(const std::filesystem::path& dir) {
    auto bytes = engine::FileStore::read(dir / Main::DEVICE_ID_FILE);
    if (!bytes) return "<no file>";
    auto v = engine::Amf3Reader::decode(*bytes);
    return v.member("id") && v.member("id")->string() ? *v.member("id")->string() : "<no id>";
}

// The lambda holds its own copy of id because it runs later, when the harness is built from the
// returned options. An empty optional stands for a device that gives no identifier.
GameHarness::Options withDevice(const std::filesystem::path& dir, std::optional<std::string> id) {
    GameHarness::Options o;
    o.dataDir = dir;
    o.setUp = [id](engine::FakePlatform& p) { p.setDeviceId(id); };
    return o;
}

}  // namespace

TEST(MainDeviceId, FirstStartStoresTheDeviceIdAndTheSecondReadsItBack) {
    auto dir = freshDir("id");
    {
        // The inner scope ends the first run before the second harness opens the same directory.
        GameHarness h(withDevice(dir, "device-42"));
        EXPECT_EQ(Main::DEVICE_ID, "device-42");
    }
    EXPECT_EQ(storedId(dir), "device-42");
    // The extension now answers something else: the file wins, so it was not asked.
    GameHarness h(withDevice(dir, "other-device"));
    EXPECT_EQ(Main::DEVICE_ID, "device-42");
    std::filesystem::remove_all(dir);
}

TEST(MainDeviceId, MissingOrZeroIdentifierFallsBackToNoneDigitsAndIsStored) {
    for (std::optional<std::string> answer :
         {std::optional<std::string>("0"), std::optional<std::string>(""), std::optional<std::string>()}) {
        auto dir = freshDir("none");
        GameHarness h(withDevice(dir, answer));
        const std::string id = Main::DEVICE_ID;
        ASSERT_EQ(id.rfind("none", 0), 0u) << id;
        std::string digits = id.substr(4);
        EXPECT_GT(digits.size(), 0u);
        EXPECT_LE(digits.size(), 16u);
        EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << id;
        EXPECT_EQ(storedId(dir), id);
        std::filesystem::remove_all(dir);
    }
}

TEST(MainDeviceId, UnreadableFileCountsAsMissingAndIsRewritten) {
    // The last case is an empty file: it exists, yet it must be handled like one that cannot be
    // decoded. In each case the id is asked for again and the file replaced.
    for (std::string bytes : {std::string("\x0A\x0B\x01\x05id\x06", 7), std::string("garbage"), std::string()}) {
        auto dir = freshDir("bad");
        std::ofstream(dir / Main::DEVICE_ID_FILE, std::ios::binary) << bytes;
        GameHarness h(withDevice(dir, "fresh-id"));
        EXPECT_EQ(Main::DEVICE_ID, "fresh-id");
        EXPECT_EQ(storedId(dir), "fresh-id");
        std::filesystem::remove_all(dir);
    }
}

TEST(MainValues, LanguageAndVersionRules) {
    EXPECT_EQ(Main::languageOf("ko-KR"), "ko");
    EXPECT_EQ(Main::languageOf("ko"), "ko");
    EXPECT_EQ(Main::languageOf("en-US"), "en");
    EXPECT_EQ(Main::languageOf("ja-JP"), "en");
    EXPECT_DOUBLE_EQ(Main::parseVersion("1.2"), 1.2);
    // Only the part before the second dot counts, so a patch number never changes the value.
    EXPECT_DOUBLE_EQ(Main::parseVersion("1.2.7"), 1.2);
    EXPECT_DOUBLE_EQ(Main::parseVersion("3"), 3);
    // The digits after the decimal point are appended to "none". Leading zeros stay, so 0.00001234
    // becomes none00001234.
    EXPECT_EQ(Main::fallbackDeviceId(0.8745632145698741), "none8745632145698741");
    EXPECT_EQ(Main::fallbackDeviceId(0.00001234), "none00001234") << "digits, not an exponent";

    GameHarness::Options o;
    o.args = {"--locale", "ko-KR"};
    GameHarness h(o);
    EXPECT_EQ(Main::LANG, "ko");
    EXPECT_DOUBLE_EQ(Main::GAME_VERSION, 1.2);
}

TEST(MainLogo, ReadyRootStillWaitsForTheLogoMinimumThenFades) {
    GameHarness h;
    EXPECT_TRUE(h.main().logoShown());
    engine::DisplayObject* logo = nullptr;
    for (int i = 0; i < h.main().numChildren(); ++i)
        if (h.main().getChildAt(i)->label() == "logo") logo = h.main().getChildAt(i);
    ASSERT_NE(logo, nullptr);
    // A weak pointer watches the pixels without owning them; a shared one would keep them alive
    // and make the final expired() check fail.
    std::weak_ptr<engine::TextureSource> logoPixels = static_cast<engine::Image*>(logo)->texture()->source();
    h.advance(0.2);
    ASSERT_NE(h.game(), nullptr) << "the root is reported shortly after the 0.1 s start";
    h.advance(0.15);  // 0.35 s
    EXPECT_TRUE(h.main().logoShown());
    EXPECT_FALSE(logo->filter() && logo->filter()->brightness() > 0) << "no fade before 0.4 s";
    EXPECT_TRUE(h.trace("http").empty() && h.rt().platform().calls("openUrl").empty());
    while (!logo->filter()) h.frames(1);
    // The filter appears only when the fade begins, so the frame that ends the loop above marks
    // the end of the 0.4 s minimum.
    EXPECT_NEAR(h.rt().now(), 0.4, 0.05);
    h.advance(0.15);
    // Half of the 0.3 s fade has passed, and a quadratic ease-out gives 1 - (1 - 0.5)² = 0.75.
    EXPECT_NEAR(logo->filter()->brightness(), 0.75f, 0.05f) << "halfway through the default quadratic ease-out";
    h.advance(1.0);
    EXPECT_FALSE(h.main().logoShown());
    double title = h.timeOf("screen", "id", "intro");
    EXPECT_NEAR(title, 0.7, 0.05) << "0.4 s logo and 0.3 s fade";
    EXPECT_TRUE(logoPixels.expired()) << "the removed logo's pixels are released";
}

TEST(MainLogo, LateRootFadesAtOnce) {
    GameHarness::Options o;
    o.main.rootCreationDelay = 1.9;  // created at 0.1 s, reported at 2.0 s
    GameHarness h(o);
    h.advance(1.95);
    EXPECT_EQ(h.game(), nullptr);
    EXPECT_TRUE(h.main().logoShown());
    h.advance(1.0);
    // The minimum of 0.4 s is long over when the root is reported at 2.0 s, so only the 0.3 s fade
    // is added: 2.3 s.
    EXPECT_NEAR(h.timeOf("screen", "id", "intro"), 2.3, 0.05);
}

TEST(MainLayout, TallScreenPlacesThePopUpsAndStretchesTheLogo) {
    GameHarness::Options o;
    o.args = {"--screen", "1080x1920"};
    GameHarness h(o);
    // Pop-ups are placed in screen pixels: x is half of 1080, the message sits at 45 % of 1920
    // (864) and the loading pop-up at half of it (960). The scale is 1080 / 480 = 2.25.
    EXPECT_EQ(h.main().popMsg().x(), 540);
    EXPECT_EQ(h.main().popMsg().y(), 864);
    EXPECT_EQ(h.main().popLoading().x(), 540);
    EXPECT_EQ(h.main().popLoading().y(), 960);
    EXPECT_FLOAT_EQ(h.main().popMsg().dScale(), 2.25f);
    EXPECT_EQ(Main::SAFE_WIDTH, 0);
    h.advance(0.2);
    // The stage keeps its 480 × 800 units whatever the screen size, so game code can go on using
    // fixed coordinates.
    EXPECT_EQ(h.context().stage.stageWidth(), 480);
    EXPECT_EQ(h.context().stage.stageHeight(), 800);
}

TEST(MainKeys, BackKeyTogglesTheExitPopUp) {
    GameHarness h;
    h.advance(1.0);
    auto& exit = ui::PopExit::getInstance();
    EXPECT_FALSE(exit.isOpen());
    h.rt().backKey();
    EXPECT_TRUE(exit.isOpen());
    EXPECT_FALSE(h.rt().core().quitRequested()) << "the back key never closes the app";
    h.rt().backKey();
    EXPECT_FALSE(exit.isOpen());
}

TEST(MainLifecycle, BackgroundDuringTheLogoPausesNothing) {
    for (double at : {0.05, 0.3}) {  // before the root exists, and with the root up but no screen shown yet
        GameHarness h;
        h.advance(at);
        ASSERT_TRUE(h.main().logoShown());
        h.rt().deactivate();
        h.rt().activate();
        EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 1) << at;
        // An empty volume trace shows that the volume was not touched at all, which the value 1
        // alone could not tell from a mute followed by a restore.
        EXPECT_TRUE(h.trace("volume").empty()) << at;
    }
}

TEST(MainLifecycle, TitleMusicDoesNotComeBackAfterTheBackground) {
    GameHarness h;
    auto titleSounds = [&] {
        int n = 0;
        // The comparison counts as 1 or 0, so n is the number of title sounds started so far.
        for (const auto& e : h.trace("sound")) n += e["bank"] == "title";
        return n;
    };
    h.advance(1.0);
    ASSERT_EQ(titleSounds(), 1);
    h.rt().deactivate();
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 0);
    EXPECT_FALSE(h.platform().keepAwake());
    h.rt().activate();
    h.advance(0.5);
    EXPECT_EQ(manager::SoundMgr::getInstance().volume(), 1);
    EXPECT_TRUE(h.platform().keepAwake());
    // The count stays at 1 after the return: the volume comes back but the title sound is not
    // started again, unlike the music inside the game.
    EXPECT_EQ(titleSounds(), 1);
    EXPECT_TRUE(h.trace("music").empty());
}
