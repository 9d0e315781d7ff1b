/*
 * Runs the whole game in a harness against a real server process or canned HTTP answers and checks
 * what the player ends up with. Each test builds a harness pointed at a server and lets it run
 * until the version check has settled or a popup appears. It then inspects the traces, the popups,
 * whether the game accepts touches and whether the ad managers were initialised. The rank tests go
 * on from a passed check to upload and list scores, and the last test covers the outgoing links.
 */
#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/net/MiniHttpServer.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "net/ConnectMgr.h"
#include "server/ServerProcess.h"
#include "support/GameHarness.h"
#include "ui/PopExit.h"
#include "ui/PopLoading.h"
#include "ui/PopMsg.h"

namespace {

// The two-second timeout keeps tests with an unresponsive server short. Extra arguments go after
// the common ones.
GameHarness::Options against(const std::string& base, std::vector<std::string> more = {}) {
    GameHarness::Options o;
    o.args = {"--server", base, "--http-timeout", "2"};
    o.args.insert(o.args.end(), more.begin(), more.end());
    return o;
}

// Runs until the version check has answered one way or the other.
bool settle(GameHarness& h) {
    // Both conditions are needed: the loading popup is also hidden before the check begins, so
    // that alone would return at once with nothing requested.
    return h.runUntil([&] { return !h.trace("http").empty() && !h.main().popLoading().visible(); });
}

// Gives the code of the latest popup only, or "" when none was traced, so a wait on it ends when a
// newer popup replaces an older one.
std::string popupCode(GameHarness& h) {
    auto p = h.trace("popup");
    return p.empty() ? "" : p.back()["code"].get<std::string>();
}

// The myObject JSON of a raw form-encoded request.
nlohmann::json recordOf(const std::string& raw) {
    // Takes everything after the 9 characters of "myObject=" to the end of the request, so the
    // field has to be the last one in the body. A request without it gives null.
    auto at = raw.find("myObject=");
    if (at == std::string::npos) return nullptr;
    std::string enc = raw.substr(at + 9), dec;
    for (size_t i = 0; i < enc.size(); ++i) {
        // Turns "%7B" into "{" and skips the two digits it used; a "%" without two characters
        // after it is copied as it is. A plus sign stands for a space in form encoding.
        if (enc[i] == '%' && i + 2 < enc.size()) {
            dec += char(std::stoi(enc.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            dec += enc[i] == '+' ? ' ' : enc[i];
        }
    }
    // With exceptions switched off, text that is not JSON gives a discarded value instead of a
    // throw.
    return nlohmann::json::parse(dec, nullptr, false);
}

}  // namespace

// The good path, which the other version tests depart from: one request, no popup, both ad
// managers set up and the game open to touches.
TEST(ConnectMgrVersion, SameVersionConfiguresTheManagersAndFreesTheGame) {
    ServerProcess server;
    ASSERT_FALSE(server.base().empty());
    GameHarness h(against(server.base()));
    ASSERT_TRUE(settle(h));
    EXPECT_TRUE(h.game()->touchable());
    EXPECT_TRUE(h.trace("popup").empty());
    EXPECT_TRUE(manager::HouseAdMgr::getInstance().initialised());
    EXPECT_TRUE(manager::AdMgr::getInstance().initialised());
    EXPECT_EQ(net::ConnectMgr::getInstance().getIosUrl(), "https://apps.apple.com/app/pomi-kitchen/id1487300871");
    auto http = h.trace("http");
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http[0]["status"], 200);
    EXPECT_NE(http[0]["url"].get<std::string>().find("/minigame/game_action6.php?ran=0."), std::string::npos);
}

TEST(ConnectMgrVersion, NewerVersionAsTextAsksForTheUpdate) {
    ServerProcess base;
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("pomi-cfg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::string(POMI_SOURCE_DIR) + "/server/config/default.json");
    nlohmann::json config = nlohmann::json::parse(in);
    // Sent as text, not as a number, so the comparison has to convert it first.
    config["result"]["version"] = "1.3";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the server reads it.
    std::ofstream(dir / "newer.json") << config.dump();
    ServerProcess server((dir / "newer.json").string());
    ASSERT_FALSE(server.base().empty()) << server.firstLine();

    GameHarness h(against(server.base()));
    ASSERT_TRUE(settle(h));
    EXPECT_EQ(popupCode(h), "ver_err");
    EXPECT_FALSE(h.game()->touchable());
    EXPECT_FALSE(manager::HouseAdMgr::getInstance().initialised());
    EXPECT_FALSE(manager::AdMgr::getInstance().initialised());
    std::filesystem::remove_all(dir);
}

TEST(ConnectMgrVersion, AnswersThatCannotBeReadShowTheQuittingNetworkError) {
    // Never gives a usable answer, so this case ends through the two-second HTTP timeout.
    MiniHttpServer hung(MiniHttpServer::Mode::Hold);
    // Owns the canned servers until the end of the test, because the loop below connects to them
    // one after another.
    std::vector<std::unique_ptr<MiniHttpServer>> canned;
    std::vector<std::string> bases = {"http://127.0.0.1:9" /* discard port: nothing listens */, hung.url("")};
    // The last entry has a body that would pass, so it proves that status 500 alone is enough for
    // a refusal.
    for (auto [status, body] : std::vector<std::pair<int, const char*>>{
             {200, "<html>not json</html>"},
             {200, R"({"answer": 1})"},
             {200, R"({"result": [1.2]})"},
             {200, R"({"result": "1.2"})"},
             {500, R"({"result": {"version": 1.2}})"},
         }) {
        canned.push_back(std::make_unique<MiniHttpServer>(status, body));
        bases.push_back(canned.back()->url(""));
    }
    for (const std::string& base : bases) {
        SCOPED_TRACE(base);
        GameHarness h(against(base));
        // Waits for the popup rather than for settle, with a limit that leaves room for the
        // timeout.
        ASSERT_TRUE(h.runUntil([&] { return !h.trace("popup").empty(); }, 20));
        EXPECT_EQ(popupCode(h), "conn_err2");
        EXPECT_FALSE(h.main().popLoading().visible());
        EXPECT_FALSE(h.game()->touchable());
        EXPECT_FALSE(manager::HouseAdMgr::getInstance().initialised());
    }
}

// A slip in one single value of the server's config: the check still passes, that value takes its fallback
// (with a log line naming it), and the player is on the title screen with nothing opened.
TEST(ConnectMgrVersion, SingleValuesThatCannotBeReadFallBack) {
    // One row is one slip in the config. Where a row holds several bad values, as with ios_url,
    // only the first is looked for in the log.
    struct Case {
        const char* result;
        int houseAdTime;
        double houseAlertProb;
        const char* logged;  ///< member named in the log, or null
    };
    // Numbers are bent into range where possible: 12.7 becomes 12 and 1e300 stops at the largest
    // int. Of a version only the leading number counts, so "1.2.9" reads 1.2 and asks for no
    // update. An unreadable or absent version also lets the player in, with a log line.
    const Case cases[] = {
        {R"({"version": 1.2, "banner_pos": 1})", 0, 0, nullptr},     // the ad manager takes it as bottom
        {R"({"version": 1.2, "housead_time": ""})", 0, 0, nullptr},  // "" reads 0, as the runtime reads it
        {R"({"version": 1.2, "housead_time": "10\n", "housealert_prob": "1\r\n"})", 10, 1, nullptr},
        {R"({"version": 1.2, "housead_time": {"s": 10}})", 0, 0, "housead_time"},
        {R"({"version": 1.2, "housead_time": "15", "housealert_prob": "0.25"})", 15, 0.25, nullptr},
        {R"({"version": 1.2, "housead_time": 12.7, "housealert_prob": 0.5})", 12, 0.5, nullptr},
        {R"({"version": 1.2, "housead_time": 1e300})", std::numeric_limits<int>::max(), 0, nullptr},
        {R"({"version": 1.2, "housealert_prob": "often"})", 0, 0, "housealert_prob"},
        {R"({"version": 1.2, "housealert_prob": [0.5]})", 0, 0, "housealert_prob"},
        {R"({"version": 1.2, "ios_url": 5, "more_url": false, "housead_path": {}})", 0, 0, "ios_url"},
        {R"({"version": "1.2.1"})", 0, 0, nullptr},  // read as the game's own version: 1.2
        {R"({"version": "1.2.9"})", 0, 0, nullptr},
        {R"({"version": "1.20"})", 0, 0, nullptr},
        {R"({"version": ""})", 0, 0, "version"},
        {R"({"version": "soon"})", 0, 0, "version"},
        {R"({"version": null})", 0, 0, "version"},
        {R"({"version": true})", 0, 0, "version"},
        {R"({"version": {"major": 2}})", 0, 0, "version"},
        {R"({"housead_time": 10})", 10, 0, "version"},
        {R"({"version": 1.2, "housead_list": null, "admob_exit_house": null})", 0, 0, nullptr},
        // A list in the wrong shape is an empty list, not a lockout of every player.
        {R"({"version": 1.2, "housead_list": 3})", 0, 0, "housead_list"},
        {R"({"version": 1.2, "admob_exit_house": {"code": 1}})", 0, 0, "admob_exit_house"},
        {R"({"version": 1.2, "install_applist": "none", "install_rewardlist": true})", 0, 0, "install_applist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const auto result = nlohmann::json::parse(c.result);
        // The reader is checked by itself first, then the same result goes through a server and
        // the whole game, so a failure shows which half is at fault.
        const auto answer = net::ConnectMgr::readVersionAnswer(result);
        EXPECT_EQ(answer.problem, "");
        EXPECT_EQ(answer.houseAdTime, c.houseAdTime);
        EXPECT_DOUBLE_EQ(answer.houseAlertProb, c.houseAlertProb);
        EXPECT_TRUE(answer.houseAdList.is_array());

        MiniHttpServer server(200, nlohmann::json{{"result", result}}.dump());
        GameHarness h(against(server.url("")));
        std::vector<std::string> warnings;
        // The sink has to be added before settle, because the check runs and logs its warnings
        // while settle advances the game.
        h.context().log.addSink([&](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warn) warnings.push_back(line);
        });
        ASSERT_TRUE(settle(h));
        h.advance(0.5);  // the logo's fade ends and the title screen shows
        EXPECT_TRUE(h.trace("popup").empty()) << popupCode(h);
        EXPECT_FALSE(h.main().popMsg().isOpen());
        EXPECT_FALSE(h.main().popLoading().visible());
        EXPECT_FALSE(ui::PopExit::getInstance().isOpen());
        EXPECT_FALSE(h.main().logoShown());
        EXPECT_TRUE(h.intro().visible());
        EXPECT_FALSE(h.inGame().visible());
        EXPECT_TRUE(h.game()->touchable());
        EXPECT_TRUE(manager::HouseAdMgr::getInstance().initialised());
        EXPECT_TRUE(manager::AdMgr::getInstance().initialised());
        if (c.logged) {
            const std::string member = std::string("version check: result.") + c.logged;
            EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                    [&](const std::string& w) { return w.find(member) != std::string::npos; }))
                << "no log line names " << c.logged;
        }
    }
}

// Versions compare as decimal numbers, so 1.21 is newer than 1.2, while "1.20" in the test above
// is equal to it.
TEST(ConnectMgrVersion, NewerVersionsInEveryFormAskForTheUpdate) {
    for (const char* version : {R"("1.3")", "1.3", R"("1.3.0")", "1.21", R"("2")"}) {
        SCOPED_TRACE(version);
        // The version is pasted in raw, so the quotes in the list decide whether it is sent as
        // text or as a number.
        MiniHttpServer server(200, std::string(R"({"result": {"version": )") + version + "}}");
        GameHarness h(against(server.url("")));
        ASSERT_TRUE(settle(h));
        EXPECT_EQ(popupCode(h), "ver_err");
        EXPECT_FALSE(h.game()->touchable());
        EXPECT_FALSE(manager::HouseAdMgr::getInstance().initialised());
    }
}

TEST(ConnectMgrVersion, WaitsForTheAdvertisingIdThenSendsExactlyOneRequest) {
    MiniHttpServer echo(200, R"({"result": {"version": 1.2}})");
    GameHarness::Options o = against(echo.url(""));
    // Sets up an id that is not delivered until answerAdvertisingId is called, which holds the
    // check in its waiting state.
    o.setUp = [](engine::FakePlatform& p) { p.setAdvertisingId("ad-123", std::nullopt); };
    GameHarness h(o);
    h.advance(0.45);  // the check starts at 0.4 s
    ASSERT_TRUE(h.main().popLoading().visible());
    // Half a second more without an answer: the check must neither give up nor send a request
    // without the id.
    h.advance(0.5);
    EXPECT_EQ(net::ConnectMgr::getInstance().requestCount(), 0);
    EXPECT_FALSE(h.game()->touchable());
    h.platform().answerAdvertisingId();
    ASSERT_TRUE(settle(h));
    // Leaves time for a second request to show itself, which is then ruled out both by the
    // manager's own count and by what the server received.
    h.advance(0.5);
    EXPECT_EQ(net::ConnectMgr::getInstance().requestCount(), 1);
    auto requests = echo.requests();
    ASSERT_EQ(requests.size(), 1u);
    auto record = recordOf(requests[0]);
    EXPECT_EQ(record["info"]["flag"], "verchk");
    EXPECT_EQ(record["info"]["gid"], "M0087");
    EXPECT_EQ(record["info"]["pub"], "ORU");
    EXPECT_EQ(record["value"]["adid"], "ad-123");
    EXPECT_TRUE(h.game()->touchable());
}

TEST(ConnectMgrRank, UploadAndListKeepTheSharedRecord) {
    ServerProcess server;
    GameHarness h(against(server.base()));
    ASSERT_TRUE(settle(h));
    auto& connect = net::ConnectMgr::getInstance();

    // With no device id the nick takes its place as uid, which the next check reads back.
    Main::DEVICE_ID = "";
    connect.rollRank("pomi", 120);
    EXPECT_EQ(connect.record()["value"]["uid"], "pomi") << "an empty device id sends the nick";
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "end_rank"; }));
    EXPECT_EQ(h.main().popMsg().findByLabel<engine::TextField>("msgTxt")->text(),
              "Ranking registration success!\nYour ranking [ 1 ]");

    // The listing reuses the record left by the upload and overwrites only what it sets: uid and
    // score become 0, while nick keeps "pomi".
    connect.showRank();
    const auto& r = connect.record();
    EXPECT_EQ(r["info"]["flag"], "list");
    EXPECT_EQ(r["value"]["nick"], "pomi") << "members of earlier requests stay";
    EXPECT_EQ(r["value"]["uid"], 0);
    EXPECT_EQ(r["value"]["score"], 0);
    // The latest popup is still "end_rank" at this point, so the wait ends only when the list has
    // arrived.
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "rank"; }));
    EXPECT_EQ(h.main().popMsg().findByLabel<engine::TextField>("msgTxt")->text(), "Ranking\n1. pomi  120");
    // Stands in for a tap on the button, which must close the popup and free the game again.
    h.main().popMsg().findByLabel<engine::Button>("okBtn")->dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(h.main().popMsg().isOpen());
    EXPECT_TRUE(h.game()->touchable());

    // A set drops duplicates, so equal sizes mean that no two requests used the same address.
    std::set<std::string> urls;
    for (const auto& e : h.trace("http")) urls.insert(e["url"].get<std::string>());
    EXPECT_EQ(urls.size(), h.trace("http").size()) << "every request ends in a fresh ?ran=";
}

TEST(ConnectMgrRank, FailedUploadShowsTheClosingNetworkError) {
    // Gives this one answer to every request: it passes the version check and then fails as an
    // upload answer.
    MiniHttpServer server(200, R"({"result": {"version": 1.2}})");
    GameHarness h(against(server.url("")));
    ASSERT_TRUE(settle(h));
    net::ConnectMgr::getInstance().rollRank("pomi", 1);  // the answer has no rank_info
    // Unlike the "conn_err2" of a failed version check, this popup closes on OK and the game stays
    // usable.
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "conn_err"; }));
    EXPECT_FALSE(h.main().popLoading().visible());
    h.main().popMsg().findByLabel<engine::Button>("okBtn")->dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(h.main().popMsg().isOpen());
    EXPECT_TRUE(h.game()->touchable());
}

// 1e300 fits neither an int nor a 64-bit integer, so the rank has to stay a double up to the text,
// where it prints as 1e+300.
TEST(ConnectMgrRank, OutOfRangeNumbersFromTheServerAreShownNotCast) {
    MiniHttpServer server(200, R"({"result": {"version": 1.2, "housead_time": 1e300, "rank_info": {"rank": 1e300}}})");
    GameHarness h(against(server.url("")));
    ASSERT_TRUE(settle(h));
    net::ConnectMgr::getInstance().rollRank("pomi", 1);
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "end_rank"; }));
    EXPECT_EQ(h.main().popMsg().findByLabel<engine::TextField>("msgTxt")->text(),
              "Ranking registration success!\nYour ranking [ 1e+300 ]");
}

TEST(ConnectMgrLinks, MarketAndMoreGames) {
    // The links do not depend on the version check, so nothing has to listen at this address and
    // the test does not settle.
    GameHarness h(against("http://127.0.0.1:9", {"--web", "https://m.example.org/games", "--locale", "ko-KR"}));
    net::ConnectMgr::getInstance().linkMarket();
    net::ConnectMgr::getInstance().linkMoreGames();
    auto urls = h.platform().calls("openUrl");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].args["url"], "market://details?id=air.com.oru.PomiKitchen");
    // Only the language part of the locale is sent: "ko-KR" becomes "ko".
    EXPECT_EQ(urls[1].args["url"], "https://m.example.org/games?LANG=ko");
}
