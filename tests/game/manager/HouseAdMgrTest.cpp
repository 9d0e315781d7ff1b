/*
 * Runs the game in a harness against a bundled local server and checks how the house-ad manager
 * picks, shows, caches, opens and removes promoted games. Most tests go the same way: start()
 * boots a fresh game, a scripted list of random draws is fed, then init() hands the manager its
 * rows. The draws must be queued before init(), which uses them at once: the shuffle first, then
 * the banner's row, then the install alert. Results are read from the manager's own state and from
 * the harness traces of requests, files, opened links and alerts.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/image/Bitmap.h"
#include "engine/net/MiniHttpServer.h"
#include "engine/storage/FileStore.h"
#include "manager/HouseAdMgr.h"
#include "server/ServerProcess.h"
#include "support/GameHarness.h"

using manager::HouseAdMgr;

namespace {

// Both titles are built from the code, so a test can tell from a title which row and which
// language it came from. The score is raw JSON because the list may carry it as a string or as a
// number.
nlohmann::json row(const std::string& code, const std::string& url, const std::string& img,
                   const nlohmann::json& score) {
    return {{"code", code},  {"url", url}, {"img", img}, {"title", "한국어 " + code}, {"title_e", "English " + code},
            {"score", score}};
}

// Three promoted games weighted 1 : 3 : 6, and this game's own row, which is never promoted.
nlohmann::json threeGames() {
    // The three promoted scores add up to 100, giving shares of 0.1, 0.3 and 0.6. M0087 carries
    // 500 so that counting it by mistake would visibly upset those shares.
    return nlohmann::json::array({
        row("M0091", "market://details?id=air.com.oru.PomiBakery", "banner_bakery.png", "10"),
        row("M0087", "market://details?id=air.com.oru.PomiKitchen", "banner_pomikitchen.png", "500"),
        row("M0093", "market://details?id=air.com.oru.DinoBath", "banner_dinobath.png", 30),
        row("M0098", "https://m.orugames.example/stargarden", "banner_stargarden.png", "60"),
    });
}

// Draws that leave a shuffle of n rows as it is (every swap picks one index twice).
std::vector<double> keepOrder(int n) { return std::vector<double>(std::size_t(4 * n), 0.0); }

// A game past its logo on the bundled server's pictures, without the version check: each test hands the
// house-ad manager its own list.
class HouseAdMgrTest : public ::testing::Test {
protected:
    // Passing the same dataDir to two starts lets the second game find the files the first one
    // left. The return type has to be void because ASSERT_TRUE returns from the function without a
    // value.
    void start(const std::string& locale = "en-US", std::filesystem::path dataDir = {}) {
        // The old game is torn down before the new one is built; assigning to h alone would
        // construct the second while the first still lived.
        h.reset();
        GameHarness::Options o = GameHarness::offline();
        o.args = {"--server", server.base(), "--locale", locale};
        o.dataDir = std::move(dataDir);
        h = std::make_unique<GameHarness>(o);
        ASSERT_TRUE(h->runUntil([&] { return h->game() && !h->main().logoShown(); }));
    }
    HouseAdMgr& mgr() { return HouseAdMgr::getInstance(); }
    /// Runs until the banner's picture has arrived.
    bool bannerArrives() {
        return h->runUntil([&] { return mgr().bannerImage() != nullptr; });
    }
    // Each result is cut to begin at the '?', so tests can compare the query without the server's
    // address. The query ends in a random number, which is why callers match a prefix.
    std::vector<std::string> logUrls() {
        std::vector<std::string> out;
        for (const auto& e : h->trace("http")) {
            std::string url = e["url"];
            if (url.find(HouseAdMgr::LOG_PATH) != std::string::npos) out.push_back(url.substr(url.find('?')));
        }
        return out;
    }
    // Waits for at least n log requests, since a request appears in the trace some frames after
    // the touch or answer that caused it.
    bool logArrives(std::size_t n) {
        return h->runUntil([&] { return logUrls().size() >= n; });
    }
    std::vector<std::string> openedUrls() {
        std::vector<std::string> out;
        for (const auto& e : h->trace("url")) out.push_back(e["url"]);
        return out;
    }
    // This is the picture's path on the host disk under the running harness's external root, so h
    // must be set. The file trace uses the device path instead, built from CACHE_FOLDER.
    std::filesystem::path cacheFile(const std::string& img) {
        return h->platform().externalRoot() / "Android/data/com.oru.housead/.img" / img;
    }

    // Declared before h so that it is destroyed after it: the game's server outlives the game.
    ServerProcess server;
    std::unique_ptr<GameHarness> h;
};

}  // namespace

TEST_F(HouseAdMgrTest, ListLeavesThisGameOutWeighsTheRestAndTakesTheTitleOfTheLanguage) {
    struct Case {
        const char* locale;
        const char* titlePrefix;
    };
    for (const Case c : {Case{"ko-KR", "한국어 "}, Case{"en-US", "English "}}) {
        SCOPED_TRACE(c.locale);
        start(c.locale);
        // Twelve draws cover the shuffles of three rows. The banner's own draw is left unscripted
        // because this test looks at the list and not at the chosen row.
        h->context().random.feed(keepOrder(3));
        mgr().init(threeGames(), "/upload/housead/", 7, 0);
        ASSERT_EQ(mgr().dataList().size(), 3u);
        const std::vector<std::string> codes = {"M0091", "M0093", "M0098"};
        const std::vector<double> scores = {0.1, 0.3, 0.6};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& r = mgr().dataList()[i];
            EXPECT_EQ(r.code, codes[i]);
            EXPECT_EQ(r.title, c.titlePrefix + codes[i]);
            EXPECT_NEAR(r.score, scores[i], 1e-12);
        }
        EXPECT_EQ(mgr().time(), 7);
        EXPECT_EQ(mgr().path(), "/upload/housead/");
    }
}

// With shares 0.1, 0.3 and 0.6 the running sums are 0.1, 0.4 and 1.0. A draw equal to a sum still
// takes that row, so 0.1 gives row 0 while 0.1000001 gives row 1, and 0.41 passes 0.4 and gives
// row 2.
TEST_F(HouseAdMgrTest, TheRowIsTheFirstWhoseRunningSumReachesTheDraw) {
    struct Case {
        double r;
        int idx;
    };
    start();
    for (const Case c : {Case{0.0, 0}, Case{0.1, 0}, Case{0.1000001, 1}, Case{0.4, 1}, Case{0.41, 2}, Case{0.999, 2}}) {
        SCOPED_TRACE(c.r);
        // The thirteenth draw is the one that picks the row. Fed draws are appended to a queue, so
        // the twelve before it must match what the shuffles use or the value under test would land
        // in the wrong place.
        auto draws = keepOrder(3);
        draws.push_back(c.r);
        h->context().random.feed(draws);
        mgr().init(threeGames(), "/upload/housead/", 10, 0);
        EXPECT_EQ(mgr().idx(), c.idx);
        mgr().hide();
    }
    // Weights that are not numbers choose no row by the sum; the first one is shown.
    auto unweighed = threeGames();
    // A score that cannot be read becomes NaN, and every comparison of a running sum with NaN is
    // false, so no row is reached and index 0 remains.
    for (auto& r : unweighed) r["score"] = "many";
    auto draws = keepOrder(3);
    draws.push_back(0.5);
    h->context().random.feed(draws);
    mgr().init(unweighed, "/upload/housead/", 10, 0);
    EXPECT_EQ(mgr().idx(), 0);
    EXPECT_TRUE(std::isnan(mgr().dataList()[0].score));
}

TEST_F(HouseAdMgrTest, BannerShowsAtTheOriginFromTheServerAndGoesTimeSecondsAfterItArrived) {
    start();
    auto draws = keepOrder(3);
    draws.push_back(0.35);  // the second row: Dino Bath
    h->context().random.feed(draws);
    mgr().init(threeGames(), "/upload/housead/", 3, 0);
    EXPECT_TRUE(mgr().visible()) << "visible at once, before the picture arrives";
    EXPECT_EQ(mgr().bannerImage(), nullptr);
    EXPECT_FALSE(mgr().timerRunning());
    ASSERT_TRUE(bannerArrives());
    const double arrived = h->now();  // shown once decoded, a frame or two after the answer

    auto& banner = *mgr().bannerImage();
    // Compares addresses: the manager's picture must be the very object in the display tree, not a
    // copy.
    EXPECT_EQ(&banner, &h->find<engine::Image>("houseAd/banner"));
    auto bounds = banner.getBounds(nullptr);
    EXPECT_FLOAT_EQ(bounds.x, 0);
    EXPECT_FLOAT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.width, 480);
    EXPECT_FLOAT_EQ(bounds.height, 80);
    const auto http = h->trace("http");
    ASSERT_FALSE(http.empty());
    EXPECT_EQ(http.back()["url"], server.url("/upload/housead/banner_dinobath.png"));
    EXPECT_EQ(http.back()["status"], 200);
    EXPECT_TRUE(engine::FileStore::exists(cacheFile("banner_dinobath.png"))) << "kept for the publisher's other games";
    // The cache file is written in the same frame in which the picture is shown.
    EXPECT_EQ(h->timeOf("file", "path", std::string(HouseAdMgr::CACHE_FOLDER) + "banner_dinobath.png"), arrived);
    ASSERT_NE(h->game()->getChildIndex(&mgr()), -1);
    // A higher child index is drawn later, so the banner lies above both the game and the intro.
    // The check for -1 before this makes sure the manager is a child at all.
    EXPECT_GT(h->game()->getChildIndex(&mgr()), h->game()->getChildIndex(&h->inGame()));
    EXPECT_GT(h->game()->getChildIndex(&mgr()), h->game()->getChildIndex(&h->intro()));

    while (mgr().bannerImage() && h->now() - arrived < 4) h->frames(1);
    // The loop moves in whole frames, so the measured time may be off by one frame of 1/60 s. Its
    // 4 s limit makes a banner that stays fail here instead of looping forever.
    EXPECT_NEAR(h->now() - arrived, 3, 1.0 / 60 + 1e-9) << "gone 3 s after the picture arrived";
    EXPECT_EQ(mgr().bannerImage(), nullptr);
    EXPECT_FALSE(mgr().visible());
    EXPECT_FALSE(mgr().timerRunning());
    EXPECT_EQ(mgr().numChildren(), 0);
}

TEST_F(HouseAdMgrTest, TheNextStartLoadsTheCachedPictureAndAFailedCacheLeavesTheBanner) {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the removal below clears anything left under the same name.
    const auto data = std::filesystem::temp_directory_path() / ("houseads-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string device = std::string(HouseAdMgr::CACHE_FOLDER) + "banner_bakery.png";
    auto ops = [&] {
        std::vector<std::string> out;
        for (const auto& e : h->trace("file"))
            if (e["path"] == device) out.push_back(e["op"]);
        return out;
    };
    // Adding the comparison's result counts the matching requests, so 0 means that the picture
    // came from the cache.
    auto fetched = [&] {
        int n = 0;
        for (const auto& e : h->trace("http")) n += e["url"] == server.url("/upload/housead/banner_bakery.png");
        return n;
    };
    // Fetched and cached; read from the cache; a cached copy that does not decode is deleted and fetched again.
    struct Run {
        bool spoil;
        int fetches;
        std::vector<std::string> ops;
    };
    // The order matters, as each run starts from the files the previous one left: the second reads
    // what the first wrote, the third finds a spoilt copy and replaces it, and the fourth proves
    // that the replacement decodes.
    const Run runs[] = {
        {false, 1, {"write"}}, {false, 0, {"read"}}, {true, 1, {"read", "delete", "write"}}, {false, 0, {"read"}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::PrintToString(run.ops));
        // This happens before start(), so the path comes from the previous run's game, which is
        // still alive and shares the data folder. The bytes open like a PNG but do not decode. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // next game reads it.
        if (run.spoil) std::ofstream(cacheFile("banner_bakery.png"), std::ios::binary) << "\x89PNG broken";
        start("en-US", data);
        auto draws = keepOrder(3);
        // A draw of 0.0 is reached by the first running sum, which fixes the row to M0091 and its
        // picture to banner_bakery.png, the one file that ops() and fetched() look at.
        draws.push_back(0.0);
        h->context().random.feed(draws);
        mgr().init(threeGames(), "/upload/housead/", 10, 0);
        ASSERT_TRUE(bannerArrives());
        EXPECT_EQ(fetched(), run.fetches);
        EXPECT_EQ(ops(), run.ops);
        // Reading the cached copy must not show up in the trace as a web request.
        for (const auto& e : h->trace("http")) EXPECT_EQ(e["url"].get<std::string>().rfind("http", 0), 0u) << e.dump();
        const auto log = h->rt().logLines();
        EXPECT_EQ(
            std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("deleted, fetched again") != std::string::npos; }),
            run.spoil ? 1 : 0);
    }
    // The game goes first, so that nothing is still using the folder when it is removed.
    h.reset();
    std::filesystem::remove_all(data);

    // The shared folder cannot be made: the banner still shows.
    start();
    std::filesystem::create_directories(h->platform().externalRoot() / "Android/data");
    // A plain file now holds the name the cache folder needs, so creating that folder fails. Its
    // parent has to be made first for this file to be written.
    std::ofstream(h->platform().externalRoot() / "Android/data/com.oru.housead") << "not a folder";
    h->context().random.feed(keepOrder(3));
    mgr().init(threeGames(), "/upload/housead/", 10, 0);
    ASSERT_TRUE(bannerArrives());
    EXPECT_TRUE(mgr().visible());
    EXPECT_TRUE(h->trace("file").empty());
    const auto log = h->rt().logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("not cached") != std::string::npos; }));
}

TEST_F(HouseAdMgrTest, TouchingTheBannerOpensItsPageAndLogsOnlyMarketLinks) {
    struct Case {
        double r;
        const char* locale;
        const char* opened;
        const char* log;  ///< null: none
    };
    // Draw 0.05 falls in the first share and gives M0091; 0.9 passes 0.4 and gives M0098, whose
    // link is a web page. The web link gains a LANG parameter that follows the locale, while the
    // market link is opened unchanged.
    for (const Case c :
         {Case{0.05, "en-US", "market://details?id=air.com.oru.PomiBakery", "?gid=M0091&c_type=banner&ran="},
          Case{0.9, "en-US", "https://m.orugames.example/stargarden?LANG=en", nullptr},
          Case{0.9, "ko-KR", "https://m.orugames.example/stargarden?LANG=ko", nullptr}}) {
        SCOPED_TRACE(c.opened);
        start(c.locale);
        auto draws = keepOrder(3);
        draws.push_back(c.r);
        h->context().random.feed(draws);
        mgr().init(threeGames(), "/upload/housead/", 10, 0);
        ASSERT_TRUE(bannerArrives());
        // The point is the middle of the 480 by 80 strip. The opened link is checked before the
        // finger lifts, so a banner that waited for the release would fail.
        h->down(240, 40);  // acts as the finger lands
        EXPECT_EQ(openedUrls(), std::vector<std::string>{c.opened});
        h->up(240, 40);
        if (c.log) {
            ASSERT_TRUE(logArrives(1));
            EXPECT_EQ(logUrls()[0].rfind(c.log, 0), 0u) << logUrls()[0];
            EXPECT_EQ(h->trace("http").back()["status"], 200);
        } else {
            // Half a second gives an unwanted log request time to appear before its absence is
            // checked.
            h->advance(0.5);
            EXPECT_TRUE(logUrls().empty());
        }
    }
}

// A careless server: a 4096 x 4096 transparent banner keeps to the banner strip (it used to cover the title
// and take every tap), and a banner link that is not a web or market link is dropped, not opened.
TEST_F(HouseAdMgrTest, AHugeBannerKeepsToItsStripAndAScriptLinkIsNotOpened) {
    const auto png = engine::Bitmap(4096, 4096, true, 0).encodePNG();
    // The path passed to init() below is this server's full address, so the picture comes from
    // here and not from the bundled server.
    MiniHttpServer huge(200, std::string(png.begin(), png.end()));
    start();
    h->context().random.feed(keepOrder(1));
    mgr().init(nlohmann::json::array({row("M0091", "javascript:alert(1)", "huge.png", "1")}), huge.url("/"), 10, 0);
    ASSERT_TRUE(h->runUntil([&] { return mgr().bannerImage() != nullptr; }));
    const auto bounds = mgr().bannerImage()->getBounds(nullptr);
    EXPECT_LE(bounds.width, HouseAdMgr::BANNER_WIDTH);
    EXPECT_LE(bounds.height, HouseAdMgr::BANNER_HEIGHT);
    // Both taps are needed: the first must miss the banner and the second must hit it. The single
    // "url refused" line expected below shows that just one of them reached it. A square picture
    // scaled to a height of 80 would be 80 wide, and 40, 40 falls inside that.
    h->tap(240, 400);  // the title's middle
    h->tap(40, 40);    // on the banner
    h->advance(0.2);
    EXPECT_TRUE(openedUrls().empty());
    const auto log = h->rt().logLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("shrunk to fit") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("url refused") != std::string::npos; }),
              1);
}

TEST_F(HouseAdMgrTest, InstallAlertAsksInTheLanguageAndOnlyAcceptOpensTheGame) {
    struct Case {
        const char* locale;
        engine::AlertSpec expected;
        // Indexes of the buttons to press. The accepting button is the first in Korean and the
        // second in English, so a fixed index would test opposite answers in the two languages.
        int accept, decline;
    };
    const Case cases[] = {
        {"ko-KR", {"한국어 M0093", "새로운 무료게임을 설치해 볼까요?", "네", "아니오"}, 0, 1},
        {"en-US", {"English M0093", "New free game ready. try it now?", "NO", "YES"}, 1, 0},
    };
    for (const Case& c : cases) {
        for (bool accepted : {false, true}) {
            SCOPED_TRACE(std::string(c.locale) + (accepted ? " accepted" : " declined"));
            start(c.locale);
            // Dino Bath first after the shuffles (rows 0 and 1 swapped once), the banner's draw, then the
            // alert's draw under the probability.
            std::vector<double> draws = {0.0, 0.4};
            // Ten zeros complete the twelve draws of the shuffles; a zero pair swaps a row with
            // itself and leaves the order M0093, M0091, M0098.
            for (int i = 0; i < 10; ++i) draws.push_back(0.0);
            // The running sums are now 0.3, 0.4 and 1.0, so 0.5 gives the banner to M0098. The
            // alert still offers M0093, which shows that it takes the first row and not the
            // banner's. Its own draw of 0.25 is below the probability 0.3, so it appears.
            draws.push_back(0.5);
            draws.push_back(0.25);
            h->context().random.feed(draws);
            mgr().init(threeGames(), "/upload/housead/", 10, 0.3);
            ASSERT_EQ(mgr().dataList()[0].code, "M0093");
            auto alerts = h->platform().pendingAlerts();
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].title, c.expected.title);
            EXPECT_EQ(alerts[0].message, c.expected.message);
            EXPECT_EQ(alerts[0].firstButton, c.expected.firstButton);
            EXPECT_EQ(alerts[0].secondButton, c.expected.secondButton);
            // The alert is raised inside init() itself, with no frame in between.
            EXPECT_EQ(h->timeOf("alert", "title", c.expected.title), h->now());

            ASSERT_TRUE(h->platform().answerAlert(accepted ? c.accept : c.decline));
            h->frames(1);
            if (accepted) {
                EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=air.com.oru.DinoBath"});
                ASSERT_TRUE(logArrives(1));
                // The value after ran= is a random fraction, so the match stops at "0.".
                EXPECT_EQ(logUrls()[0].rfind("?gid=M0093&c_type=alert&ran=0.", 0), 0u) << logUrls()[0];
            } else {
                h->advance(0.5);
                EXPECT_TRUE(openedUrls().empty());
                EXPECT_TRUE(logUrls().empty());
            }
        }
    }
}

TEST_F(HouseAdMgrTest, NoAlertAboveTheProbabilityAndNothingAtAllForAListOfThisGameAlone) {
    start();
    auto draws = keepOrder(3);
    draws.push_back(0.5);
    draws.push_back(0.3);  // not below 0.3
    h->context().random.feed(draws);
    mgr().init(threeGames(), "/upload/housead/", 10, 0.3);
    EXPECT_TRUE(h->platform().pendingAlerts().empty());

    // A fresh game, so the first list and its banner cannot affect the checks on the empty one.
    start();
    const auto before = h->context().random.queued();
    h->context().random.feed({0.0});
    // The single row is this game's own, so the list ends up empty. With a probability of 1 a draw
    // of 0.0 would bring up the alert, so its absence can be put down to the empty list.
    mgr().init(nlohmann::json::array({row("M0087", "market://x", "banner_pomikitchen.png", "1")}), "/upload/housead/",
               10, 1);
    EXPECT_TRUE(mgr().dataList().empty());
    EXPECT_FALSE(mgr().visible());
    EXPECT_EQ(h->context().random.queued(), before + 1) << "no draw: no banner and no alert";
    h->advance(0.5);
    EXPECT_TRUE(h->platform().pendingAlerts().empty());
    EXPECT_TRUE(h->trace("http").empty());
}

TEST_F(HouseAdMgrTest, LeavingTheTitleBeforeThePictureKeepsItInvisibleUntilTheTimerTakesItAway) {
    start();
    h->context().random.feed(keepOrder(3));
    mgr().init(threeGames(), "/upload/housead/", 2, 0);
    // Hiding before the picture arrives does not cancel the load. The picture is still attached,
    // and its arrival starts the 2 s timer although nothing can be seen.
    mgr().hide();
    EXPECT_FALSE(mgr().visible());
    ASSERT_TRUE(bannerArrives());
    const double arrived = h->now();  // shown once decoded, a frame or two after the answer
    EXPECT_FALSE(mgr().visible()) << "arrives behind the title that has gone";
    EXPECT_TRUE(mgr().timerRunning());
    // Stops just short of the 2 s, where the picture must still be held; the last 0.1 s below
    // completes the time and it must be gone.
    h->advance(1.9);
    EXPECT_NE(mgr().bannerImage(), nullptr);
    h->advance(0.1);
    EXPECT_EQ(mgr().bannerImage(), nullptr) << h->now() - arrived;
    EXPECT_FALSE(mgr().timerRunning());
}

TEST_F(HouseAdMgrTest, NothingShowsWithAdsOff) {
    start();
    // The flag is static and outlives this game, so it is set back before the checks and later
    // tests find ads on.
    Main::adFlag = false;
    h->context().random.feed(keepOrder(3));
    mgr().init(threeGames(), "/upload/housead/", 10, 0);
    h->advance(0.5);
    Main::adFlag = true;
    EXPECT_FALSE(mgr().visible());
    EXPECT_EQ(mgr().bannerImage(), nullptr);
    EXPECT_TRUE(h->trace("http").empty());
}

TEST_F(HouseAdMgrTest, TheVersionCheckBringsTheBannerAndTheTitleTakesItAway) {
    h.reset();
    // Default options are used in place of start(), whose offline ones skip the version check.
    // Here the manager gets its list from that check, so the test waits for initialised() instead
    // of calling init().
    GameHarness::Options o;
    o.args = {"--server", server.base()};
    h = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(h->runUntil([&] { return mgr().initialised() && !h->main().logoShown(); }));
    EXPECT_EQ(mgr().dataList().size(), 5u) << "the shipped list less this game";
    EXPECT_EQ(mgr().time(), 10);
    ASSERT_TRUE(bannerArrives());
    EXPECT_TRUE(mgr().visible());
    h->tap(240, 400);  // the title: no interstitial fills, so the game opens after its 4 s
    ASSERT_TRUE(h->runUntil([&] { return h->inGame().visible(); }));
    // Unlike a hide before the picture arrives, leaving the title with the banner on screen also
    // drops its picture.
    EXPECT_FALSE(mgr().visible());
    EXPECT_EQ(mgr().bannerImage(), nullptr);
}
