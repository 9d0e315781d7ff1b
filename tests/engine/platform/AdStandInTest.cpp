#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/core/Settings.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/FakePlatform.h"
#include "engine/platform/OfferwallStandIn.h"
#include "engine/platform/PlatformFixture.h"
#include "engine/platform/PlatformOptions.h"

using engine::AdNetworkStandIn;
using engine::OfferwallStandIn;

namespace {

using Status = std::pair<std::string, std::string>;

// The stand-ins on the fake platform, drawing on an overlay of their own; frames run by hand in the
// runtime's order (platform callbacks, touches, juggler).
struct AdStandInTest : PlatformFixture, ::testing::Test {
    engine::Stage overlay{480, 800};
    engine::Stage game{480, 800};
    // Declared after the stages it is attached to, so on teardown the platform goes first, while
    // both stages still exist. The fixture base with dir, log and trace is built before these
    // members.
    engine::FakePlatform platform{dir.path(), log, trace};
    double now = 0;
    std::vector<Status> network, offerwall;

    // Fill 1 lets loads succeed and a delay of 0.5 s is 30 frames, which leaves room to look at
    // the state before and after a load. A test that needs a failure lowers the fill itself.
    AdStandInTest() {
        platform.attachOverlay(overlay, &game);
        ads().setFill(1);
        ads().setLoadDelay(0.5);
        wall().setFill(1);
        wall().setLoadDelay(0.5);
        // The first string is the status code. The second depends on the report: a unit id for an
        // interstitial, a name for a banner, "error" or "status" for the offerwall.
        ads().setStatusListener([this](const std::string& c, const std::string& l) { network.emplace_back(c, l); });
        wall().setStatusListener([this](const std::string& c, const std::string& l) { offerwall.emplace_back(c, l); });
    }

    AdNetworkStandIn& ads() { return platform.adNetwork(); }
    OfferwallStandIn& wall() { return platform.offerwall(); }

    // Delivery comes first, so a report posted by this frame's touches or juggler is heard at the
    // start of the next frame. A load that ends in frame 30 therefore reaches the listener in
    // frame 31.
    void frame() {
        platform.deliverPending();
        overlay.touchProcessor().advance(now);
        overlay.juggler().advanceTime(1.0 / 60);
        now += 1.0 / 60;
    }
    // Rounds instead of truncating, because a product such as 0.45 * 60 may land just below 27 and
    // would lose a frame. 0.45 gives 27 frames and 0.1 gives 6.
    void advance(double seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    // Presses and releases in separate frames, so that the touch processor sees two steps. The
    // bounds are copied before the press because the tap may remove its own target, as a close
    // button does. A null target fails the test but ends only this helper, and the test body goes
    // on.
    void tap(engine::DisplayObject* target) {
        ASSERT_NE(target, nullptr);
        auto r = target->getBounds(nullptr);
        overlay.touchProcessor().down(0, r.x + r.width / 2, r.y + r.height / 2);
        frame();
        overlay.touchProcessor().up(0, r.x + r.width / 2, r.y + r.height / 2);
        frame();
        frame();  // the status reports it caused
    }
    engine::NativeValue call(const std::string& f, engine::NativeExtension::Args args = {}) {
        return ads().call(f, args);
    }
    // The offerwall answers with the texts "true" and "false", not with booleans, so the tests
    // compare strings.
    std::string incentive(const std::string& code) { return wall().call("tnk_incentiveAd", {code}).asText(); }
    // Picks one kind out of the ad events and keeps their order, so a test can compare the whole
    // life of an ad as one list.
    std::vector<std::string> actions(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : trace.events("ad"))
            if (e["kind"] == kind) out.push_back(e["action"]);
        return out;
    }
};

void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST_F(AdStandInTest, InterstitialLoadsAfterTheDelayCoversTheScreenAndClosesOnItsButton) {
    // The interstitial reports carry the second of the two ids.
    call("setUnitIds", {"pub/1111111111", "pub/2222222222"});
    EXPECT_TRUE(call("cacheInterstitial").asBool());
    EXPECT_FALSE(call("cacheInterstitial").asBool()) << "a second request while one loads is ignored";
    EXPECT_FALSE(call("showInterstitial").asBool());
    // 27 frames is 0.45 s, still short of the delay. The 6 frames that follow bring it to 0.55 s,
    // which covers the end of the load and the extra frame its report needs.
    advance(0.45);
    EXPECT_EQ(ads().interstitial(), AdNetworkStandIn::Interstitial::Loading);
    EXPECT_FALSE(call("isInterstitialReady").asBool());
    advance(0.1);
    EXPECT_TRUE(call("isInterstitialReady").asBool());
    EXPECT_EQ(network, (std::vector<Status>{{"interstitialReceived", "pub/2222222222"}}));
    EXPECT_EQ(ads().fullScreenView(), nullptr) << "loaded, not shown";

    // Something the game put on the overlay later still lies under the ad.
    auto* popup = overlay.make<engine::Quad>(100.f, 100.f);
    EXPECT_TRUE(call("showInterstitial").asBool());
    auto* view = ads().fullScreenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label(), "interstitial");
    expectRect(view->getBounds(nullptr), 0, 0, 480, 800);
    // The view is not a direct child of the overlay, so its parent is what has an index to
    // compare. A higher index is drawn later and thus lies on top of the popup.
    EXPECT_GT(overlay.getChildIndex(view->parent()), overlay.getChildIndex(popup));
    auto close = ads().closeButton()->getBounds(nullptr);
    // Pins the button to the top right corner of the 480 wide screen and keeps it at least 40
    // wide, without fixing its exact place.
    EXPECT_GT(close.x, 380);
    EXPECT_LT(close.y, 60);
    EXPECT_GE(close.width, 40);
    EXPECT_FALSE(game.touchable()) << "the ad takes every touch";

    tap(ads().closeButton());
    // Closing has to give touches back to the game, or it would stay dead after the first ad.
    EXPECT_TRUE(game.touchable());
    EXPECT_EQ(ads().fullScreenView(), nullptr);
    EXPECT_EQ(ads().interstitial(), AdNetworkStandIn::Interstitial::Idle);
    EXPECT_EQ(network.back(), (Status{"interstitialDismissed", "pub/2222222222"}));
    EXPECT_EQ(actions("interstitial"), (std::vector<std::string>{"load", "loaded", "show", "dismiss"}));
    // The trace names the unit from the load onwards, before anything has been received.
    EXPECT_EQ(trace.events("ad")[0]["unit"], "pub/2222222222");
}

// The patterns fit a running sum that starts at 0.5, gains the fill at each request and gives up 1
// when it fills. At 0.25 it goes 0.75, 1.0 (filled, back to 0), 0.25, 0.5, 0.75, 1.0 (filled),
// which reads "-f---f" so far. The outcome is fixed, not random, so whole strings can be compared.
TEST_F(AdStandInTest, FillIsSpreadEvenlyOverTheRequests) {
    struct Case {
        double fill;
        std::string pattern;  // f filled, - failed
    };
    for (const Case& c : {Case{1, "ffffffff"}, Case{0, "--------"}, Case{0.5, "f-f-f-f-"}, Case{0.25, "-f---f--"},
                          Case{0.75, "ff-fff-f"}}) {
        // A fresh platform each time, so that the spread starts over.
        engine::FakePlatform fresh{dir.path(), log, trace};
        fresh.attachOverlay(overlay);
        auto& standIn = fresh.adNetwork();
        standIn.setFill(c.fill);
        standIn.setLoadDelay(0);
        std::string got;
        for (int i = 0; i < 8; ++i) {
            standIn.call("cacheInterstitial");
            // With no delay one juggler step ends the load. Readiness is asked directly, so no
            // status report has to be delivered here.
            overlay.juggler().advanceTime(1.0 / 60);
            const bool ready = standIn.call("isInterstitialReady").asBool();
            got += ready ? 'f' : '-';
            // A filled ad is shown and closed before the next round, so that the next request
            // starts from an idle interstitial. A failed one leaves nothing to clear away.
            if (ready) {
                standIn.call("showInterstitial");
                ASSERT_NE(standIn.closeButton(), nullptr);
                auto r = standIn.closeButton()->getBounds(nullptr);
                overlay.touchProcessor().down(1, r.x + 5, r.y + 5);
                // Press and release are processed one after the other, as in tap(), but without
                // running whole frames of the fixture's platform.
                overlay.touchProcessor().advance(0);
                overlay.touchProcessor().up(1, r.x + 5, r.y + 5);
                overlay.touchProcessor().advance(0);
            }
        }
        EXPECT_EQ(got, c.pattern) << "fill " << c.fill;
    }
}

TEST_F(AdStandInTest, NoFillFailsAfterTheDelay) {
    ads().setFill(0);
    call("cacheInterstitial");
    advance(0.6);
    // No unit ids were set in this test, so the report carries an empty one.
    EXPECT_EQ(network, (std::vector<Status>{{"interstitialFailed", ""}}));
    EXPECT_EQ(actions("interstitial"), (std::vector<std::string>{"load", "failed"}));
    EXPECT_TRUE(call("cacheInterstitial").asBool()) << "a failed load may be retried";
}

// The cases share the name "b", so each show replaces the banner before it. A 300x250 rectangle
// centred on 480x800 starts at (90, 275). The offset moves it away from its edge vertically only:
// at bottom right with 10, x stays 480 - 300 = 180 and y is 800 - 250 - 10 = 540. An unknown
// position falls back to bottom centre.
TEST_F(AdStandInTest, BannersSitWhereTheyAreAskedToAndOnePerName) {
    struct Case {
        std::string size, position;
        int offset;
        engine::Rect where;
    };
    for (const Case& c : {Case{"SMART_BANNER", "BOTTOM_CENTER", 0, {0, 750, 480, 50}},
                          Case{"SMART_BANNER", "TOP_CENTER", 0, {0, 0, 480, 50}},
                          Case{"MEDIUM_RECTANGLE", "MIDDLE_CENTER", 0, {90, 275, 300, 250}},
                          Case{"MEDIUM_RECTANGLE", "TOP_CENTER", 5, {90, 5, 300, 250}},
                          Case{"MEDIUM_RECTANGLE", "BOTTOM_RIGHT", 10, {180, 540, 300, 250}},
                          Case{"MEDIUM_RECTANGLE", "somewhere", 0, {90, 550, 300, 250}}}) {
        EXPECT_TRUE(call("showBanner", {c.size, c.position, c.offset, "b"}).asBool());
        ASSERT_NE(ads().banner("b"), nullptr);
        auto r = ads().banner("b")->getBounds(nullptr);
        expectRect(r, c.where.x, c.where.y, c.where.width, c.where.height);
    }
    EXPECT_EQ(warnings.size(), 1u) << "the unknown position is logged";
    EXPECT_EQ(ads().banner(""), nullptr);
    // An unknown size is refused, unlike an unknown position, and puts no banner up.
    EXPECT_FALSE(call("showBanner", {"LEADERBOARD", "TOP_CENTER", 0, ""}).asBool());

    call("showBanner", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""});
    EXPECT_TRUE(call("hideBanner", {"b"}).asBool());
    EXPECT_FALSE(call("hideBanner", {"b"}).asBool());
    EXPECT_EQ(ads().banner("b"), nullptr);
    EXPECT_NE(ads().banner(""), nullptr) << "the unnamed banner is another one";
    // No frame has run in this test so far, so this one delivers the reports queued by the shows,
    // the unnamed banner's last.
    frame();
    EXPECT_EQ(network.back(), (Status{"bannerReceived", ""}));
}

// Repeating a show with the same size and position, or hiding what is already hidden, changes
// nothing and leaves no event. Moving the banner to the top counts as a new show. The six calls
// thus leave four events, and the last, at index 3, belongs to "exitBanner".
TEST_F(AdStandInTest, ShowsAndHidesAreTracedWhenTheScreenChanges) {
    call("showBanner", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""});
    call("showBanner", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""});
    call("showBanner", {"SMART_BANNER", "TOP_CENTER", 0, ""});
    call("hideBanner", {""});
    call("hideBanner", {""});
    call("showBanner", {"MEDIUM_RECTANGLE", "MIDDLE_CENTER", 0, "exitBanner"});
    // The unnamed banner is traced under the kind "banner", a named one under its own name.
    EXPECT_EQ(actions("banner"), (std::vector<std::string>{"show", "show", "hide"}));
    EXPECT_EQ(actions("exitBanner"), std::vector<std::string>{"show"});
    auto ev = trace.events("ad");
    EXPECT_EQ(ev[1]["position"], "TOP_CENTER");
    EXPECT_EQ(ev[3]["size"], "MEDIUM_RECTANGLE");
}

// Heights are set in density-independent units and scaled by dpi / 160. 1080x1920 at 480 dpi has a
// scale of 3, so 50 becomes 150 pixels. 800x480 at 240 dpi is just 320 units high and gets the
// lower banner of 32, which is 48 pixels at a scale of 1.5, while 480x800 at the same dpi gets 75.
TEST_F(AdStandInTest, SmartBannerHeightFollowsTheDensity) {
    struct Case {
        float w, h;
        int dpi;
        float bannerHeight;
    };
    for (const Case& c :
         {Case{480, 800, 160, 50}, Case{1080, 1920, 480, 150}, Case{800, 480, 240, 48}, Case{480, 800, 240, 75}}) {
        engine::Stage screen{c.w, c.h};
        AdNetworkStandIn standIn(trace, {1, 1, c.dpi});
        standIn.attach(screen);
        standIn.call("showBanner", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""});
        auto r = standIn.banner()->getBounds(nullptr);
        expectRect(r, 0, c.h - c.bannerHeight, c.w, c.bannerHeight);
    }
}

TEST_F(AdStandInTest, ATappedBannerOpensAPageWhoseCloseDismissesTheBanner) {
    call("showBanner", {"MEDIUM_RECTANGLE", "MIDDLE_CENTER", 0, "exitBanner"});
    tap(ads().banner("exitBanner"));
    ASSERT_NE(ads().fullScreenView(), nullptr);
    EXPECT_EQ(ads().fullScreenView()->label(), "bannerPage");
    tap(ads().closeButton());
    EXPECT_EQ(ads().fullScreenView(), nullptr);
    // What closes is the page, and the banner stays on the overlay, although the status code is
    // "bannerDismissed".
    EXPECT_NE(ads().banner("exitBanner"), nullptr);
    EXPECT_EQ(network.back(), (Status{"bannerDismissed", "exitBanner"}));
    EXPECT_EQ(actions("exitBanner"), (std::vector<std::string>{"show", "click", "dismiss"}));
}

TEST_F(AdStandInTest, WithoutAnOverlayNothingShowsAndLoadsFail) {
    engine::FakePlatform bare{dir.path(), log, trace};
    auto& standIn = bare.adNetwork();
    standIn.setFill(1);
    EXPECT_FALSE(standIn.call("showBanner", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""}).asBool());
    std::vector<std::string> codes;
    standIn.setStatusListener([&](const std::string& c, const std::string&) { codes.push_back(c); });
    // Without an overlay there is no juggler to time the delay, so the failure is queued at once
    // and a single delivery brings it.
    standIn.call("cacheInterstitial");
    bare.deliverPending();
    EXPECT_EQ(codes, std::vector<std::string>{"interstitialFailed"});
    EXPECT_EQ(standIn.call("noSuchFunction"), engine::NativeValue());
}

TEST_F(AdStandInTest, OfferwallPreparesShowsAndReportsItsClose) {
    EXPECT_EQ(incentive("HAS_AD"), "false");
    // Showing with nothing loaded answers "false" and also queues a failure report. It leaves no
    // trace event, as the list of actions further down starts with "load".
    EXPECT_EQ(incentive("SHOW"), "false");
    frame();
    EXPECT_EQ(offerwall, (std::vector<Status>{{"tnkFailNoAd", "error"}}));
    EXPECT_EQ(incentive("PREPARE"), "true");
    EXPECT_EQ(incentive("PREPARE"), "false") << "one ad at a time";
    advance(0.45);
    EXPECT_EQ(incentive("HAS_AD"), "false");
    advance(0.1);
    EXPECT_EQ(incentive("HAS_AD"), "true");
    EXPECT_EQ(offerwall.back(), (Status{"tnkFullOnLoad", "status"}));
    EXPECT_EQ(incentive("SHOW"), "true");
    ASSERT_NE(wall().fullScreenView(), nullptr);
    EXPECT_EQ(wall().fullScreenView()->label(), "incentiveAd");
    EXPECT_FALSE(game.touchable());
    expectRect(wall().fullScreenView()->getBounds(nullptr), 0, 0, 480, 800);
    // The ad is spent when it is shown, not when it is closed, so another show needs another
    // PREPARE.
    EXPECT_EQ(incentive("HAS_AD"), "false") << "the shown ad is used up";
    tap(wall().closeButton());
    EXPECT_TRUE(game.touchable());
    EXPECT_EQ(wall().fullScreenView(), nullptr);
    EXPECT_EQ(offerwall.back(), (Status{"tnkOnClose", "status"}));
    EXPECT_EQ(actions("offerwall"), (std::vector<std::string>{"load", "loaded", "show", "dismiss"}));
    // An unknown code gets an empty text and a warning, which sets it apart from a plain "false".
    EXPECT_EQ(incentive("SOMETHING"), "");
    EXPECT_FALSE(warnings.empty());
}

// One call stands for PREPARE and SHOW. After 24 frames (0.4 s) the load is still running, and by
// frame 36 (0.6 s) the ad has opened without a further call.
TEST_F(AdStandInTest, OfferwallPrepareShowShowsWhenTheAdArrives) {
    EXPECT_EQ(incentive("PREPARE_SHOW"), "true");
    advance(0.4);
    EXPECT_EQ(wall().fullScreenView(), nullptr);
    advance(0.2);
    EXPECT_NE(wall().fullScreenView(), nullptr);
    EXPECT_EQ(wall().state(), OfferwallStandIn::State::Showing);
}

TEST_F(AdStandInTest, ACancelledOfferwallLoadReportsItAndItsLateAnswerIsDropped) {
    EXPECT_FALSE(wall().cancelLoad());
    incentive("PREPARE");
    advance(0.2);
    EXPECT_TRUE(wall().cancelLoad());
    frame();
    EXPECT_EQ(offerwall, (std::vector<Status>{{"tnkFailCanceled", "error"}}));
    // Runs well past the 0.5 s at which the load would have ended. A late answer would make an ad
    // ready, add a second report or add "loaded" to the trace.
    advance(1);
    EXPECT_EQ(incentive("HAS_AD"), "false");
    EXPECT_EQ(offerwall.size(), 1u);
    EXPECT_EQ(actions("offerwall"), (std::vector<std::string>{"load", "canceled"}));
}

TEST(AdStandInSettings, DelayAndFillComeFromTheCommandLine) {
    // Covers both ways to give a value, as the next argument and after an equals sign.
    auto o = engine::PlatformOptions::fromSettings(engine::Settings::parse({"--ad-fill", "0.25", "--ad-delay=2.5"}));
    EXPECT_DOUBLE_EQ(o.adFill, 0.25);
    EXPECT_DOUBLE_EQ(o.adDelay, 2.5);
    auto defaults = engine::PlatformOptions::fromSettings(engine::Settings::parse({}));
    EXPECT_DOUBLE_EQ(defaults.adFill, 1);
    EXPECT_DOUBLE_EQ(defaults.adDelay, 1);
    EXPECT_DOUBLE_EQ(engine::Settings::parse({"--ad-delay", "0"}).adDelay(), 0);
    // The first list spells out its type because the compiler cannot deduce one from bare braces.
    // "-0.1" and "-1" must be read as values although they start with a dash, and "nan" needs its
    // own refusal because it compares false with any bound.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--ad-fill", "1.5"},
                                         {"--ad-fill", "-0.1"},
                                         {"--ad-fill", "half"},
                                         {"--ad-delay", "-1"},
                                         {"--ad-delay", "nan"}}) {
        try {
            engine::Settings::parse(bad);
            ADD_FAILURE() << bad[0] << " " << bad[1] << " was accepted";
        } catch (const engine::SettingsError& e) {
            // The message has to name the option and quote the value, as in "--ad-fill: '1.5'".
            EXPECT_NE(std::string(e.what()).find(bad[0] + ": '" + bad[1] + "'"), std::string::npos) << e.what();
        }
    }
    EXPECT_NE(engine::Settings::usage("pomi-kitchen").find("--ad-fill"), std::string::npos);
}
