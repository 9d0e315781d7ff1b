#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/image/Bitmap.h"
#include "engine/net/MiniHttpServer.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/runtime/RuntimeCore.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "server/ServerTestSupport.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"

using ui::PopExit;

namespace {

// The game on the bundled server (its five exit icons), past the version check, on a screen of `w` × `h`.
class PopExitTest : public ::testing::Test {
protected:
    void start(int w = 480, int hgt = 800, const std::string& locale = "en-US") {
        // Some tests call start() in a loop. Without this reset, make_unique would build the new
        // game before the assignment destroyed the old one, and two games would be alive at the
        // same time.
        h.reset();
        GameHarness::Options o;
        o.args = {"--server", server.base(), "--locale", locale};
        o.setUp = [w, hgt](engine::FakePlatform& p) { p.setScreenSize({w, hgt}); };
        h = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(h->runUntil([&] {
            // Besides the ads and the logo this waits for five pictures, so it suits only a server
            // that delivers all five icons.
            return manager::AdMgr::getInstance().initialised() && !h->main().logoShown() && iconsLoaded() == 5;
        }));
    }
    PopExit& pop() { return PopExit::getInstance(); }
    int iconsLoaded() {
        int n = 0;
        // A loader has one child once its picture has arrived and none before that. The comparison
        // adds 1 or 0 to the count.
        for (const auto& slot : pop().icons()) n += slot->loader->numChildren() == 1;
        return n;
    }
    // The label has to name an existing image, because the pointer is dereferenced straight away.
    engine::Image& image(const char* label) { return *pop().findByLabel<engine::Image>(label); }
    std::string frameOf(const char* label) { return image(label).texture()->name(); }
    engine::AdNetworkStandIn& network() { return h->platform().adNetwork(); }
    void tapOn(engine::DisplayObject& o) {
        auto r = o.getBounds(nullptr);  // overlay pixels are stage units on a 480 × 800 screen
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Searches from the newest entry back and passes over other banks, so music or effects logged
    // later do not hide the pop-up's own sound. Gives -1 when the bank has not been heard.
    int lastCommonSound() {
        auto s = h->trace("sound");
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            if ((*it)["bank"] == "common") return (*it)["index"];
        return -1;
    }
    // One inner list per logged tap, holding gid and c_type, in the order in which the server
    // stored them.
    std::vector<std::vector<std::string>> iconLogs() {
        return queryRows(server.db(), "SELECT gid, c_type FROM house_icon_logs ORDER BY rowid");
    }

    ServerProcess server;
    std::unique_ptr<GameHarness> h;
};

}  // namespace

TEST_F(PopExitTest, OpensInThePortraitOrTheLandscapeLayoutScaledToTheScreen) {
    // Positions are in the pop-up's own units, measured from its centre. That is why two screens
    // of the same orientation share them and differ in scale alone. Both buttons stand at the
    // height okY.
    struct Case {
        int w, h;
        const char* bg;
        float okX, okY, cancelX;
        float scale;
        const char* bannerPosition;
        int bannerOffset;
        float iconX0, iconY;
    };
    // The scale is the smaller of the two ratios to the 480 × 800 design, turned on its side for
    // landscape. For 1080 × 1920 these are 1080 / 480 = 2.25 and 1920 / 800 = 2.4, so 2.25 is used
    // and the pop-up fits both ways.
    const Case cases[] = {
        {480, 800, "exitBg0005", -150, 280, 150, 1, "MIDDLE_CENTER", 0, -204, -313},
        {1080, 1920, "exitBg0005", -150, 280, 150, 2.25f, "MIDDLE_CENTER", 0, -204, -313},
        {800, 480, "exitBg0006", -320, 0, 320, 1, "TOP_CENTER", 5, -203, 143},
        {1920, 1080, "exitBg0006", -320, 0, 320, 2.25f, "TOP_CENTER", 5, -203, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        start(c.w, c.h);
        // Forgets the banner calls made during start-up, so that shows[0] below is the first
        // request made after the back key.
        h->platform().clearCalls();
        h->rt().backKey();
        ASSERT_TRUE(pop().isOpen());
        EXPECT_TRUE(pop().visible());
        EXPECT_FLOAT_EQ(pop().x(), c.w / 2);
        EXPECT_FLOAT_EQ(pop().y(), c.h / 2);
        EXPECT_FLOAT_EQ(pop().scaleX(), c.scale);
        EXPECT_FLOAT_EQ(pop().scaleY(), c.scale);
        EXPECT_FLOAT_EQ(pop().dScale(), c.scale);
        EXPECT_EQ(frameOf("exitBg"), c.bg);
        // Bounds are taken in the pop-up's space, so the expected centre stays at 0, 0 whatever
        // the scale.
        auto bg = image("exitBg").getBounds(&pop());
        EXPECT_FLOAT_EQ(bg.x + bg.width / 2, 0) << "centred";
        EXPECT_FLOAT_EQ(bg.y + bg.height / 2, 0);
        for (auto [label, x] : {std::pair{"exitOk", c.okX}, std::pair{"exitCancel", c.cancelX}}) {
            auto r = image(label).getBounds(&pop());
            EXPECT_FLOAT_EQ(r.x + r.width / 2, x) << label;
            EXPECT_FLOAT_EQ(r.y + r.height / 2, c.okY) << label;
        }
        // The dimming sheet is 3000 × 2000 pop-up units, far more than any case needs: 1920 pixels
        // at scale 2.25 are about 853 units.
        auto dim = pop().findByLabel("dim")->getBounds(&pop());
        EXPECT_FLOAT_EQ(dim.x, -1500);
        EXPECT_FLOAT_EQ(dim.y, -1000);
        EXPECT_FLOAT_EQ(dim.right(), 1500);
        EXPECT_FLOAT_EQ(dim.bottom(), 1000);
        EXPECT_FLOAT_EQ(pop().findByLabel("dim")->alpha(), 0.7f);

        ASSERT_EQ(pop().icons().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const auto& icon = *pop().icons()[i]->loader;
            // There are five slots but room for four, so the last one stays hidden and its
            // position is not checked. In portrait the shown ones stand at -204, -98, 8 and 114.
            EXPECT_EQ(icon.visible(), i < 4) << i;
            EXPECT_FLOAT_EQ(icon.scaleX(), 0.9f);
            if (i < 4) {
                EXPECT_FLOAT_EQ(icon.x(), c.iconX0 + 106 * float(i)) << i;
                EXPECT_FLOAT_EQ(icon.y(), c.iconY) << i;
            }
        }

        std::vector<nlohmann::json> shows;
        // Keeps just the positional arguments of each call: size, position, offset and the
        // banner's name.
        for (const auto& call : h->platform().calls("showBanner")) shows.push_back(call.args["args"]);
        ASSERT_FALSE(shows.empty());
        EXPECT_EQ(shows[0], (nlohmann::json{"MEDIUM_RECTANGLE", c.bannerPosition, c.bannerOffset, "exitBanner"}));
        EXPECT_NE(network().banner("exitBanner"), nullptr);
        EXPECT_EQ(network().banner(), nullptr) << "the standing banner gives way";
        EXPECT_EQ(lastCommonSound(), manager::SoundMgr::C_WARN);
        EXPECT_FALSE(h->game()->touchable());
    }
}

TEST_F(PopExitTest, ButtonFacesAreKoreanOrEnglish) {
    for (auto [locale, frame] : {std::pair{"ko-KR", "0001"}, std::pair{"en-US", "0002"}}) {
        SCOPED_TRACE(locale);
        start(480, 800, locale);
        h->rt().backKey();
        // A frame's name is its label plus four digits, so the Korean quit button is "exitOk0001"
        // and the English one "exitOk0002".
        EXPECT_EQ(frameOf("exitOk"), std::string("exitOk") + frame);
        EXPECT_EQ(frameOf("exitCancel"), std::string("exitCancel") + frame);
    }
}

TEST_F(PopExitTest, BackTwiceClosesAndGivesBackTheStandingBannerAndTouch) {
    start();
    // Both conditions are checked beforehand: if the banner or touch were missing from the start,
    // finding them after closing would say nothing about their being given back.
    ASSERT_NE(network().banner(), nullptr);
    ASSERT_TRUE(h->game()->touchable());
    h->rt().backKey();
    EXPECT_TRUE(pop().isOpen());
    h->rt().backKey();
    EXPECT_FALSE(pop().isOpen());
    EXPECT_FALSE(pop().visible());
    EXPECT_EQ(network().banner("exitBanner"), nullptr);
    EXPECT_NE(network().banner(), nullptr);
    EXPECT_TRUE(h->game()->touchable());
    EXPECT_FALSE(h->rt().core().quitRequested());
    // A tap where the pop-up's buttons were reaches the title again, not the closed pop-up.
    h->tap(90, 680);
    // The tap fell on the centre of the quit button: the pop-up's origin at 240, 400 plus the
    // button's -150, 280 gives 90, 680. Had the closed pop-up still taken touches, the quit flag
    // would now be set.
    EXPECT_FALSE(h->rt().core().quitRequested());
}

TEST_F(PopExitTest, ClosingLiftsOnlyThePopUpsOwnHoldOnTheGame) {
    start();
    // Something else holds the game (the version check does, behind its loading pop-up).
    h->main().touchableGame(false);
    // The first press opens the pop-up and the second closes it, so its own hold has come and gone
    // while the other one stays.
    h->rt().backKey();
    h->rt().backKey();
    EXPECT_FALSE(h->game()->touchable()) << "the other hold still stands";
    h->main().touchableGame(true);
    EXPECT_TRUE(h->game()->touchable());

    // The other hold goes while the pop-up is open: the game waits for the pop-up too.
    h->main().touchableGame(false);
    // The same two holds in the other order: the outer one is lifted first, and the game has to
    // stay untouchable until the pop-up closes as well.
    h->rt().backKey();
    h->main().touchableGame(true);
    EXPECT_FALSE(h->game()->touchable());
    h->rt().backKey();
    EXPECT_TRUE(h->game()->touchable());
}

TEST_F(PopExitTest, CancelClicksAndClosesAndQuitEndsTheApp) {
    start();
    h->rt().backKey();
    tapOn(image("exitCancel"));
    EXPECT_FALSE(pop().isOpen());
    // Opening logged the warning sound, so finding the click as the latest one proves that the
    // button made it.
    EXPECT_EQ(lastCommonSound(), manager::SoundMgr::C_CLICK);
    EXPECT_TRUE(h->game()->touchable());
    EXPECT_FALSE(h->platform().exitRequested());

    h->rt().backKey();
    tapOn(image("exitOk"));
    // Quitting has to reach both sides: the platform is asked to exit and the runtime is told to
    // stop.
    EXPECT_TRUE(h->platform().exitRequested());
    EXPECT_TRUE(h->rt().core().quitRequested());
}

TEST_F(PopExitTest, TheShownIconsAreShuffledAndEachOpensItsGameAndLogsTheTap) {
    start();
    std::vector<std::string> before;
    for (const auto& slot : pop().icons()) before.push_back(slot->code);
    // The order in which the server sent the rows, still untouched because the pop-up has not been
    // opened yet.
    EXPECT_EQ(before, (std::vector<std::string>{"M0091", "M0093", "M0095", "M0098", "M0102"}));
    // Five swaps: (0 4), then four that pick one index twice.
    h->context().random.feed({0.0, 0.9, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2});
    // Opening does the shuffle, so the numbers have to be fed before this key. Each swap uses two
    // of them, scaled to the five slots: 0.0 and 0.9 give indices 0 and 4, and 0.2 gives index 1
    // twice, which changes nothing.
    h->rt().backKey();
    std::vector<std::string> after;
    for (const auto& slot : pop().icons()) after.push_back(slot->code);
    // The first and last codes have changed places, so M0091 now sits in the hidden fifth slot and
    // gets no tap below.
    EXPECT_EQ(after, (std::vector<std::string>{"M0102", "M0093", "M0095", "M0098", "M0091"}));

    for (int i = 0; i < 4; ++i) {
        const auto& slot = *pop().icons()[std::size_t(i)];
        ASSERT_EQ(slot.loader->numChildren(), 1);
        EXPECT_FLOAT_EQ(slot.loader->getBounds(&pop()).width, 90) << "100-pixel icons at 0.9";
        tapOn(*slot.loader);
        // The link is opened during the tap, so the newest entry must already be this slot's. The
        // log row, in contrast, travels over HTTP and is waited for further down.
        EXPECT_EQ(h->trace("url").back()["url"], slot.link);
    }
    EXPECT_EQ(h->trace("url").size(), 4u);
    ASSERT_TRUE(h->runUntil([&] { return iconLogs().size() == 4; }));
    // The four requests travel side by side and may be stored in any order.
    std::vector<std::vector<std::string>> expected;
    // Built from the shuffled order, since the taps went to the slots as they stood after opening.
    for (int i = 0; i < 4; ++i) expected.push_back({after[std::size_t(i)], "icon"});
    auto logs = iconLogs();
    std::sort(logs.begin(), logs.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(logs, expected);
    EXPECT_TRUE(pop().isOpen()) << "an icon leaves the pop-up open";
}

TEST_F(PopExitTest, TwoRowsGiveTwoLinkedIconsAndNoRowsAPopUpWithout) {
    start();
    pop().loadIcon(nlohmann::json::array({
        {{"thumbnail", "/upload/exit/icon_train.png"}, {"code", "M0102"}, {"url", "market://details?id=train"}},
        {{"thumbnail", "/upload/exit/icon_bakery.png"}, {"code", "M0091"}, {"url", "market://details?id=bakery"}},
    }));
    // The new rows replace the five slots from start-up rather than adding to them.
    ASSERT_EQ(pop().icons().size(), 2u);
    ASSERT_TRUE(h->runUntil([&] { return iconsLoaded() == 2; }));
    h->rt().backKey();
    std::vector<std::string> opened;
    for (const auto& slot : pop().icons()) {
        EXPECT_TRUE(slot->loader->visible());
        tapOn(*slot->loader);
        opened.push_back(h->trace("url").back()["url"]);
    }
    // Opening shuffled the two slots, so the links are compared without regard to order.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=bakery", "market://details?id=train"}));

    // The version check failed: no rows ever came. The pop-up opens, shows nothing to tap, and works.
    h.reset();
    GameHarness::Options o = GameHarness::offline();
    h = std::make_unique<GameHarness>(o);
    // Waits for less than start() does: with no server the icons never arrive, and waiting for
    // them would run out of time.
    ASSERT_TRUE(h->runUntil([&] { return h->game() && !h->main().logoShown(); }));
    h->rt().backKey();
    ASSERT_TRUE(pop().isOpen());
    // Holds whether there are no slots at all or slots without a picture.
    for (const auto& slot : pop().icons()) EXPECT_EQ(slot->loader->numChildren(), 0);
    // The first icon's corner is at 240 - 204 = 36 and 400 - 313 = 87. Half of its 90 units more
    // gives 81, 132.
    h->tap(81, 132);  // where the first icon would be
    EXPECT_TRUE(h->trace("url").empty());
    tapOn(image("exitCancel"));
    EXPECT_FALSE(pop().isOpen());
}

TEST_F(PopExitTest, AnIconThatFailsIsTriedFiveTimesMore) {
    start();
    pop().loadIcon(
        nlohmann::json::array({{{"thumbnail", "/upload/exit/missing.png"}, {"code", "M0999"}, {"url", "x"}}}));
    // Counts the requests for this one address in the HTTP trace, leaving out the icons fetched by
    // start().
    auto attempts = [&] {
        int n = 0;
        for (const auto& e : h->trace("http")) n += e["url"] == server.url("/upload/exit/missing.png");
        return n;
    };
    ASSERT_TRUE(h->runUntil([&] { return attempts() == 6; }));
    // Six requests are the first try and five more. The extra half second gives a seventh the
    // chance to show up before the count is checked again.
    h->advance(0.5);
    EXPECT_EQ(attempts(), 6);
    EXPECT_EQ(pop().icons()[0]->retry, 5);
    EXPECT_EQ(pop().icons()[0]->loader->numChildren(), 0);
}

// Rows from a careless server: only objects naming an http or https thumbnail get a slot, a thumbnail path
// without its leading "/" lies on the server, a huge icon keeps to its cell
// and leaves Cancel tappable, and a link that is not a web or market link is not opened.
TEST_F(PopExitTest, OnlyRowsNamingAThumbnailGetAnIconAndAHugeIconKeepsToItsCell) {
    start();
    // A picture of 4096 × 4096, far bigger than an icon cell. Its server is a local of this test,
    // so it is there for as long as the loader may ask.
    const auto png = engine::Bitmap(4096, 4096, true, 0).encodePNG();
    MiniHttpServer huge(200, std::string(png.begin(), png.end()));
    std::vector<std::string> warnings;
    h->context().log.addSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warn) warnings.push_back(line);
    });
    pop().loadIcon(nlohmann::json::array({
        "not a row",
        7,
        {{"code", "M0001"}, {"url", "market://details?id=none"}},
        {{"thumbnail", "upload/exit/icon_train.png"}, {"code", "M0102"}, {"url", "javascript:alert(1)"}},
        {{"thumbnail", huge.url("/huge.png")}, {"code", "M0091"}, {"url", "market://details?id=bakery"}},
        {{"thumbnail", "file:///etc/passwd"}, {"code", "M0093"}, {"url", "market://details?id=dino"}},
    }));
    // Two of the six entries are left. The string, the number and the row without a thumbnail drop
    // out, and so does the one with a file address. A bad link alone does not cost a row its icon.
    ASSERT_EQ(pop().icons().size(), 2u);
    ASSERT_TRUE(h->runUntil([&] { return iconsLoaded() == 2; }));
    std::vector<std::string> fetched;
    for (const auto& e : h->trace("http")) fetched.push_back(e["url"]);
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), server.url("/upload/exit/icon_train.png")), fetched.end());
    // rfind with position 0 tests for a prefix. As every request went over http, the file address
    // was never tried.
    for (const auto& url : fetched) EXPECT_EQ(url.rfind("http://", 0), 0u) << url;
    for (const auto& slot : pop().icons()) {
        if (slot->loader->numChildren() == 0) continue;
        const auto* picture = slot->loader->getChildAt(0);
        EXPECT_LE(picture->width(), PopExit::ICON_CELL) << slot->code;
        EXPECT_LE(picture->height(), PopExit::ICON_CELL) << slot->code;
    }

    h->rt().backKey();
    ASSERT_TRUE(pop().isOpen());
    // Both icons are tapped, but one link alone gets opened below: the javascript one is refused
    // at the tap, not when the row is loaded.
    for (const auto& slot : pop().icons())
        if (slot->loader->visible() && slot->loader->numChildren() == 1) tapOn(*slot->loader);
    std::vector<std::string> opened;
    for (const auto& e : h->trace("url")) opened.push_back(e["url"]);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=bakery"});
    // This tap would land on the huge picture if it spilled out of its cell and over the button.
    tapOn(image("exitCancel"));
    EXPECT_FALSE(pop().isOpen());
    const auto named = [&](const std::string& text) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    // One line each for the string, the number and the row without a thumbnail. The file address
    // has its own wording and is counted separately.
    EXPECT_EQ(named("gets no icon"), 3);
    EXPECT_EQ(named("javascript:alert(1)"), 1);
    EXPECT_EQ(named("file:///etc/passwd is not on an http or https server"), 1) << "never tried, one line";
}
