// Every request handler of the publisher server, without sockets: the input is up to four requests split at
// NUL bytes, each a route byte then its body (POST) or query text (the GET log). A fresh in-memory store
// per input keeps runs independent. Every answer must be JSON with a status the handler chose on purpose.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FormBody.h"
#include "PublisherServer.h"
#include "SqliteStore.h"

namespace {

const char* const kPaths[][2] = {
    {"POST", "/minigame/game_action6.php"},  {"POST", "/minigame/game_action_ios1.php"},
    {"POST", "/minigame/rankV2.php"},        {"POST", "/minigame/adoru_action.php"},
    {"GET", "/minigame/house_icon_log.php"},
};

const server::ServerConfig& config() {
    static const server::ServerConfig c = server::ServerConfig::fromJson(
        nlohmann::json::parse(R"({"result": {"version": "1.2", "housead_list": [], "banner_pos": "B"}})"));
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    server::SqliteStore store(":memory:");
    server::ServerOptions options;
    options.logLine = [](const std::string&) {};
    server::PublisherServer publisher(config(), store, options);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n < 4 && !rest.empty(); ++n) {
        std::size_t end = rest.find('\0');
        std::string_view one = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (one.empty()) continue;
        const auto& [method, path] = kPaths[std::uint8_t(one[0]) % 5];
        httplib::Request req;
        req.method = method;
        req.path = path;
        std::string body(one.substr(1));
        if (req.method == "GET") {
            for (auto& [name, value] : server::parseForm(body)) req.params.emplace(name, value);
            body.clear();
        }
        httplib::Response res;
        if (!publisher.answer(req, body, res)) std::abort();
        const int status = res.status == -1 ? 200 : res.status;  // httplib fills in 200 when sending
        if (status != 200 && status != 400) std::abort();
        if (nlohmann::json::parse(res.body, nullptr, false).is_discarded()) std::abort();
    }
    return 0;
}
