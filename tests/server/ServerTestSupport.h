/*
 * Gives the server tests blocking calls on top of the engine's callback-based client. The post and
 * get helpers each wrap one client call in roundTrip, which polls the client until the callback
 * has delivered the answer. The remaining helpers turn answers, files and database queries into
 * values a test can compare.
 */
#pragma once
// Real HTTP from the engine's client to a real server, plus direct reads of its SQLite file.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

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
// Sends the body byte for byte under the form content type, which lets a test send broken escapes
// or leave out the field.
inline HttpResponse postRaw(HttpClient& http, const std::string& url, const std::string& body) {
    return roundTrip(http, [&](HttpClient::Callback cb) {
        http.postBody(url, body, "application/x-www-form-urlencoded", cb);
    });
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

/// Rows of a query on the server's database, every column as text (NULL as "<null>").
inline std::vector<std::vector<std::string>> queryRows(const std::string& db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* h = nullptr;
    // Read-only, so a missing database is not created by looking at it. SQLite may hand out a
    // handle even when opening fails, so that path closes it too. A failed open or prepare yields
    // no rows, just like a query that matches nothing.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* text = sqlite3_column_text(st, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
            rows.push_back(std::move(row));
        }
    }
    // Must come before the close, which SQLite refuses while a statement is open; finalizing null
    // does nothing.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}
