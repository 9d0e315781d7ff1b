#include <gtest/gtest.h>

#include <regex>

#include "ServerTestSupport.h"

namespace {

const std::string kConfig = std::string(POMI_SOURCE_DIR) + "/server/config/default.json";

Json verchkRecord() {
    return {{"info", {{"gid", "M0087"}, {"flag", "verchk"}, {"pub", "ORU"}}}, {"value", {{"adid", "test_adid"}}}};
}

struct PngSize {
    int width = 0, height = 0;
};

// Width and height from the IHDR chunk; 0 × 0 when the bytes are not a PNG.
PngSize pngSize(const std::string& b) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) return {};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace

TEST(VersionCheck, AnswersTheConfiguredResultOnBothPaths) {
    ServerProcess server;
    ASSERT_TRUE(std::regex_match(server.firstLine(), std::regex(R"(listening on http://127\.0\.0\.1:[0-9]+)")))
        << server.firstLine();
    HttpClient http;
    Json expected = readJsonFile(kConfig)["result"];
    for (const char* path : {"/minigame/game_action6.php", "/minigame/game_action_ios1.php"}) {
        HttpResponse r = postObject(http, server.url(std::string(path) + "?ran=0.6180339887"), verchkRecord());
        ASSERT_EQ(r.status, 200) << path << " " << r.error << r.body;
        EXPECT_EQ(parsed(r)["result"], expected) << path;
    }
}

TEST(VersionCheck, PassesAnyConfigResultThroughUnchanged) {
    auto path = std::filesystem::temp_directory_path() / ("pomi-config-" + std::to_string(::getpid()) + ".json");
    Json result = {{"version", "1.3"}, {"housead_time", 7}, {"custom", {{"nested", {1, "two", nullptr}}}}};
    std::ofstream(path) << Json{{"result", result}}.dump();
    ServerProcess server(path.string());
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
    EXPECT_TRUE(parsed(r)["result"]["version"].is_string()) << "a text version stays text";
}

TEST(VersionCheck, RefusesToStartWithABrokenConfig) {
    struct Case {
        const char* text;
        const char* complaint;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"version": "1.2"})", "result"},
        {R"({"result": {"version": "new"}})", "version"},
    };
    for (const auto& c : cases) {
        auto path = std::filesystem::temp_directory_path() / ("pomi-bad-config-" + std::to_string(::getpid()) + ".json");
        std::ofstream(path) << c.text;
        ServerProcess server(path.string());
        std::filesystem::remove(path);
        EXPECT_TRUE(server.base().empty()) << c.text;
        std::ifstream err(server.dir() / "stderr.log");
        std::string diagnostics((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(diagnostics.find(c.complaint), std::string::npos) << diagnostics;
    }
}

TEST(ShippedConfig, CarriesEveryMemberTheGameReadsInItsForm) {
    Json r = readJsonFile(kConfig)["result"];
    EXPECT_EQ(r["version"], "1.2") << "the game's own version, so it goes on";
    for (const char* text : {"ios_url", "more_url", "housead_path", "banner_pos", "normal_adfree", "install_click"})
        EXPECT_TRUE(r[text].is_string()) << text;
    for (const char* number : {"housead_time", "housealert_prob", "full_banner_prob", "admob_full_score",
                               "tnk_full_score"})
        EXPECT_NO_THROW(std::stod(r[number].get<std::string>())) << number;
    auto hasKeys = [](const Json& rows, std::initializer_list<const char*> keys) {
        if (!rows.is_array() || rows.empty()) return false;
        for (const Json& row : rows)
            for (const char* k : keys)
                if (!row.contains(k) || !row[k].is_string()) return false;
        return true;
    };
    EXPECT_TRUE(hasKeys(r["housead_list"], {"code", "url", "img", "title", "title_e", "score"}));
    EXPECT_TRUE(hasKeys(r["admob_exit_house"], {"thumbnail", "code", "url"}));
    EXPECT_TRUE(hasKeys(r["install_applist"], {"package_name", "install_reward", "run_reward", "enActiveYN",
                                               "img_portrait", "img_portrait_en", "img_run_portrait",
                                               "img_run_portrait_en"}));
    EXPECT_TRUE(r["install_rewardlist"].is_array());
    bool promotesAnother = false;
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
    for (const Json& row : r["housead_list"])
        wants.push_back({r["housead_path"].get<std::string>() + row["img"].get<std::string>(), {480, 80}});
    for (const Json& row : r["admob_exit_house"]) wants.push_back({row["thumbnail"], {100, 100}});
    for (const Json& row : r["install_applist"])
        for (const char* k : {"img_portrait", "img_portrait_en", "img_run_portrait", "img_run_portrait_en"})
            if (!row[k].get<std::string>().empty()) wants.push_back({"/upload/ad_oru/" + row[k].get<std::string>(), {420, 640}});
    HttpClient http;
    for (const Want& w : wants) {
        HttpResponse got = getUrl(http, server.url(w.path));
        ASSERT_EQ(got.status, 200) << w.path << " " << got.error;
        PngSize size = pngSize(got.body);
        EXPECT_EQ(size.width, w.size.width) << w.path;
        EXPECT_EQ(size.height, w.size.height) << w.path;
    }
    EXPECT_EQ(getUrl(http, server.url("/upload/ad_oru/../../etc/passwd")).status / 100, 4);
}
