#pragma once
// Real HTTP from the engine's client to a real server, plus direct reads of its database.

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "engine/net/HttpClient.h"

using engine::HttpClient;
using engine::HttpResponse;
using Json = nlohmann::json;

/// Sends one request and polls until its answer (at most 5 s of wall time).
template <class Start>
HttpResponse roundTrip(HttpClient& http, Start start) {
    std::optional<HttpResponse> got;
    start([&](const HttpResponse& r) { got = r; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!got && std::chrono::steady_clock::now() < end) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A timeout is returned as a response with an error text, so a test reports it through its
    // usual status check.
    if (!got) {
        HttpResponse none;
        none.error = "no answer within 5 s";
        return none;
    }
    return *got;
}

inline HttpResponse postObject(HttpClient& http, const std::string& url, const Json& object) {
    return roundTrip(http, [&](HttpClient::Callback cb) { http.post(url, {{"myObject", object.dump()}}, cb); });
}
inline HttpResponse postRaw(HttpClient& http, const std::string& url, const std::string& body) {
    return roundTrip(
        http, [&](HttpClient::Callback cb) { http.postBody(url, body, "application/x-www-form-urlencoded", cb); });
}
inline HttpResponse getUrl(HttpClient& http, const std::string& url) {
    return roundTrip(http, [&](HttpClient::Callback cb) { http.get(url, cb); });
}

// Does not throw on bad JSON: the result is then a discarded value, for which is_object() is
// false.
inline Json parsed(const HttpResponse& r) { return Json::parse(r.body, nullptr, false); }

// Unlike parsed, this throws on bad JSON, and also for a file that cannot be read, since its empty
// text is not JSON.
inline Json readJsonFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}
