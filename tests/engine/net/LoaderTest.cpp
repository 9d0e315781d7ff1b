/*
 * Checks Loader, which fetches one URL at a time through the HttpClient it is given. load() only
 * starts the fetch; the result reaches the callback while the client is polled, so the tests pump
 * the client and not the loader. They cover a file read, failures and a load that replaces
 * another.
 */
#include "engine/net/Loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "MiniHttpServer.h"

using engine::HttpClient;
using engine::Loader;

namespace {

bool pumpUntil(HttpClient& http, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(Loader, ReadsFileUrlsByteForByte) {
    // Application storage paths may hold spaces and non-ASCII names.
    auto dir = std::filesystem::temp_directory_path() / ("pomi loader " + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "com.oru.adoru.포미 1.png";
    const char raw[] = "\x89PNG\r\n\x1a\n\0\0binary";
    // sizeof counts the literal's closing NUL, hence the - 1; the two NULs inside stay, so a
    // reader that stopped at the first would be caught.
    const std::string bytes(raw, sizeof raw - 1);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the load starts.
    std::ofstream(path, std::ios::binary) << bytes;
    HttpClient http;
    Loader loader(http);
    std::optional<Loader::Result> got;
    loader.load(Loader::fileUrl(path.string()), [&](const Loader::Result& r) { got = r; });
    EXPECT_TRUE(loader.busy());
    ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
    // Removed before the checks below, because a failing ASSERT leaves the test at once.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), bytes);
    EXPECT_FALSE(loader.busy());
}

TEST(Loader, FailuresCarryAReason) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    struct Case {
        std::string url, mentions;
    } cases[] = {
        {"file:///nonexistent/pomi/picture.png", ""},
        {server.url("/status/404"), "404"},
        {"gopher://127.0.0.1/x", ""},
    };
    for (const auto& c : cases) {
        Loader loader(http);
        std::optional<Loader::Result> got;
        loader.load(c.url, [&](const Loader::Result& r) { got = r; });
        ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); })) << c.url;
        EXPECT_FALSE(got->ok()) << c.url;
        // The server sends a body with its 404 too, and the loader must not pass it on.
        EXPECT_TRUE(got->bytes.empty());
        EXPECT_NE(got->error.find(c.mentions), std::string::npos) << got->error;
    }
}

TEST(Loader, NewLoadReplacesTheOneInFlight) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    Loader loader(http);
    std::vector<std::string> urls;
    loader.load(server.url("/first"), [&](const Loader::Result& r) { urls.push_back(r.url); });
    loader.load(server.url("/second"), [&](const Loader::Result& r) { urls.push_back(r.url); });
    // Waits for the client to run dry instead of for a result, so a late answer to /first would
    // show up in urls.
    ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0; }));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], server.url("/second"));
}
