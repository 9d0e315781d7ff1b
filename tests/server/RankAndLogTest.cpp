#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

const char* const kRank = "/minigame/rankV2.php?ran=0.42";

// uid is Json rather than a string because the tests send it both as text and as integers of
// different signs and sizes.
Json rankSet(const std::string& gid, const Json& uid, const std::string& nick, double score) {
    return {{"info", {{"gid", gid}, {"flag", "set"}}}, {"value", {{"uid", uid}, {"nick", nick}, {"score", score}}}};
}

// Uploads one score and returns the rank the server answered. The status check is an EXPECT
// because gtest's ASSERT macros only work in functions returning void; an answer without a rank
// makes get<int>() throw, which also fails the test.
int uploadRank(HttpClient& http, const ServerProcess& server, const Json& record) {
    HttpResponse r = postObject(http, server.url(kRank), record);
    EXPECT_EQ(r.status, 200) << r.error << r.body;
    return parsed(r)["result"]["rank_info"]["rank"].get<int>();
}

}  // namespace

TEST(Rank, UploadRanksByBestScoreWithinItsGameAndListShowsTheOrder) {
    ServerProcess server;
    HttpClient http;
    struct Step {
        std::string gid;
        Json uid;
        std::string nick;
        double score;
        int rank;
    } steps[] = {
        {"M0087", "dev-a", "Apple", 100, 1},
        {"M0087", "dev-b", "Banana", 300, 1},
        {"M0087", "dev-c", "Cherry", 200, 2},
        {"M0087", "dev-a", "Apple2", 50, 3},        // a worse score keeps the best one, takes the new nick
        {"M0091", "dev-z", "Other game", 1000, 1},  // another game's table
        {"M0087", "dev-d", "Date", 200, 2},         // ties share a rank
        {"M0087", "dev-d", "Date", 250, 2},         // a better score moves up, and out of the tie below
        {"M0087", "x'); DROP TABLE ranks;--", "포미", 10, 5},
    };
    for (const Step& s : steps)
        EXPECT_EQ(uploadRank(http, server, rankSet(s.gid, s.uid, s.nick, s.score)), s.rank) << s.nick;

    // The game's shared record still carries the upload's nick; uid and score are 0.
    Json list = {{"info", {{"gid", "M0087"}, {"flag", "list"}}},
                 {"value", {{"uid", 0}, {"nick", "포미"}, {"score", 0}, {"adid", "x"}}}};
    HttpResponse r = postObject(http, server.url(kRank), list);
    ASSERT_EQ(r.status, 200) << r.body;
    Json expected = Json::array({
        {{"rank", 1}, {"nick", "Banana"}, {"score", 300.0}},
        {{"rank", 2}, {"nick", "Date"}, {"score", 250.0}},
        {{"rank", 3}, {"nick", "Cherry"}, {"score", 200.0}},
        {{"rank", 4}, {"nick", "Apple2"}, {"score", 100.0}},
        {{"rank", 5}, {"nick", "포미"}, {"score", 10.0}},
    });
    EXPECT_EQ(parsed(r)["result"]["rank_info"], expected);
    EXPECT_EQ(queryRows(server.db(), "SELECT count(*) FROM ranks")[0][0], "6");
}

TEST(Rank, EmptyUidFallsBackToTheNickAndListStopsAtFifty) {
    ServerProcess server;
    HttpClient http;
    uploadRank(http, server, rankSet("M0087", "", "NoDevice", 5));
    EXPECT_EQ(queryRows(server.db(), "SELECT uid FROM ranks WHERE nick = 'NoDevice'"),
              (std::vector<std::vector<std::string>>{{"NoDevice"}}));
    // 46 distinct scores above nine equal ones: the list ends inside the tie, at the tie's shared rank.
    for (int i = 0; i < 55; ++i)
        uploadRank(http, server, rankSet("M0087", "u" + std::to_string(i), "n", std::max(1000 + i, 1008)));
    Json list = {{"info", {{"gid", "M0087"}, {"flag", "list"}}}, {"value", {{"uid", 0}, {"score", 0}}}};
    Json rows = parsed(postObject(http, server.url(kRank), list))["result"]["rank_info"];
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front()["score"], 1054.0);
    EXPECT_EQ(rows[45]["rank"], 46);
    EXPECT_EQ(rows.back()["rank"], 47);
}

TEST(Rank, IntegerUidsKeepAllTheirDigits) {
    // Read as long long, the largest unsigned uid became "-1" and took over that player's rank.
    ServerProcess server;
    HttpClient http;
    // This is 2^64 - 1, which fits only an unsigned 64-bit integer; the next upload sends the real
    // -1.
    uploadRank(http, server, rankSet("M0087", Json(std::uint64_t(18446744073709551615ull)), "Big", 7));
    uploadRank(http, server, rankSet("M0087", -1, "Minus", 9));
    // Two rows mean neither player replaced the other. Ordering by nick puts Big before Minus.
    EXPECT_EQ(queryRows(server.db(), "SELECT uid FROM ranks ORDER BY nick"),
              (std::vector<std::vector<std::string>>{{"18446744073709551615"}, {"-1"}}));
}

TEST(AdLog, StoresEveryMemberOfEachFlag) {
    ServerProcess server;
    HttpClient http;
    // The uids hold what a row of text must escape on its way to the database.
    struct Case {
        const char* flag;
        int type, code;
        const char* uid;
    } cases[] = {{"adoru_view", 1, 1, "dev-1"},
                 {"install_click", 1, 7, "dev-1"},
                 {"run_reward", 2, 2, "tab\there\nline\r\\N back\\slash \"q\" \\u0041"},
                 {"install_reward", 1, 1, "ポミ ü"}};
    for (const auto& c : cases) {
        Json record = {{"info",
                        {{"flag", c.flag},
                         {"uid", c.uid},
                         {"appid", "air.com.oru.PomiKitchen"},
                         {"adid", "ad-9"},
                         {"gcode", "M0087"},
                         {"reward_type", c.type},
                         {"reward_code", c.code},
                         {"reward_app", "air.com.oru.PomiBakery"}}}};
        HttpResponse r = postObject(http, server.url("/minigame/adoru_action.php?ran=0.5"), record);
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(parsed(r)["result"], "ok");
    }
    auto rows = queryRows(server.db(), "SELECT flag, uid, appid, adid, gcode, reward_type, reward_code, reward_app, " +
                                           infoMember("reward_app") + " FROM ad_logs ORDER BY id");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"install_click", "dev-1", "air.com.oru.PomiKitchen", "ad-9", "M0087",
                                                 "1", "7", "air.com.oru.PomiBakery", "air.com.oru.PomiBakery"}));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], cases[i].flag);
        EXPECT_EQ(rows[i][1], cases[i].uid) << "the column";
        EXPECT_EQ(queryRows(server.db(),
                            "SELECT " + infoMember("uid") + " FROM ad_logs WHERE flag = '" + cases[i].flag + "'")[0][0],
                  cases[i].uid)
            << "the whole record";
    }
    if (!TestDatabase::postgres()) {
        EXPECT_EQ(queryRows(server.db(), "PRAGMA journal_mode")[0][0], "wal");
    }
}

TEST(HouseIconLog, StoresGameTypeAndOptionalCode) {
    ServerProcess server;
    HttpClient http;
    // Only the second query carries a code; the other two must store NULL, which queryRows shows
    // as "<null>", and not an empty text.
    for (const char* query : {"gid=M0091&c_type=banner&ran=0.77", "gid=M0093&c_type=icon&code=M0093&ran=0.1",
                              "gid=M0095&c_type=alert&ran=0.3"}) {
        HttpResponse r = getUrl(http, server.url(std::string("/minigame/house_icon_log.php?") + query));
        ASSERT_EQ(r.status, 200) << query << r.body;
    }
    EXPECT_EQ(queryRows(server.db(), "SELECT gid, c_type, code FROM house_icon_logs ORDER BY id"),
              (std::vector<std::vector<std::string>>{
                  {"M0091", "banner", "<null>"}, {"M0093", "icon", "M0093"}, {"M0095", "alert", "<null>"}}));
}

TEST(Server, ConcurrentClientsAreAllAnswered) {
    ServerProcess server;
    std::vector<std::thread> clients;
    std::atomic<int> ok{0};
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([&, c] {
            HttpClient http;
            for (int i = 0; i < 25; ++i) {
                Json set = rankSet("M0087", "c" + std::to_string(c) + "-" + std::to_string(i), "n", i);
                ok += postObject(http, server.url(kRank), set).status == 200;
                Json verchk = {{"info", {{"gid", "M0087"}, {"flag", "verchk"}}}, {"value", Json::object()}};
                ok += postObject(http, server.url("/minigame/game_action6.php"), verchk).status == 200;
                // Logs of both kinds at once: a batch may hold both.
                Json ad = {{"info",
                            {{"flag", "adoru_view"},
                             {"uid", "c" + std::to_string(c)},
                             {"appid", "a"},
                             {"adid", "b"},
                             {"gcode", "M0087"},
                             {"reward_type", 1},
                             {"reward_code", 1},
                             {"reward_app", "c"}}}};
                ok += postObject(http, server.url("/minigame/adoru_action.php"), ad).status == 200;
                ok += getUrl(http, server.url("/minigame/house_icon_log.php?gid=M0091&c_type=banner")).status == 200;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(ok, 400);
    EXPECT_EQ(queryRows(server.db(), "SELECT count(*) FROM ranks")[0][0], "100");
    EXPECT_EQ(queryRows(server.db(), "SELECT count(*) FROM ad_logs")[0][0], "100");
    EXPECT_EQ(queryRows(server.db(), "SELECT count(*) FROM house_icon_logs")[0][0], "100");
}
