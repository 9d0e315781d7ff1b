#include <thread>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::string kConfig = std::string(POMI_SOURCE_DIR) + "/server/config/default.json";
const char* const kRank = "/minigame/rankV2.php?ran=0.3";
const char* const kAd = "/minigame/adoru_action.php?ran=0.3";

Json rankSet(const std::string& uid, double score) {
    return {{"info", {{"gid", "M0087"}, {"flag", "set"}}}, {"value", {{"uid", uid}, {"nick", uid}, {"score", score}}}};
}
Json adView(const std::string& uid) {
    return {{"info",
             {{"flag", "adoru_view"},
              {"uid", uid},
              {"appid", "a"},
              {"adid", "x"},
              {"gcode", "M0087"},
              {"reward_type", 1},
              {"reward_code", 1},
              {"reward_app", "p"}}}};
}
Json verchk() { return {{"info", {{"gid", "M0087"}, {"flag", "verchk"}}}, {"value", Json::object()}}; }

// The temp folder and database a server started by hand uses, removed with it.
struct Place {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pomi-store-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    Place() { std::filesystem::create_directories(dir); }
    ~Place() { std::filesystem::remove_all(dir); }
};

void expectServiceUnavailable(const HttpResponse& r, const char* what) {
    EXPECT_EQ(r.status, 503) << what << ": " << r.error << r.body;
    EXPECT_TRUE(parsed(r).is_object() && parsed(r)["error"].is_string()) << what << ": " << r.body;
}

}  // namespace

TEST(Schema, ServersStartingTogetherOnANewDatabaseMigrateItOnce) {
    Place place;
    TestDatabase database(place.dir);
    std::vector<std::unique_ptr<ServerProcess>> servers(3);
    std::vector<std::thread> starts;
    for (auto& s : servers)
        starts.emplace_back(
            [&] { s = std::make_unique<ServerProcess>(ServerProcess::standard(kConfig, database.db())); });
    for (auto& t : starts) t.join();
    HttpClient http;
    int n = 0;
    for (auto& s : servers) {
        ASSERT_FALSE(s->base().empty()) << s->diagnostics();
        EXPECT_EQ(postObject(http, s->url(kRank), rankSet("u" + std::to_string(n), n)).status, 200) << s->diagnostics();
        ++n;
    }
    Rows versions = queryRows(database.db(), "SELECT version FROM schema_version ORDER BY version");
    ASSERT_FALSE(versions.empty());
    for (size_t i = 0; i < versions.size(); ++i) EXPECT_EQ(versions[i][0], std::to_string(i + 1));
    EXPECT_EQ(queryRows(database.db(), "SELECT count(*) FROM ranks")[0][0], "3");
}

TEST(Schema, ADatabaseFromANewerServerIsRefused) {
    Place place;
    TestDatabase database(place.dir);
    {
        ServerProcess first(ServerProcess::standard(kConfig, database.db()));
        ASSERT_FALSE(first.base().empty());
    }
    if (TestDatabase::postgres()) {
        PGconn* c = PQconnectdb(database.db().c_str());
        PQclear(PQexec(c, "INSERT INTO schema_version VALUES (999)"));
        PQfinish(c);
    } else {
        sqlite3* h = nullptr;
        sqlite3_open(database.db().c_str(), &h);
        sqlite3_exec(h, "INSERT INTO schema_version VALUES (999)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    ServerProcess second(ServerProcess::standard(kConfig, database.db()));
    EXPECT_TRUE(second.base().empty());
    EXPECT_EQ(second.exitStatus(), 1);
    EXPECT_NE(second.diagnostics().find("schema version 999, newer than this server's"), std::string::npos)
        << second.diagnostics();
}

TEST(Schema, AnSqliteFileFromBeforeSchemaVersionsKeepsItsRowsAndIsBroughtUpToDate) {
    if (TestDatabase::postgres()) GTEST_SKIP() << "an SQLite file's history; run in the SQLite pass";
    Place place;
    const std::string db = (place.dir / "old.sqlite").string();
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    sqlite3_exec(h,
                 "CREATE TABLE ranks (gid TEXT NOT NULL, uid TEXT NOT NULL, nick TEXT NOT NULL, score REAL NOT NULL,"
                 " updated INTEGER NOT NULL DEFAULT (strftime('%s','now')), PRIMARY KEY (gid, uid));"
                 "CREATE INDEX ranks_by_score ON ranks (gid, score DESC);"
                 "INSERT INTO ranks (gid, uid, nick, score) VALUES ('M0087', 'old', 'Old', 50);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ServerProcess server(ServerProcess::standard(kConfig, db));
    ASSERT_FALSE(server.base().empty()) << server.diagnostics();
    HttpClient http;
    HttpResponse r = postObject(http, server.url(kRank), rankSet("new", 40));
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(parsed(r)["result"]["rank_info"]["rank"], 2) << "below the row kept from before";
    EXPECT_EQ(postObject(http, server.url(kAd), adView("d")).status, 200) << "a table the old file lacked";
    EXPECT_EQ(queryRows(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ranks_%'"),
              (Rows{{"ranks_top"}}));
    EXPECT_EQ(queryRows(db, "SELECT max(version) FROM schema_version")[0][0], "3");
}

// The database stops taking connections and drops the ones it has, as when it restarts or fails over.
TEST(Postgres, ADatabaseThatGoesAwayIsAnswered503AndUsedAgainWhenBack) {
    if (!TestDatabase::postgres()) GTEST_SKIP() << "needs PostgreSQL; run in the PostgreSQL pass";
    ServerProcess server;
    ASSERT_FALSE(server.base().empty()) << server.diagnostics();
    HttpClient http;
    ASSERT_EQ(postObject(http, server.url(kRank), rankSet("before", 1)).status, 200);
    const std::string name = server.db().substr(std::string("postgresql:///").size(), server.db().find('?') - 14);
    std::string error;
    ASSERT_TRUE(TestDatabase::admin("ALTER DATABASE " + name + " ALLOW_CONNECTIONS false", &error)) << error;
    ASSERT_TRUE(TestDatabase::admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + name +
                                        "' AND pid <> pg_backend_pid()",
                                    &error))
        << error;
    expectServiceUnavailable(postObject(http, server.url(kRank), rankSet("while-down", 2)), "rank upload");
    expectServiceUnavailable(postObject(http, server.url(kAd), adView("while-down")), "ad log");
    expectServiceUnavailable(getUrl(http, server.url("/minigame/house_icon_log.php?gid=M0091&c_type=icon")),
                             "icon log");
    EXPECT_EQ(postObject(http, server.url("/minigame/game_action6.php"), verchk()).status, 200) << "needs no database";

    ASSERT_TRUE(TestDatabase::admin("ALTER DATABASE " + name + " ALLOW_CONNECTIONS true", &error)) << error;
    HttpResponse r;
    for (int i = 0; i < 50 && (r = postObject(http, server.url(kAd), adView("after"))).status != 200; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(r.status, 200) << r.body << server.diagnostics();
    EXPECT_EQ(postObject(http, server.url(kRank), rankSet("after", 3)).status, 200);
    EXPECT_TRUE(server.alive());
    EXPECT_EQ(queryRows(server.db(), "SELECT uid FROM ranks ORDER BY score"), (Rows{{"before"}, {"after"}}));
    EXPECT_EQ(queryRows(server.db(), "SELECT uid FROM ad_logs"), (Rows{{"after"}}));
}

TEST(Postgres, NoDatabaseAtStartStillServesVersionChecksAndNeverLogsThePassword) {
    if (!TestDatabase::postgres()) GTEST_SKIP() << "needs PostgreSQL; run in the PostgreSQL pass";
    Place place;
    // A socket folder where no database listens.
    const std::string uri = "postgresql://pomi:sekrit-pw@/nowhere?host=" + place.dir.string();
    ServerProcess server(ServerProcess::standard(kConfig, uri));
    ASSERT_FALSE(server.base().empty()) << server.diagnostics();
    HttpClient http;
    expectServiceUnavailable(postObject(http, server.url(kRank), rankSet("u", 1)), "rank upload");
    Json list = {{"info", {{"gid", "M0087"}, {"flag", "list"}}}, {"value", Json::object()}};
    expectServiceUnavailable(postObject(http, server.url(kRank), list), "rank list");
    EXPECT_EQ(postObject(http, server.url("/minigame/game_action6.php"), verchk()).status, 200);
    const std::string log = server.diagnostics();
    EXPECT_NE(log.find("unavailable for now"), std::string::npos) << log;
    EXPECT_NE(log.find("user=pomi dbname=nowhere"), std::string::npos) << log;
    EXPECT_EQ(log.find("sekrit"), std::string::npos) << log;

    // A URI libpq cannot read is refused without repeating it.
    ServerProcess bad(ServerProcess::standard(kConfig, "postgresql://pomi:sekrit-pw@host:port%zz/db"));
    EXPECT_EQ(bad.exitStatus(), 1);
    EXPECT_EQ(bad.diagnostics().find("sekrit"), std::string::npos) << bad.diagnostics();
    EXPECT_NE(bad.diagnostics().find("cannot read the PostgreSQL URI"), std::string::npos) << bad.diagnostics();
}
