/*
 * Starts servers through ServerProcess with shipped, custom and faulty configs, then checks what
 * they print and what they answer over HTTP. The config tests share one path: pick or write a JSON
 * file, start a server on it, post the version-check record, and compare the answer's `result`
 * with the JSON that went in. The start-up test also follows a posted score into the database
 * file. The shipped config is checked twice, once for its form without a server and once by
 * fetching the pictures it names. Temporary names carry the process id, so test processes running
 * side by side keep to their own files.
 */
#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

const std::string kConfig = std::string(POMI_SOURCE_DIR) + "/server/config/default.json";

// Builds a fresh record on each call, so a test can add members to its own without touching the
// others. The nested pairs become JSON objects because each inner list is a text followed by a
// value.
Json verchkRecord() {
    return {{"info", {{"gid", "M0087"}, {"flag", "verchk"}, {"pub", "ORU"}}}, {"value", {{"adid", "test_adid"}}}};
}

struct PngSize {
    int width = 0, height = 0;
};

// Width and height from the IHDR chunk; 0 × 0 when the bytes are not a PNG.
PngSize pngSize(const std::string& b) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are the signature (0 to 7), the chunk length (8 to 11), the type (12 to 15),
    // the width (16 to 19) and the height (20 to 23). The length test comes first because the
    // reads below do not check bounds.
    if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) return {};
    auto be32 = [&](size_t at) {
        // The casts matter where char is signed: a byte such as 0xE0 would widen to a negative
        // number and spoil the other bits. The width bytes 00 01 E0 after a leading 00 give 256 +
        // 224 = 480.
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace

TEST(VersionCheck, AnswersTheConfiguredResultOnBothPaths) {
    ServerProcess server;
    // regex_match takes the whole line, so extra text before or after the address fails too. The
    // port is left open, and the test stops here because the requests need the address.
    ASSERT_TRUE(std::regex_match(server.firstLine(), std::regex(R"(listening on http://127\.0\.0\.1:[0-9]+)")))
        << server.firstLine();
    HttpClient http;
    // The server was given no config path, so this also holds its default to the file in the
    // source tree.
    Json expected = readJsonFile(kConfig)["result"];
    for (const char* path : {"/minigame/game_action6.php", "/minigame/game_action_ios1.php"}) {
        HttpResponse r = postObject(http, server.url(std::string(path) + "?ran=0.6180339887"), verchkRecord());
        ASSERT_EQ(r.status, 200) << path << " " << r.error << r.body;
        EXPECT_EQ(parsed(r)["result"], expected) << path;
    }
}

TEST(VersionCheck, PassesAnyConfigResultThroughUnchanged) {
    auto path = std::filesystem::temp_directory_path() / ("pomi-config-" + std::to_string(::getpid()) + ".json");
    // The nested list mixes a number, a text and a null, and `custom` is a member made up here, so
    // an answer rebuilt from known members would differ.
    Json result = {{"version", "1.3"}, {"housead_time", 7}, {"custom", {{"nested", {1, "two", nullptr}}}}};
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // server opens it.
    std::ofstream(path) << Json{{"result", result}}.dump();
    ServerProcess server(path.string());
    // With the file gone before the request, the answer has to come from what was read at start.
    std::filesystem::remove(path);
    ASSERT_FALSE(server.base().empty());
    HttpClient http;
    // Earlier requests' members ride along on the shared record; the server must not mind.
    Json record = verchkRecord();
    record["info"]["nick"] = "Pomi";
    record["value"]["uid"] = 0;
    HttpResponse r = postObject(http, server.url("/minigame/game_action6.php?ran=0.1"), record);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(parsed(r)["result"], result);
    // Json equality already tells "1.3" from 1.3; this line names the reason when that is what
    // broke.
    EXPECT_TRUE(parsed(r)["result"]["version"].is_string()) << "a text version stays text";
}

TEST(VersionCheck, RefusesToStartWithABrokenConfig) {
    struct Case {
        const char* text;  ///< null: no file at all
        const char* complaint;
    } cases[] = {
        {nullptr, "cannot read config file"},
        {"{ not json", "not valid JSON"},
        {R"({"version": "1.2"})", "result"},
        {R"({"result": "1.2"})", "result"},
        {R"({"result": {"version": "1.2", "housead_list": 3}})", "housead_list must be a list"},
        {R"({"result": {"version": "1.2", "install_applist": {"package_name": "x"}}})",
         "install_applist must be a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        auto path =
            std::filesystem::temp_directory_path() / ("pomi-bad-config-" + std::to_string(::getpid()) + ".json");
        // A null text writes nothing but the path is still passed on, which makes the "no file"
        // case. The remove below does not mind a missing file.
        if (c.text) std::ofstream(path) << c.text;
        ServerProcess server(path.string());
        std::filesystem::remove(path);
        // An empty base means no listening address was obtained; the exit status then tells a
        // refusal from a crash.
        EXPECT_TRUE(server.base().empty());
        EXPECT_EQ(server.exitStatus(), 2);
        std::string diagnostics = server.diagnostics();
        EXPECT_NE(diagnostics.find("refusing to start"), std::string::npos) << diagnostics;
        EXPECT_NE(diagnostics.find(c.complaint), std::string::npos) << diagnostics;
    }
}

// A single value the game cannot read is a slip the game gets past; refusing to start would lock every
// player out instead.
TEST(VersionCheck, StartsWithSingleValuesTheGameReadsOtherwiseAndSaysHow) {
    // `result` holds only the inner value; the loop wraps it in the outer object before writing
    // it.
    struct Case {
        const char* result;
        const char* warning;
    } cases[] = {
        {R"({"version": "new"})", "result.version \"new\" does not read as a version"},
        {R"({"version": true})", "result.version true does not read as a version"},
        {R"({"housead_time": 10})", "result lacks \"version\""},
        {R"({"version": "1.2.1"})", "result.version \"1.2.1\" reads as 1.2 in the game"},
        {R"({"version": 1.2, "housead_time": ""})", "result.housead_time \"\" is not a number: the game reads it as 0"},
        {R"({"version": 1.2, "housealert_prob": "often"})", "result.housealert_prob \"often\" is not a number"},
        {R"({"version": 1.2, "ios_url": 5})", "result.ios_url 5 is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        auto path =
            std::filesystem::temp_directory_path() / ("pomi-slip-config-" + std::to_string(::getpid()) + ".json");
        Json result = Json::parse(c.result);
        std::ofstream(path) << Json{{"result", result}}.dump();
        ServerProcess server(path.string());
        std::filesystem::remove(path);
        ASSERT_FALSE(server.base().empty()) << server.diagnostics();
        HttpClient http;
        HttpResponse r = postObject(http, server.url("/minigame/game_action6.php?ran=0.2"), verchkRecord());
        ASSERT_EQ(r.status, 200) << r.body;
        // The warning changes nothing in the answer: "1.2.1" is reported as read as 1.2, yet still
        // goes out as "1.2.1".
        EXPECT_EQ(parsed(r)["result"], result) << "answered as written";
        EXPECT_NE(server.diagnostics().find(c.warning), std::string::npos) << server.diagnostics();
    }
}

TEST(ServerStart, RunsOnWhatItShipsWithTheDatabaseInTheDataFolder) {
    ServerProcess probe(ServerProcess::Launch{{"--version"}, {}});
    EXPECT_TRUE(std::regex_match(probe.firstLine(), std::regex(R"(pomi-server [0-9]+\.[0-9]+.*)")))
        << probe.firstLine();
    EXPECT_EQ(probe.exitStatus(), 0);

    // With XDG_DATA_HOME, and without it under HOME/.local/share; the folder is made when missing.
    struct Case {
        // An empty text sets the variable to nothing, which must count as unset: the second and
        // third cases expect the same folder.
        const char* xdg;  ///< relative to the test's folder; null unsets it
        const char* dbUnder;
    } cases[] = {{"data", "data"}, {nullptr, "home/.local/share"}, {"", "home/.local/share"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dbUnder);
        // The address difference is the case's index (0, 1, 2), so no case finds a database left
        // by another.
        auto home = std::filesystem::temp_directory_path() /
                    ("pomi-server-home-" + std::to_string(::getpid()) + "-" + std::to_string(&c - cases));
        std::filesystem::remove_all(home);
        // Only the home folder is made; `data` and `.local/share` stay missing so that the server
        // has to create them.
        std::filesystem::create_directories(home / "home");
        std::optional<std::string> xdg;
        if (c.xdg) xdg = *c.xdg ? (home / c.xdg).string() : std::string();
        ServerProcess server(
            ServerProcess::Launch{{"--port", "0"}, {{"XDG_DATA_HOME", xdg}, {"HOME", (home / "home").string()}}});
        ASSERT_FALSE(server.base().empty()) << server.diagnostics();

        HttpClient http;
        HttpResponse r = postObject(http, server.url("/minigame/game_action6.php?ran=0.3"), verchkRecord());
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(parsed(r)["result"], readJsonFile(kConfig)["result"]) << "the shipped answer";
        Json rank = {{"info", {{"gid", "M0087"}, {"flag", "set"}}},
                     {"value", {{"uid", "u1"}, {"nick", "pomi"}, {"score", 5}}}};
        ASSERT_EQ(postObject(http, server.url("/minigame/rankV2.php?ran=0.4"), rank).status, 200);
        const auto db = home / c.dbUnder / "pomi-server" / "server.sqlite";
        // queryRows opens the file read-only and gives no rows when that fails, so one row proves
        // both the place and the write. A plain path goes to SQLite even when other tests use
        // PostgreSQL.
        EXPECT_EQ(queryRows(db.string(), "SELECT nick FROM ranks").size(), 1u) << db;
        EXPECT_EQ(getUrl(http, server.url("/upload/exit/icon_bakery.png")).status, 200) << "the built pictures";
        std::filesystem::remove_all(home);
    }
}

TEST(ShippedConfig, CarriesEveryMemberTheGameReadsInItsForm) {
    Json r = readJsonFile(kConfig)["result"];
    EXPECT_EQ(r["version"], "1.2") << "the game's own version, so it goes on";
    for (const char* text : {"ios_url", "more_url", "housead_path", "banner_pos", "normal_adfree", "install_click"})
        EXPECT_TRUE(r[text].is_string()) << text;
    // These numbers are kept as text: get throws on a JSON number, and stod on text that does not
    // begin with one.
    for (const char* number :
         {"housead_time", "housealert_prob", "full_banner_prob", "admob_full_score", "tnk_full_score"})
        EXPECT_NO_THROW(std::stod(r[number].get<std::string>())) << number;
    auto hasKeys = [](const Json& rows, std::initializer_list<const char*> keys) {
        // An empty list would pass the loop unchecked, so it fails here. Below, `contains` must
        // come before the lookup, as a const Json may not be indexed by a missing key.
        if (!rows.is_array() || rows.empty()) return false;
        for (const Json& row : rows)
            for (const char* k : keys)
                if (!row.contains(k) || !row[k].is_string()) return false;
        return true;
    };
    EXPECT_TRUE(hasKeys(r["housead_list"], {"code", "url", "img", "title", "title_e", "score"}));
    EXPECT_TRUE(hasKeys(r["admob_exit_house"], {"thumbnail", "code", "url"}));
    EXPECT_TRUE(
        hasKeys(r["install_applist"], {"package_name", "install_reward", "run_reward", "enActiveYN", "img_portrait",
                                       "img_portrait_en", "img_run_portrait", "img_run_portrait_en"}));
    EXPECT_TRUE(r["install_rewardlist"].is_array());
    bool promotesAnother = false;
    // One row with a code other than the game's own gid is enough.
    for (const Json& row : r["housead_list"]) promotesAnother |= row["code"] != "M0087";
    EXPECT_TRUE(promotesAnother);
}

TEST(ShippedConfig, EveryPictureItNamesIsServedAtItsDrawnSize) {
    ServerProcess server;
    ASSERT_FALSE(server.base().empty());
    Json r = readJsonFile(kConfig)["result"];
    struct Want {
        std::string path;
        PngSize size;
    };
    std::vector<Want> wants;
    // The folder and file name are joined without a separator, so `housead_path` has to bring its
    // own final slash.
    for (const Json& row : r["housead_list"])
        wants.push_back({r["housead_path"].get<std::string>() + row["img"].get<std::string>(), {480, 80}});
    for (const Json& row : r["admob_exit_house"]) wants.push_back({row["thumbnail"], {100, 100}});
    for (const Json& row : r["install_applist"])
        for (const char* k : {"img_portrait", "img_portrait_en", "img_run_portrait", "img_run_portrait_en"})
            if (!row[k].get<std::string>().empty())
                wants.push_back({"/upload/ad_oru/" + row[k].get<std::string>(), {420, 640}});
    HttpClient http;
    for (const Want& w : wants) {
        HttpResponse got = getUrl(http, server.url(w.path));
        ASSERT_EQ(got.status, 200) << w.path << " " << got.error;
        // A body that is not a PNG comes back as 0 × 0 and fails both size checks.
        PngSize size = pngSize(got.body);
        EXPECT_EQ(size.width, w.size.width) << w.path;
        EXPECT_EQ(size.height, w.size.height) << w.path;
    }
    // Dividing by 100 accepts any 4xx status, such as 400 or 404.
    EXPECT_EQ(getUrl(http, server.url("/upload/ad_oru/../../etc/passwd")).status / 100, 4);
}
