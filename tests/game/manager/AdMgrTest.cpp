/*
 * Runs the whole game against a small local HTTP server and checks which ads appear, in which
 * order and where. Most tests call start(), which builds the server's answer, sets how the two ad
 * sources fill, waits until the ad manager is initialised and the logo has gone, and then lets the
 * first loads finish. After that a test calls the manager directly or taps the screen, and reads
 * the outcome from the ad sources' state, the recorded platform calls and the harness trace.
 * Random choices are pinned by feeding two draws right before a show. Tests that need a failing
 * server or ads switched off build their own harness, and the number-reading test runs without a
 * game.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/oru/TnkANE.h"
#include "engine/core/Random.h"
#include "engine/image/Bitmap.h"
#include "engine/net/MiniHttpServer.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/OfferwallStandIn.h"
#include "manager/AdMgr.h"
#include "manager/AdMgrConst.h"
#include "support/GameHarness.h"

using manager::AdMgr;
using manager::AdMgrConst;
using Interstitial = engine::AdNetworkStandIn::Interstitial;
using Offer = engine::OfferwallStandIn::State;

namespace {

// Marks an expected value as not a number. NaN differs from itself, so expectations holding it
// have to go through same() and not through EXPECT_EQ.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equal, both NaN, or closer than 1e-12. The plain comparison is needed for infinities, since inf
// - inf is NaN and would fail the tolerance; the tolerance covers shares such as 1 - 0.8, which is
// not exactly 0.2 in binary.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 1e-12; }

// How the two ad sources answer a load: with 0 it fails and with 1 it succeeds, so by default
// nothing ever becomes ready. The delay is in seconds; the default 0.5 ends within the second that
// start() waits, while a longer one leaves the offerwall still loading when the test begins.
struct Fill {
    double network = 0;
    double offerwall = 0;
    double offerwallDelay = 0.5;
};

// The game against a server whose version check answers `result` (at this game's version), with the
// stand-ins filling as told; each test reads and drives the ads through the stand-ins.
class AdMgrTest : public ::testing::Test {
protected:
    // The result is taken by value because the version is added to it. With start({}) it arrives
    // as a null json, which the first write by key turns into an object, so the server then
    // answers with the version and no other setting.
    void start(nlohmann::json result, Fill fill = {}, bool gpu = false) {
        h.reset();  // one game at a time: the managers bind to the newest
        result["version"] = 1.2;
        server = std::make_unique<MiniHttpServer>(200, nlohmann::json{{"result", result}}.dump());
        GameHarness::Options o;
        // An empty path gives the server's base address. The timeout of 2 bounds how long the
        // version check can hold up a test.
        o.args = {"--server", server->url(""), "--http-timeout", "2"};
        o.gpu = gpu;
        // The fill is captured by value because the hook is stored in the options and runs later.
        // Fill and delay have to be in place before the game starts, since it begins loading ads
        // during start-up.
        o.setUp = [fill](engine::FakePlatform& p) {
            p.adNetwork().setFill(fill.network);
            p.adNetwork().setLoadDelay(0.5);
            p.offerwall().setFill(fill.offerwall);
            p.offerwall().setLoadDelay(fill.offerwallDelay);
        };
        h = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(h->runUntil([&] { return mgr().initialised() && !h->main().logoShown(); }));
        h->advance(1);  // the loads started at start-up have answered
    }

    AdMgr& mgr() { return AdMgr::getInstance(); }
    engine::AdNetworkStandIn& network() { return h->platform().adNetwork(); }
    engine::OfferwallStandIn& offerwall() { return h->platform().offerwall(); }

    /// Shows an interstitial with the two draws given: r against the probability, s choosing the order.
    bool show(double prob, double r, double s, bool afterClear = false) {
        // The order of the two draws matters: r decides whether anything is shown at all, s which
        // source is tried first. A show needs the probability to be above r, so 1 passes for each
        // r below 1 and a draw equal to the probability is refused.
        h->context().random.feed({r, s});
        return mgr().showFullBanner(prob, afterClear);
    }
    // Taps the middle of a close button. The bounds are read before the tap, as closing the ad may
    // take the button away, and one more frame runs so that the caller sees the state after the
    // close.
    void tapCloseButton(engine::DisplayObject* close) {
        ASSERT_NE(close, nullptr);
        auto r = close->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
        h->frames(1);
    }
    // The actions traced for one kind of ad, oldest first, so a test can compare whole sequences
    // such as show followed by hide.
    std::vector<std::string> actions(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : h->trace("ad"))
            if (e["kind"] == kind) out.push_back(e["action"]);
        return out;
    }
    int count(const std::string& kind, const std::string& action) const {
        int n = 0;
        // The comparison gives a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& a : actions(kind)) n += a == action;
        return n;
    }
    // The calls made to the ad network's extension, reduced to name and arguments. The
    // isInterstitialReady query is left out because it changes nothing on screen and would shift
    // the positions that the start-up test compares. Calls without an extension argument read as
    // an empty text and drop out too.
    std::vector<nlohmann::json> networkCalls() const {
        std::vector<nlohmann::json> out;
        for (const auto& c : h->platform().calls())
            if (c.args.value("extension", "") == AdMgr::AD_NETWORK_ID && c.name != "isInterstitialReady")
                out.push_back({{"f", c.name}, {"args", c.args["args"]}});
        return out;
    }
    int prepares() const {
        int n = 0;
        // The same platform call serves several requests, told apart by the first argument, so
        // only those with PREPARE count.
        for (const auto& c : h->platform().calls("tnk_incentiveAd")) n += c.args["args"][0] == "PREPARE";
        return n;
    }

    // Declared before the harness on purpose of order: members are destroyed in reverse, so the
    // game goes away first and never outlives the server it talks to.
    std::unique_ptr<MiniHttpServer> server;
    std::unique_ptr<GameHarness> h;
};

}  // namespace

// Unit ids are set for the whole extension and not per banner, so the order of calls is the point
// here. The exit banner's unit is put in place, that banner is shown and hidden again to have it
// loaded early, and the usual unit comes back before the standing banner is shown. Swapping these
// steps would show a banner under the wrong unit.
TEST_F(AdMgrTest, StartUpSetsTheAndroidUnitsLoadsAnInterstitialAndPreloadsTheExitBanner) {
    start({});
    auto calls = networkCalls();
    // Stops the test before the loop below indexes past the end. Further calls after the eighth
    // are allowed and not compared.
    ASSERT_GE(calls.size(), 8u);
    const std::vector<nlohmann::json> expected = {
        {{"f", "setUnitIds"}, {"args", {AdMgrConst::admob_id, AdMgrConst::admob_full_id}}},
        {{"f", "cacheInterstitial"}, {"args", nlohmann::json::array()}},
        {{"f", "setUnitIds"}, {"args", {AdMgrConst::admob_exit_id, AdMgrConst::admob_full_id}}},
        {{"f", "showBanner"}, {"args", {"MEDIUM_RECTANGLE", "MIDDLE_CENTER", 0, "exitBanner"}}},
        {{"f", "hideBanner"}, {"args", {""}}},
        {{"f", "hideBanner"}, {"args", {"exitBanner"}}},
        {{"f", "setUnitIds"}, {"args", {AdMgrConst::admob_id, AdMgrConst::admob_full_id}}},
        {{"f", "showBanner"}, {"args", {"SMART_BANNER", "BOTTOM_CENTER", 0, ""}}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(calls[i], expected[i]) << "call " << i;
    EXPECT_EQ(actions("exitBanner"), (std::vector<std::string>{"show", "hide"}));
    ASSERT_NE(network().banner(), nullptr);
    // The stage is 800 units high, so a bottom edge at 800 means that the banner touches the lower
    // border.
    EXPECT_FLOAT_EQ(network().banner()->getBounds(nullptr).bottom(), 800);
    EXPECT_EQ(network().banner("exitBanner"), nullptr);
    for (const char* unit : {AdMgrConst::admob_id, AdMgrConst::admob_full_id, AdMgrConst::admob_exit_id,
                             AdMgrConst::admob_ios_banner, AdMgrConst::admob_ios_full}) {
        // Each unit id has to end in a slash and exactly ten digits. The length after the slash is
        // size - slash - 1, and the digit search starts one past the slash, so it finds nothing
        // when the whole tail is numeric.
        std::string u = unit;
        auto slash = u.find('/');
        ASSERT_NE(slash, std::string::npos) << u;
        EXPECT_EQ(u.size() - slash - 1, 10u) << u;
        EXPECT_EQ(u.find_first_not_of("0123456789", slash + 1), std::string::npos) << u;
    }
}

// A 500 answer leaves the manager uninitialised, so start() and its wait for initialised() cannot
// be used here; the popup trace tells that the failed check has been dealt with.
TEST_F(AdMgrTest, WithoutTheServersAnswerTheDefaultsHold) {
    MiniHttpServer broken(500, "{}");
    GameHarness::Options o;
    o.args = {"--server", broken.url(""), "--http-timeout", "2"};
    o.setUp = [](engine::FakePlatform& p) { p.adNetwork().setFill(1); };
    h = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(h->runUntil([&] { return !h->trace("popup").empty(); }));
    EXPECT_FALSE(mgr().initialised());
    EXPECT_DOUBLE_EQ(mgr().fullBannerProb(), 0.5);
    EXPECT_EQ(mgr().bannerPos(), AdMgr::BOTTOM);
    EXPECT_DOUBLE_EQ(mgr().admobFullScore(), 1);
    EXPECT_DOUBLE_EQ(mgr().tnkFullScore(), 0);
    EXPECT_FALSE(mgr().adfreeFlag());
    EXPECT_TRUE(mgr().admobExitHouse().is_null());
    EXPECT_EQ(prepares(), 0);
    h->advance(1);
    EXPECT_TRUE(mgr().havePreload());
    // A probability of -1 makes the manager use its stored one, here the default 0.5. The draw has
    // to be strictly below it, so an equal draw shows nothing, and the loaded interstitial stays
    // ready for a later attempt.
    EXPECT_FALSE(show(-1, 0.5, 0)) << "0.5 is not above 0.5";
    EXPECT_EQ(network().interstitial(), Interstitial::Ready);
}

// Feeds many server answers to one running game and checks what the manager makes of them,
// including which settings it reports in the log as unreadable.
TEST_F(AdMgrTest, ServerSettingsAreConvertedAsTheRuntimeDoes) {
    start({});
    struct Case {
        nlohmann::json result;
        double prob;
        const char* pos;
        double admob, tnk;
        bool prepared;
        std::vector<std::string> logged;  ///< settings named in the log as not read
    };
    // The two scores become shares of their sum: 8 and 2 give 0.8 and 0.2, and an empty text with
    // 3 gives 0 and 1. Two zeros have no usable sum and become 1 and 0. If either score is
    // unreadable, both shares are NaN, though only the bad setting is logged. The offerwall is
    // prepared just in the cases where its share is above 0. A null setting counts as 0 and is not
    // logged, an absent one is NaN and is. Only the exact text T moves the banner to the top.
    const std::vector<Case> cases = {
        {{{"full_banner_prob", "0.3"}, {"banner_pos", "T"}, {"admob_full_score", "8"}, {"tnk_full_score", "2"}},
         0.3,
         AdMgr::TOP,
         0.8,
         1 - 0.8,
         true,
         {}},
        {{{"full_banner_prob", 0.7}, {"banner_pos", "B"}, {"admob_full_score", 1}, {"tnk_full_score", 0}},
         0.7,
         AdMgr::BOTTOM,
         1,
         0,
         false,
         {}},
        {{{"admob_full_score", "0"}, {"tnk_full_score", "0"}}, NaN, AdMgr::BOTTOM, 1, 0, false, {"full_banner_prob"}},
        {nlohmann::json::object(),
         NaN,
         AdMgr::BOTTOM,
         NaN,
         NaN,
         false,
         {"full_banner_prob", "admob_full_score", "tnk_full_score"}},
        {{{"full_banner_prob", " 0.25 "}, {"banner_pos", "t"}, {"admob_full_score", ""}, {"tnk_full_score", "3"}},
         0.25,
         AdMgr::BOTTOM,
         0,
         1,
         true,
         {}},
        {{{"full_banner_prob", nullptr}, {"banner_pos", "TOP"}, {"admob_full_score", "x"}, {"tnk_full_score", "1"}},
         0,
         AdMgr::BOTTOM,
         NaN,
         NaN,
         false,
         {"admob_full_score"}},
        {{{"full_banner_prob", "soon"}, {"banner_pos", nullptr}, {"admob_full_score", "3"}},
         NaN,
         AdMgr::BOTTOM,
         NaN,
         NaN,
         false,
         {"full_banner_prob", "tnk_full_score"}},
        // Line breaks a config editor left behind.
        {{{"full_banner_prob", "0.5\n"}, {"admob_full_score", "1\r\n"}, {"tnk_full_score", "0\n"}},
         0.5,
         AdMgr::BOTTOM,
         1,
         0,
         false,
         {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The game keeps running from case to case, so the manager is bound again, the recorded
        // calls are cleared and the length of the log is noted. Without this, the counts below
        // would include what earlier cases did.
        mgr().bind(h->context());
        h->platform().clearCalls();
        const std::size_t before = h->rt().logLines().size();
        mgr().init(c.result, &h->main());
        EXPECT_TRUE(same(mgr().fullBannerProb(), c.prob)) << "case " << i << ": " << mgr().fullBannerProb();
        EXPECT_EQ(mgr().bannerPos(), c.pos) << "case " << i;
        EXPECT_TRUE(same(mgr().admobFullScore(), c.admob)) << "case " << i << ": " << mgr().admobFullScore();
        EXPECT_TRUE(same(mgr().tnkFullScore(), c.tnk)) << "case " << i << ": " << mgr().tnkFullScore();
        EXPECT_EQ(prepares(), c.prepared ? 1 : 0) << "case " << i;
        std::vector<std::string> logged;
        const auto& lines = h->rt().logLines();
        // Looks only at lines written since this init. The names are collected in log order, so
        // the comparison also fixes the order in which the settings are reported.
        for (std::size_t l = before; l < lines.size(); ++l)
            for (const char* key : {"full_banner_prob", "admob_full_score", "tnk_full_score"})
                if (lines[l].find(std::string("[AdMgr] ") + key) != std::string::npos) logged.push_back(key);
        EXPECT_EQ(logged, c.logged) << "case " << i;
    }
}

// The two switches expect different spellings: normal_adfree takes the lower-case text,
// install_click the upper-case one. A JSON true is not the text "true" and does not count.
TEST_F(AdMgrTest, AdFreeAndInstallOffersComeOnlyFromTheirExactTexts) {
    start({});
    const nlohmann::json apps = {{{"package_name", "air.com.oru.PomiBakery"}}};
    const nlohmann::json rewards = {{{"package_name", "air.com.oru.PomiBakery"}, {"reward_type", 1}}};
    const nlohmann::json icons = {{{"thumbnail", "/i.png"}, {"code", "M1"}, {"url", "market://x"}}};
    struct Case {
        nlohmann::json result;
        bool adfree, click, listKept;
    };
    // The click flag needs both the text TRUE and a list of apps. The second case has the text
    // without a list and the third a list with the wrong spelling, so both stay false.
    const std::vector<Case> cases = {
        {{{"normal_adfree", "true"},
          {"install_applist", apps},
          {"install_rewardlist", rewards},
          {"install_click", "TRUE"},
          {"admob_exit_house", icons}},
         true,
         true,
         true},
        {{{"normal_adfree", "TRUE"}, {"install_click", "TRUE"}}, false, false, false},
        {{{"normal_adfree", true}, {"install_applist", apps}, {"install_click", "true"}}, false, false, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        mgr().bind(h->context());
        mgr().init(c.result, &h->main());
        EXPECT_EQ(mgr().adfreeFlag(), c.adfree) << "case " << i;
        EXPECT_EQ(mgr().adOruChkClickInstallFlag(), c.click) << "case " << i;
        EXPECT_EQ(mgr().installApplist(), c.listKept ? apps : nlohmann::json()) << "case " << i;
    }
    // The loop ended on a case without rewards or icons, so the first answer is applied once more
    // before those two are read.
    mgr().bind(h->context());
    mgr().init(cases[0].result, &h->main());
    EXPECT_EQ(mgr().installRewardlist(), rewards);
    EXPECT_EQ(mgr().admobExitHouse(), icons);
}

TEST(AdMgrNumbers, TextsAndOtherValuesReadAsNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        nlohmann::json value;
        double number;
    };
    // Surrounding blanks are ignored and an empty text counts as 0, but anything left over after
    // the number makes the whole text NaN, as with 1.5x or 1 2. Hexadecimal may carry a sign, so
    // -0x10 is -16. The spellings inf and nan, which the C library's strtod would accept, are
    // refused; only Infinity is read.
    for (const Case& c : std::vector<Case>{{nullptr, 0},
                                           {true, 1},
                                           {false, 0},
                                           {0.5, 0.5},
                                           {"0.5", 0.5},
                                           {"  7 \n", 7},
                                           {"", 0},
                                           {"   ", 0},
                                           {"+3", 3},
                                           {"-2.5", -2.5},
                                           {"1e3", 1000},
                                           {"0x1A", 26},
                                           {"-0x10", -16},
                                           {"Infinity", inf},
                                           {"-Infinity", -inf},
                                           {"abc", NaN},
                                           {"1.5x", NaN},
                                           {"inf", NaN},
                                           {"nan", NaN},
                                           {".", NaN},
                                           {"1 2", NaN},
                                           {"0x", NaN},
                                           {nlohmann::json::array(), NaN},
                                           {nlohmann::json::object(), NaN}})
        EXPECT_TRUE(same(manager::AdSettings::toNumber(&c.value), c.number))
            << c.value.dump() << " read as " << manager::AdSettings::toNumber(&c.value);
    // A null pointer stands for a setting that is not there and gives NaN, unlike a JSON null,
    // which is present and gives 0.
    EXPECT_TRUE(std::isnan(manager::AdSettings::toNumber(nullptr))) << "an absent member";
}

TEST_F(AdMgrTest, NoInterstitialReadyAndNoIncentiveAdShowsNothing) {
    // Equal scores split into 0.5 and 0.5. This prepares the offerwall, and the draws 0.2 and 0.8
    // below fall on either side of the split, so both orders are tried with nothing ready in
    // either source.
    start({{"admob_full_score", 1}, {"tnk_full_score", 1}});
    ASSERT_EQ(prepares(), 1);
    const auto before = h->trace("ad").size();
    for (double s : {0.2, 0.8}) {
        EXPECT_FALSE(show(1, 0.1, s)) << "s " << s;
        EXPECT_TRUE(h->game()->visible());
        EXPECT_EQ(network().fullScreenView(), nullptr);
        EXPECT_EQ(offerwall().fullScreenView(), nullptr);
        EXPECT_NE(network().banner(), nullptr) << "the standing banner stays";
    }
    // No time passes during the loop, so the trace grows only if a show attempt itself touches an
    // ad, for instance by taking the banner down and putting it back.
    EXPECT_EQ(h->trace("ad").size(), before) << "nothing appeared or went away";
}

TEST_F(AdMgrTest, AdFreeStopsEveryInterstitialWhileTheBannerStillShows) {
    start({{"normal_adfree", "true"}, {"full_banner_prob", 1}}, {1, 1});
    ASSERT_TRUE(mgr().havePreload());
    h->tap(240, 400);  // the title: with an interstitial ready the game starts at once
    ASSERT_EQ(h->trace("screen").back()["id"], "ingame");
    EXPECT_EQ(count("interstitial", "show"), 0);
    // Both sources could fill and a draw of 0 passes a probability of 1, so the ad-free setting is
    // the one thing left to refuse these shows.
    EXPECT_FALSE(show(-1, 0, 0, true));
    EXPECT_FALSE(show(1, 0, 0.9));
    EXPECT_EQ(count("interstitial", "show") + count("offerwall", "show"), 0);
    EXPECT_TRUE(h->game()->visible());
    EXPECT_NE(network().banner(), nullptr);
    EXPECT_GE(count("banner", "show"), 1);
}

TEST_F(AdMgrTest, ScoresZeroAndZeroAlwaysTryTheAdNetworkFirst) {
    start({{"admob_full_score", "0"}, {"tnk_full_score", "0"}}, {1, 1});
    EXPECT_DOUBLE_EQ(mgr().admobFullScore(), 1);
    EXPECT_DOUBLE_EQ(mgr().tnkFullScore(), 0);
    EXPECT_EQ(prepares(), 0);
    // With a share of 0 the manager does not prepare the offerwall, so the test does it by hand.
    // Both sources are then ready, and even a draw of 0.999 is below the network's share of 1.
    com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
    h->advance(1);
    ASSERT_EQ(offerwall().state(), Offer::Ready);
    EXPECT_TRUE(show(1, 0.5, 0.999));
    EXPECT_EQ(network().interstitial(), Interstitial::Showing);
    EXPECT_EQ(offerwall().state(), Offer::Ready);
}

TEST_F(AdMgrTest, WithoutAProbabilityOnlyTheGameStartMayShowAnInterstitial) {
    start({{"admob_full_score", 1}, {"tnk_full_score", 0}}, {1, 0});
    ASSERT_TRUE(std::isnan(mgr().fullBannerProb()));
    ASSERT_TRUE(mgr().havePreload());
    // Comparing with NaN is false for each draw, even 0, so a show that relies on the stored
    // probability never happens. The game start passes its own value of 1, which is above 0.99.
    EXPECT_FALSE(show(-1, 0, 0, true)) << "a cleared scene";
    EXPECT_EQ(network().interstitial(), Interstitial::Ready);
    EXPECT_TRUE(show(1, 0.99, 0)) << "the game start";
    EXPECT_EQ(network().interstitial(), Interstitial::Showing);
}

TEST_F(AdMgrTest, WithoutScoresTheOfferwallIsNotPreparedButGoesFirst) {
    start({{"full_banner_prob", 1}}, {1, 1});
    EXPECT_TRUE(std::isnan(mgr().admobFullScore()));
    EXPECT_EQ(prepares(), 0);
    com::oru::TnkANE::getInstance().TnkIncentiveAd(com::oru::TnkANE::TNK_PREPARE);
    h->advance(1);
    ASSERT_TRUE(mgr().havePreload());
    // The share is NaN, so no draw counts as below it and the choice falls to the offerwall, even
    // for an s of 0. The interstitial was ready as well and is left untouched.
    EXPECT_TRUE(show(-1, 0.5, 0));
    EXPECT_EQ(offerwall().state(), Offer::Showing);
    EXPECT_EQ(network().interstitial(), Interstitial::Ready);
    EXPECT_TRUE(h->game()->visible()) << "the incentive ad leaves the game shown";
    EXPECT_EQ(network().banner(), nullptr);
}

TEST_F(AdMgrTest, TheDrawPicksWhichSourceIsTriedFirst) {
    struct Case {
        double s;
        bool networkFills, offerwallFills;
        const char* shown;
    };
    // With scores 8 and 2 the split lies at 0.8: a draw of 0.5 tries the network first and 0.9 the
    // offerwall. When the first source has nothing ready the other one is used, and with both
    // empty the show returns false.
    for (const Case& c : {Case{0.5, true, true, "interstitial"}, Case{0.5, false, true, "offerwall"},
                          Case{0.9, true, true, "offerwall"}, Case{0.9, true, false, "interstitial"},
                          Case{0.9, false, false, "none"}}) {
        start({{"admob_full_score", "8"}, {"tnk_full_score", "2"}},
              {c.networkFills ? 1.0 : 0.0, c.offerwallFills ? 1.0 : 0.0});
        const std::string what = std::string(c.shown) + " for s " + std::to_string(c.s);
        EXPECT_EQ(show(1, 0.5, c.s), std::string(c.shown) != "none") << what;
        // The names are compared as std::string, because comparing the char pointers would compare
        // addresses. Only the interstitial hides the game, while either ad takes the standing
        // banner down.
        EXPECT_EQ(network().interstitial() == Interstitial::Showing, std::string(c.shown) == "interstitial") << what;
        EXPECT_EQ(offerwall().state() == Offer::Showing, std::string(c.shown) == "offerwall") << what;
        EXPECT_EQ(h->game()->visible(), std::string(c.shown) != "interstitial") << what;
        EXPECT_EQ(network().banner() != nullptr, std::string(c.shown) == "none") << what;
    }
}

TEST_F(AdMgrTest, AClosedInterstitialGivesBackTheGameAndTheBannerAndLoadsTheNext) {
    start({}, {1, 0});
    ASSERT_TRUE(show(1, 0, 0));
    EXPECT_FALSE(h->game()->visible());
    EXPECT_EQ(network().banner(), nullptr);
    // Counted before the tap, since closing the interstitial starts the next load at once. The
    // load takes 0.5 s, so 0.6 s later it is ready again.
    const int loads = count("interstitial", "load");
    tapCloseButton(network().closeButton());
    EXPECT_TRUE(h->game()->visible());
    EXPECT_NE(network().banner(), nullptr);
    EXPECT_EQ(count("interstitial", "load"), loads + 1);
    h->advance(0.6);
    EXPECT_TRUE(mgr().havePreload());
}

TEST_F(AdMgrTest, AFailedInterstitialIsAskedForAgainThreeSecondsLater) {
    start({}, {0, 0});
    // A round takes 0.5 s to fail and 3 s to wait, so loads start at about 0, 3.5, 7 and 10.5 s.
    // Together with the second spent in start() this leaves room for the four loads required
    // below.
    h->advance(12);
    std::vector<double> loads;
    std::string pattern;
    for (const auto& e : h->trace("ad")) {
        if (e["kind"] != "interstitial") continue;
        if (e["action"] == "load") loads.push_back(e["t"]);
        // Writes the history as one letter per event. An action other than load or failed becomes
        // a question mark and breaks the expected alternation.
        pattern += e["action"] == "load" ? 'L' : e["action"] == "failed" ? 'F' : '?';
    }
    ASSERT_GE(loads.size(), 4u);
    for (std::size_t i = 1; i < loads.size(); ++i) EXPECT_NEAR(loads[i] - loads[i - 1], 0.5 + 3, 0.05) << i;
    // One retry per failure, without end.
    EXPECT_EQ(pattern.substr(0, 8), "LFLFLFLF");
    EXPECT_EQ(pattern.find("LL"), std::string::npos);
    EXPECT_EQ(pattern.find("FF"), std::string::npos);
}

TEST_F(AdMgrTest, OfferwallCancelRetriesAfterThreeSecondsAndItsCloseGivesBackTheBanner) {
    // The 5 s delay keeps the offerwall loading after start() returns, so there is still a load to
    // cancel. The network never fills, which leaves the offerwall as the only ad.
    start({{"admob_full_score", 1}, {"tnk_full_score", 1}}, {0, 1, 5});
    ASSERT_EQ(offerwall().state(), Offer::Loading);
    ASSERT_TRUE(offerwall().cancelLoad());
    // Stops just short of the 3 s wait, and the next 0.2 s goes past it, so the second load has to
    // begin in between. That load takes 5 s itself and has ended by 8.1 s.
    h->advance(2.9);
    EXPECT_EQ(count("offerwall", "load"), 1);
    h->advance(0.2);
    EXPECT_EQ(count("offerwall", "load"), 2);
    h->advance(5);
    ASSERT_EQ(offerwall().state(), Offer::Ready);

    ASSERT_TRUE(show(1, 0, 0.9));
    EXPECT_EQ(offerwall().state(), Offer::Showing);
    EXPECT_EQ(network().banner(), nullptr);
    tapCloseButton(offerwall().closeButton());
    EXPECT_EQ(offerwall().state(), Offer::Loading) << "prepared again at once";
    EXPECT_EQ(count("offerwall", "load"), 3);
    EXPECT_NE(network().banner(), nullptr);
}

TEST_F(AdMgrTest, TheExitBannerTakesTheStandingBannersPlaceAndGivesItBack) {
    start({});
    mgr().showMediumAd(true, AdMgr::MIDDLE_CENTER, 0);
    ASSERT_NE(network().banner("exitBanner"), nullptr);
    auto r = network().banner("exitBanner")->getBounds(nullptr);
    // A 300 by 250 rectangle centred on the 480 by 800 stage starts at (480 - 300) / 2 = 90 and
    // (800 - 250) / 2 = 275.
    EXPECT_FLOAT_EQ(r.x, 90);
    EXPECT_FLOAT_EQ(r.y, 275);
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 250);
    EXPECT_EQ(network().banner(), nullptr);
    auto calls = networkCalls();
    // Searches from the end for the latest showBanner. On a reverse iterator std::next steps back
    // in time, so the element compared is the call made just before it, which must have set the
    // exit unit.
    auto shown = std::find_if(calls.rbegin(), calls.rend(), [](auto& c) { return c["f"] == "showBanner"; });
    ASSERT_NE(shown, calls.rend());
    EXPECT_EQ(*std::next(shown),
              (nlohmann::json{{"f", "setUnitIds"}, {"args", {AdMgrConst::admob_exit_id, AdMgrConst::admob_full_id}}}));

    mgr().showMediumAd(false);
    EXPECT_EQ(network().banner("exitBanner"), nullptr);
    EXPECT_NE(network().banner(), nullptr);
    mgr().showMediumAd(true, AdMgr::TOP_CENTER, 5);
    EXPECT_FLOAT_EQ(network().banner("exitBanner")->getBounds(nullptr).y, 5);
}

TEST_F(AdMgrTest, TheStandingBannerSitsWhereTheServerSays) {
    start({{"banner_pos", "T"}});
    mgr().visibleAd(true);
    ASSERT_NE(network().banner(), nullptr);
    EXPECT_FLOAT_EQ(network().banner()->getBounds(nullptr).y, 0);
    mgr().visibleAd(false);
    EXPECT_EQ(network().banner(), nullptr);
}

TEST_F(AdMgrTest, ABannerPageClosedShowsTheStandingBannerAgain) {
    start({});
    mgr().showMediumAd(true, AdMgr::MIDDLE_CENTER, 0);
    ASSERT_EQ(network().banner(), nullptr);
    // The middle of the stage lies inside the exit banner, so the tap opens the banner's page.
    // Closing that page brings the standing banner back without a call to showMediumAd(false).
    h->tap(240, 400);
    ASSERT_NE(network().fullScreenView(), nullptr);
    EXPECT_FALSE(h->context().stage.touchable()) << "the page takes the touches";
    tapCloseButton(network().closeButton());
    EXPECT_TRUE(h->context().stage.touchable());
    EXPECT_NE(network().banner(), nullptr);
}

// The server gives no probability and no draws are fed, so the show at game start must not depend
// on either. The screen has already changed when the ad appears, and closing it reveals the
// running game.
TEST_F(AdMgrTest, TheTitleTapWithAnInterstitialReadyStartsTheGameUnderIt) {
    start({}, {1, 0});
    h->tap(240, 400);
    ASSERT_EQ(h->trace("screen").back()["id"], "ingame");
    EXPECT_EQ(network().interstitial(), Interstitial::Showing);
    EXPECT_FALSE(h->game()->visible());
    EXPECT_EQ(count("interstitial", "show"), 1);
    tapCloseButton(network().closeButton());
    EXPECT_TRUE(h->game()->visible());
}

TEST_F(AdMgrTest, AdsOffMeansNoAdAtAll) {
    MiniHttpServer answer(200, R"({"result": {"version": 1.2, "full_banner_prob": 1}})");
    GameHarness::Options o;
    o.args = {"--server", answer.url("")};
    o.setUp = [](engine::FakePlatform& p) {
        p.adNetwork().setFill(1);
        // The flag is static and so shared by all games in this process. It is cleared before the
        // game starts, and the last line of the test sets it again for the tests that follow.
        Main::adFlag = false;
    };
    h = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(h->runUntil([&] { return h->game() && h->game()->touchable() && !h->main().logoShown(); }));
    h->advance(1);
    EXPECT_FALSE(mgr().showFullBanner(1));
    mgr().visibleAd(true);
    mgr().showMediumAd(true);
    EXPECT_TRUE(networkCalls().empty());
    EXPECT_TRUE(h->trace("ad").empty());
    Main::adFlag = true;
}

TEST_F(AdMgrTest, BannerAndInterstitialAreDrawnOverTheGame) {
    start({}, {1, 0}, true);
    h->frames(1);
    auto shot = h->rt().screenshot();
    ASSERT_NE(shot, nullptr);
    // The banner's left edge, below the game's last row of logical units: its blue-green gradient.
    std::uint32_t p = shot->getPixel(2, 775);
    // Splits the pixel into its channels: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    EXPECT_GT(b, r + 60) << std::hex << p;
    EXPECT_GT(g, r + 40) << std::hex << p;

    ASSERT_TRUE(show(1, 0, 0));
    h->frames(1);
    shot = h->rt().screenshot();
    auto close = network().closeButton()->getBounds(nullptr);
    std::uint32_t centre = shot->getPixel(int(close.x + close.width / 2), int(close.y + close.height / 2));
    // The mask keeps the upper four bits of each colour and drops alpha, so each channel has to be
    // at least 240.
    EXPECT_EQ(centre & 0xF0F0F0, 0xF0F0F0u) << "the white cross, got " << std::hex << centre;
    // A quarter of the width in from the left, at the same height, is still on the disc but beside
    // the cross. The blue channel alone is enough to tell dark from white.
    std::uint32_t edge = shot->getPixel(int(close.x + close.width * 0.25f), int(close.y + close.height / 2));
    EXPECT_LT(edge & 0xFF, 0xA0u) << "the dark disc, got " << std::hex << edge;
}
