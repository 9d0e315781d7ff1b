#include "PublisherServer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "FormBody.h"
#include "WebPage.h"
#include "game/JsonNesting.h"

namespace server {
namespace {

const char* const kJson = "application/json; charset=utf-8";

/// A request the server refuses: the status and the text of the JSON error.
struct BadRequest {
    int status;
    std::string message;
};

// Being noreturn, it may end a function that returns a value, as in idMember().
[[noreturn]] void refuse(const std::string& message, int status = 400) { throw BadRequest{status, message}; }

void answerError(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json{{"error", message}}.dump(), kJson);
}

const nlohmann::json& member(const nlohmann::json& object, const char* name, const char* where) {
    auto it = object.find(name);
    if (it == object.end()) refuse(std::string("missing member ") + where + "." + name);
    return *it;
}

std::string textMember(const nlohmann::json& object, const char* name, const char* where) {
    const nlohmann::json& v = member(object, name, where);
    if (!v.is_string()) refuse(std::string(where) + "." + name + " must be text");
    return v.get<std::string>();
}

// Identifiers may arrive as text or as a number (the rank list sends uid 0).
std::string idMember(const nlohmann::json& object, const char* name, const char* where) {
    const nlohmann::json& v = member(object, name, where);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();  // every digit, also of unsigned values past long long
    refuse(std::string(where) + "." + name + " must be text or an integer");
}

double numberMember(const nlohmann::json& object, const char* name, const char* where) {
    const nlohmann::json& v = member(object, name, where);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        refuse(std::string(where) + "." + name + " must be a number");
    return v.get<double>();
}

long long integerMember(const nlohmann::json& object, const char* name, const char* where) {
    const nlohmann::json& v = member(object, name, where);
    // The store keeps 64-bit signed integers: an unsigned value past that would wrap round to a negative one.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX))
        refuse(std::string(where) + "." + name + " must be an integer");
    return v.get<long long>();
}

// Compared with '>', so a text nested exactly 64 deep still passes.
constexpr size_t kMaxNesting = 64;

const nlohmann::json& objectMember(const nlohmann::json& object, const char* name) {
    const nlohmann::json& v = member(object, name, "myObject");
    if (!v.is_object()) refuse(std::string("myObject.") + name + " must be an object");
    return v;
}

}  // namespace

PublisherServer::PublisherServer(ServerConfig config, Store& store, ServerOptions options)
    : config_(std::move(config)), store_(store), options_(std::move(options)) {
    unsigned threads = options_.threads ? options_.threads : 1;
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_.set_payload_max_length(options_.maxBodyBytes);
    http_.set_keep_alive_max_count(1000);
    http_.set_tcp_nodelay(true);  // headers and body go out in two writes; without this Nagle adds ~40 ms
    http_.set_read_timeout(10);
    if (!options_.staticDir.empty()) {
        http_.set_mount_point("/", options_.staticDir);
    }
    if (!options_.pageDir.empty()) WebPage::mount(http_, options_.pageDir);
    routes();
}

void PublisherServer::post(const std::string& path, Handler handler) {
    http_.Post(path, [this, handler](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        bool read = reader([&](const char* data, size_t length) {
            if (body.size() + length > options_.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // httplib itself refuses a Content-Length over the limit (status 413) before reading.
        if (tooLarge || res.status == 413)
            answerError(res, 413, "request body too large");
        else if (!read)
            answerError(res, 400, "cannot read the request body");
        else
            guarded(req, body, res, handler);
    });
}

// Both routes() and answer() read this table, so a route added here is served in both ways. The
// array size is repeated in the class declaration and has to change with it.
const PublisherServer::Route PublisherServer::kRoutes[5] = {
    {"POST", "/minigame/game_action6.php", &PublisherServer::handleVersion},
    {"POST", "/minigame/game_action_ios1.php", &PublisherServer::handleVersion},
    {"POST", "/minigame/rankV2.php", &PublisherServer::handleRank},
    {"POST", "/minigame/adoru_action.php", &PublisherServer::handleAdLog},
    {"GET", "/minigame/house_icon_log.php", &PublisherServer::handleHouseIconLog},
};

void PublisherServer::routes() {
    for (const Route& route : kRoutes) {
        if (std::string_view(route.method) == "POST") {
            post(route.path, route.handler);
            continue;
        }
        http_.Get(route.path, [this, handler = route.handler](const httplib::Request& req, httplib::Response& res) {
            guarded(req, {}, res, handler);
        });
    }

    // httplib's own refusals (413, 404, unreadable requests) come with an empty body: give them JSON.
    http_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const char* text = res.status == 404   ? "no such path"
                           : res.status == 413 ? "request body too large"
                                               : "bad request";
        res.set_content(nlohmann::json{{"error", text}}.dump(), kJson);
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answerError(res, 500, "internal error");
    });
    http_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        std::lock_guard lock(startsMutex_);
        starts_[std::this_thread::get_id()] = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_logger([this](const httplib::Request& req, const httplib::Response& res) { log(req, res); });
}

void PublisherServer::log(const httplib::Request& req, const httplib::Response& res) {
    double ms = 0;
    {
        std::lock_guard lock(startsMutex_);
        auto it = starts_.find(std::this_thread::get_id());
        if (it != starts_.end()) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - it->second).count();
            starts_.erase(it);
        }
    }
    char line[1200];
    // An unparsable request line leaves method and path empty.
    const char* method = req.method.empty() ? "-" : req.method.c_str();
    const char* path = req.path.empty() ? "-" : req.path.c_str();
    std::snprintf(line, sizeof line, "%s %.1000s %d %.2fms", method, path, res.status, ms);
    if (options_.logLine)
        options_.logLine(line);
    else
        std::fprintf(stderr, "%s\n", line);
}

int PublisherServer::bind(const std::string& host, int port) {
    if (port == 0) return http_.bind_to_any_port(host);
    return http_.bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread, so stop() has to come from another one.
bool PublisherServer::run() { return http_.listen_after_bind(); }

void PublisherServer::stop() { http_.stop(); }

bool PublisherServer::answer(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    for (const Route& route : kRoutes)
        if (req.method == route.method && req.path == route.path) {
            guarded(req, body, res, route.handler);
            return true;
        }
    return false;
}

void PublisherServer::guarded(const httplib::Request& req, const std::string& body, httplib::Response& res,
                              Handler handler) {
    try {
        (this->*handler)(req, body, res);
    } catch (const BadRequest& bad) {
        answerError(res, bad.status, bad.message);
    } catch (const StoreUnavailable& e) {
        std::fprintf(stderr, "database unavailable in %s: %s\n", req.path.c_str(), e.what());
        answerError(res, 503, "database unavailable");
        res.set_header("Retry-After", "1");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error in %s: %s\n", req.path.c_str(), e.what());
        answerError(res, 500, "internal error");
    } catch (...) {
        answerError(res, 500, "internal error");
    }
}

nlohmann::json PublisherServer::readObject(const std::string& body) const {
    auto fields = parseForm(body);
    auto it = fields.find("myObject");
    if (it == fields.end()) refuse("missing form field myObject");
    if (nestingDepth(it->second) > kMaxNesting) refuse("myObject is nested too deeply");
    Json object = Json::parse(it->second, nullptr, false);
    if (object.is_discarded()) refuse("myObject is not valid JSON");
    if (!object.is_object()) refuse("myObject must be a JSON object");
    objectMember(object, "info");
    if (object.contains("value") && !object["value"].is_object()) refuse("myObject.value must be an object");
    return object;
}

void PublisherServer::handleVersion(const httplib::Request&, const std::string& body, httplib::Response& res) {
    Json object = readObject(body);
    const Json& info = object["info"];
    textMember(info, "gid", "info");
    std::string flag = textMember(info, "flag", "info");
    if (flag != "verchk") refuse("unknown flag " + flag);
    res.set_content(config_.versionAnswer(), kJson);
}

void PublisherServer::handleRank(const httplib::Request&, const std::string& body, httplib::Response& res) {
    Json object = readObject(body);
    const Json& info = object["info"];
    std::string gid = textMember(info, "gid", "info");
    std::string flag = textMember(info, "flag", "info");
    if (flag == "set") {
        const Json& value = objectMember(object, "value");
        std::string uid = idMember(value, "uid", "value");
        std::string nick = textMember(value, "nick", "value");
        double score = numberMember(value, "score", "value");
        if (uid.empty()) uid = nick;
        if (uid.empty()) refuse("value.uid and value.nick are both empty");
        int rank = store_.setRank(gid, uid, nick, score);
        res.set_content(Json{{"result", {{"rank_info", {{"rank", rank}}}}}}.dump(), kJson);
    } else if (flag == "list") {
        Json list = Json::array();
        for (const RankEntry& e : store_.listRanks(gid, 50))
            list.push_back({{"rank", e.rank}, {"nick", e.nick}, {"score", e.score}});
        res.set_content(Json{{"result", {{"rank_info", std::move(list)}}}}.dump(), kJson);
    } else {
        refuse("unknown flag " + flag);
    }
}

void PublisherServer::handleAdLog(const httplib::Request&, const std::string& body, httplib::Response& res) {
    Json object = readObject(body);
    const Json& info = object["info"];
    AdLogRecord r;
    r.flag = textMember(info, "flag", "info");
    if (r.flag != "adoru_view" && r.flag != "install_click" && r.flag != "run_reward" && r.flag != "install_reward")
        refuse("unknown flag " + r.flag);
    r.uid = textMember(info, "uid", "info");
    r.appid = textMember(info, "appid", "info");
    r.adid = textMember(info, "adid", "info");
    r.gcode = textMember(info, "gcode", "info");
    r.rewardType = integerMember(info, "reward_type", "info");
    r.rewardCode = integerMember(info, "reward_code", "info");
    r.rewardApp = textMember(info, "reward_app", "info");
    r.infoJson = info.dump();
    store_.addAdLog(r);
    res.set_content(Json{{"result", "ok"}}.dump(), kJson);
}

void PublisherServer::handleHouseIconLog(const httplib::Request& req, const std::string&, httplib::Response& res) {
    std::string gid = req.get_param_value("gid");
    std::string cType = req.get_param_value("c_type");
    if (gid.empty()) refuse("missing query member gid");
    if (cType != "alert" && cType != "banner" && cType != "icon") refuse("c_type must be alert, banner or icon");
    store_.addHouseIconLog(gid, cType, req.get_param_value("code"));
    res.set_content(Json{{"result", "ok"}}.dump(), kJson);
}

}  // namespace server
