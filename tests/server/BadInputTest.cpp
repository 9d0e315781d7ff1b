#include <regex>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

// Encodes the JSON as the one form field the valid requests use, so a case built with this is
// refused for its JSON and not for its encoding.
std::string form(const std::string& json) { return "myObject=" + HttpClient::urlEncode(json); }

}  // namespace

TEST(BadInput, EachGetsA4xxJsonErrorAndTheServerGoesOn) {
    ServerProcess server;
    ASSERT_FALSE(server.base().empty());
    HttpClient http;
    const std::string ver = "/minigame/game_action6.php?ran=0.2";
    const std::string rank = "/minigame/rankV2.php";
    const std::string ad = "/minigame/adoru_action.php";
    const std::string adInfo = R"("uid":"d","appid":"a","adid":"x","gcode":"M0087","reward_app":"p","reward_code":1)";
    struct Case {
        const char* what;
        std::string method, path, body;
        int status;
    } cases[] = {
        {"no body", "POST", ver, "", 400},
        {"other field only", "POST", ver, "data=1", 400},
        {"not JSON", "POST", ver, form("{info:"), 400},
        {"bad escape", "POST", ver, "myObject=%ZZ%7B", 400},
        {"JSON array", "POST", ver, form("[1,2]"), 400},
        {"no info", "POST", ver, form(R"({"value":{}})"), 400},
        {"info not object", "POST", ver, form(R"({"info":"verchk"})"), 400},
        {"flag a number", "POST", ver, form(R"({"info":{"gid":"M0087","flag":3}})"), 400},
        {"gid missing", "POST", ver, form(R"({"info":{"flag":"verchk"}})"), 400},
        {"value not object", "POST", ver, form(R"({"info":{"gid":"M0087","flag":"verchk"},"value":[]})"), 400},
        {"unknown version flag", "POST", ver, form(R"({"info":{"gid":"M0087","flag":"hello"}})"), 400},
        {"unknown rank flag", "POST", rank, form(R"({"info":{"gid":"M0087","flag":"delete"},"value":{}})"), 400},
        {"score as text", "POST", rank,
         form(R"({"info":{"gid":"M0087","flag":"set"},"value":{"uid":"u","nick":"n","score":"12"}})"), 400},
        {"nick missing", "POST", rank, form(R"({"info":{"gid":"M0087","flag":"set"},"value":{"uid":"u","score":1}})"),
         400},
        {"uid an object", "POST", rank,
         form(R"({"info":{"gid":"M0087","flag":"set"},"value":{"uid":{},"nick":"n","score":1}})"), 400},
        {"reward type as text", "POST", ad, form(R"({"info":{"flag":"adoru_view","reward_type":"1",)" + adInfo + "}}"),
         400},
        {"reward type past 64 bits", "POST", ad,
         form(R"({"info":{"flag":"adoru_view","reward_type":18446744073709551615,)" + adInfo + "}}"), 400},
        {"unknown ad flag", "POST", ad, form(R"({"info":{"flag":"steal","reward_type":1,)" + adInfo + "}}"), 400},
        // Unencoded so it fits the size limit; nesting this deep once overflowed the stack when logged.
        {"ad record nested 32000 deep", "POST", ad,
         "myObject=" + std::string(R"({"info":{"flag":"adoru_view","reward_type":1,)") + adInfo + R"(,"x":)" +
             std::string(32000, '[') + std::string(32000, ']') + "}}",
         400},
        {"body over 64 KiB", "POST", ver,
         form(R"({"info":{"gid":"M0087","flag":"verchk","pad":")" + std::string(70 * 1024, 'x') + "\"}}"), 413},
        {"icon log without gid", "GET", "/minigame/house_icon_log.php?c_type=icon&ran=0.1", "", 400},
        {"icon log unknown type", "GET", "/minigame/house_icon_log.php?gid=M0091&c_type=popup", "", 400},
        {"GET on a POST path", "GET", ver, "", 404},
        {"unknown path", "POST", "/minigame/nothing.php", form("{}"), 404},
    };
    for (const Case& c : cases) {
        HttpResponse r =
            c.method == "GET" ? getUrl(http, server.url(c.path)) : postRaw(http, server.url(c.path), c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.error << r.body;
        Json answer = parsed(r);
        EXPECT_TRUE(answer.is_object() && answer["error"].is_string() && !answer["error"].get<std::string>().empty())
            << c.what << ": " << r.body;
    }
    ASSERT_TRUE(server.alive());
    Json verchk = {{"info", {{"gid", "M0087"}, {"flag", "verchk"}}}, {"value", Json::object()}};
    EXPECT_EQ(postObject(http, server.url(ver), verchk).status, 200);
    // Just under the limit is still fine (a library default once cut form bodies at 8 KiB).
    verchk["info"]["pad"] = std::string(60 * 1024, 'x');
    EXPECT_EQ(postObject(http, server.url(ver), verchk).status, 200);
    EXPECT_TRUE(queryRows(server.db(), "SELECT * FROM ranks").empty());

    // One log line per request: method, path, status, milliseconds (written just after each answer).
    auto countLines = [&] {
        std::ifstream err(server.dir() / "stderr.log");
        std::string line;
        int n = 0;
        while (std::getline(err, line))
            if (std::regex_match(line, std::regex(R"((GET|POST) /\S* [0-9]{3} [0-9.]+ms)"))) ++n;
        return n;
    };
    int requestLines = countLines();
    for (int i = 0; i < 100 && requestLines < static_cast<int>(std::size(cases)) + 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        requestLines = countLines();
    }
    EXPECT_EQ(requestLines, static_cast<int>(std::size(cases)) + 2);
}
