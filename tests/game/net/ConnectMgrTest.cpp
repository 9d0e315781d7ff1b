#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/net/MiniHttpServer.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "net/ConnectMgr.h"
#include "server/ServerProcess.h"
#include "support/GameHarness.h"
#include "ui/PopLoading.h"
#include "ui/PopMsg.h"

namespace {

GameHarness::Options against(const std::string& base, std::vector<std::string> more = {}) {
    GameHarness::Options o;
    o.args = {"--server", base, "--http-timeout", "2"};
    o.args.insert(o.args.end(), more.begin(), more.end());
    return o;
}

// Runs until the version check has answered one way or the other.
bool settle(GameHarness& h) {
    return h.runUntil([&] { return !h.trace("http").empty() && !h.main().popLoading().visible(); });
}

std::string popupCode(GameHarness& h) {
    auto p = h.trace("popup");
    return p.empty() ? "" : p.back()["code"].get<std::string>();
}

// The myObject JSON of a raw form-encoded request.
nlohmann::json recordOf(const std::string& raw) {
    auto at = raw.find("myObject=");
    if (at == std::string::npos) return nullptr;
    std::string enc = raw.substr(at + 9), dec;
    for (size_t i = 0; i < enc.size(); ++i) {
        if (enc[i] == '%' && i + 2 < enc.size()) {
            dec += char(std::stoi(enc.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            dec += enc[i] == '+' ? ' ' : enc[i];
        }
    }
    return nlohmann::json::parse(dec, nullptr, false);
}

}  // namespace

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
    auto dir = std::filesystem::temp_directory_path() / ("pomi-cfg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::string(POMI_SOURCE_DIR) + "/server/config/default.json");
    nlohmann::json config = nlohmann::json::parse(in);
    config["result"]["version"] = "1.3";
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

TEST(ConnectMgrVersion, FailuresShowTheQuittingNetworkError) {
    MiniHttpServer garbage(200, "<html>not json</html>");
    MiniHttpServer noResult(200, R"({"answer": 1})");
    MiniHttpServer badTypes(200, R"({"result": {"version": "soon", "housead_list": 3}})");
    MiniHttpServer badTime(200, R"({"result": {"version": 1.2, "housead_time": {"s": 10}}})");
    MiniHttpServer broken(500, R"({"result": {"version": 1.2}})");
    MiniHttpServer hung(MiniHttpServer::Mode::Hold);
    const std::string refused = "http://127.0.0.1:9";  // discard port: nothing listens
    for (const std::string& base : {refused, garbage.url(""), noResult.url(""), badTypes.url(""), badTime.url(""), broken.url(""),
                                    hung.url("")}) {
        GameHarness h(against(base));
        ASSERT_TRUE(h.runUntil([&] { return !h.trace("popup").empty(); }, 20)) << base;
        EXPECT_EQ(popupCode(h), "conn_err2") << base;
        EXPECT_FALSE(h.main().popLoading().visible());
        EXPECT_FALSE(h.game()->touchable());
        EXPECT_FALSE(manager::HouseAdMgr::getInstance().initialised());
    }
}

TEST(ConnectMgrVersion, WaitsForTheAdvertisingIdThenSendsExactlyOneRequest) {
    MiniHttpServer echo(200, R"({"result": {"version": 1.2}})");
    GameHarness::Options o = against(echo.url(""));
    o.setUp = [](engine::FakePlatform& p) { p.setAdvertisingId("ad-123", std::nullopt); };
    GameHarness h(o);
    h.advance(0.45);  // the check starts at 0.4 s
    ASSERT_TRUE(h.main().popLoading().visible());
    h.advance(0.5);
    EXPECT_EQ(net::ConnectMgr::getInstance().requestCount(), 0);
    EXPECT_FALSE(h.game()->touchable());
    h.platform().answerAdvertisingId();
    ASSERT_TRUE(settle(h));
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

    Main::DEVICE_ID = "";
    connect.rollRank("pomi", 120);
    EXPECT_EQ(connect.record()["value"]["uid"], "pomi") << "an empty device id sends the nick";
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "end_rank"; }));
    EXPECT_EQ(h.main().popMsg().messageText()->text(), "Ranking registration success!\nYour ranking [ 1 ]");

    connect.showRank();
    const auto& r = connect.record();
    EXPECT_EQ(r["info"]["flag"], "list");
    EXPECT_EQ(r["value"]["nick"], "pomi") << "members of earlier requests stay";
    EXPECT_EQ(r["value"]["uid"], 0);
    EXPECT_EQ(r["value"]["score"], 0);
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "rank"; }));
    EXPECT_EQ(h.main().popMsg().messageText()->text(), "Ranking\n1. pomi  120");
    h.main().popMsg().okButton()->dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(h.main().popMsg().isOpen());
    EXPECT_TRUE(h.game()->touchable());

    std::set<std::string> urls;
    for (const auto& e : h.trace("http")) urls.insert(e["url"].get<std::string>());
    EXPECT_EQ(urls.size(), h.trace("http").size()) << "every request ends in a fresh ?ran=";
}

TEST(ConnectMgrRank, FailedUploadShowsTheClosingNetworkError) {
    MiniHttpServer server(200, R"({"result": {"version": 1.2}})");
    GameHarness h(against(server.url("")));
    ASSERT_TRUE(settle(h));
    net::ConnectMgr::getInstance().rollRank("pomi", 1);  // the answer has no rank_info
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "conn_err"; }));
    EXPECT_FALSE(h.main().popLoading().visible());
    h.main().popMsg().okButton()->dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(h.main().popMsg().isOpen());
    EXPECT_TRUE(h.game()->touchable());
}

TEST(ConnectMgrRank, OutOfRangeNumbersFromTheServerAreShownNotCast) {
    MiniHttpServer server(200, R"({"result": {"version": 1.2, "housead_time": 1e300, "rank_info": {"rank": 1e300}}})");
    GameHarness h(against(server.url("")));
    ASSERT_TRUE(settle(h));
    net::ConnectMgr::getInstance().rollRank("pomi", 1);
    ASSERT_TRUE(h.runUntil([&] { return popupCode(h) == "end_rank"; }));
    EXPECT_EQ(h.main().popMsg().messageText()->text(), "Ranking registration success!\nYour ranking [ 1e+300 ]");
}

TEST(ConnectMgrLinks, MarketAndMoreGames) {
    GameHarness h(against("http://127.0.0.1:9", {"--web", "https://m.example.org/games", "--locale", "ko-KR"}));
    net::ConnectMgr::getInstance().linkMarket();
    net::ConnectMgr::getInstance().linkMoreGames();
    auto urls = h.platform().calls("openUrl");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].args["url"], "market://details?id=air.com.oru.PomiKitchen");
    EXPECT_EQ(urls[1].args["url"], "https://m.example.org/games?LANG=ko");
}
