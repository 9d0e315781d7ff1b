/*
 * Checks that engine::Loader delivers local files and http answers as bytes, and failures as a
 * readable reason. A Loader works through the HttpClient it is given, so results for files also
 * arrive from that client's poll(), which pumpUntil calls until the callback has run. load takes
 * URLs and accepts only http and https, while loadFile is the separate way in for local paths.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "MiniHttpServer.h"
#include "engine/net/Loader.h"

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

TEST(Loader, ReadsLocalFilesByteForByteByAbsoluteOrRelativePath) {
    // Application storage paths may hold spaces and non-ASCII names.
    auto dir = std::filesystem::temp_directory_path() / ("pomi loader " + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "com.oru.adoru.포미 1.png";
    const char raw[] = "\x89PNG\r\n\x1a\n\0\0binary";
    // The length comes from sizeof, less the closing NUL, because the data holds NUL bytes of its
    // own at which a plain C string would be cut off.
    const std::string bytes(raw, sizeof raw - 1);
    std::ofstream(path, std::ios::binary) << bytes;
    HttpClient http;
    // The second name is the same file relative to the current directory, so both runs must return
    // identical bytes.
    for (const auto& name : {path, std::filesystem::relative(path)}) {
        SCOPED_TRACE(name.string());
        Loader loader(http);
        std::optional<Loader::Result> got;
        loader.loadFile(name, [&](const Loader::Result& r) { got = r; });
        EXPECT_TRUE(loader.busy());
        EXPECT_FALSE(got) << "answered from poll(), as a request";
        ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
        ASSERT_TRUE(got->ok()) << got->error;
        EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), bytes);
        EXPECT_FALSE(loader.busy());
    }
    std::filesystem::remove_all(dir);
}

TEST(Loader, FileUrlsAreAbsoluteAndEncoded) {
    // Slashes stay as separators while spaces and non-ASCII bytes are percent-encoded.
    EXPECT_EQ(Loader::fileUrl("/data/a b/포.png"), "file:///data/a%20b/%ED%8F%AC.png");
    const std::string relative = Loader::fileUrl("cache/x.png");
    EXPECT_EQ(relative, Loader::fileUrl((std::filesystem::current_path() / "cache/x.png").string()));
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
}

TEST(Loader, FailuresCarryAReason) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    // Paired by index with the mentions below. The file URL is refused here although loadFile
    // reads local files: an address passed to load cannot reach the disk.
    const std::string url[] = {server.url("/status/404"), "gopher://127.0.0.1/x", "file:///etc/passwd"};
    const char* mentions[] = {"404", "not an http", "not an http"};
    for (int i = 0; i < 3; ++i) {
        Loader loader(http);
        std::optional<Loader::Result> got;
        loader.load(url[i], [&](const Loader::Result& r) { got = r; });
        ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); })) << url[i];
        EXPECT_FALSE(got->ok()) << url[i];
        // The 404 answer does carry a body, the echoed request, but a failed load must not hand it
        // over as data.
        EXPECT_TRUE(got->bytes.empty());
        EXPECT_NE(got->error.find(mentions[i]), std::string::npos) << got->error;
    }
    // Only a regular file is read: a device or a pipe could block the game or never end.
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    } files[] = {{"/nonexistent/pomi/picture.png", "no such file"},
                 {"/dev/zero", "not a regular file"},
                 {"/dev/stdin", "not a regular file"},
                 {std::filesystem::temp_directory_path(), "not a regular file"}};
    for (const auto& c : files) {
        Loader loader(http);
        std::optional<Loader::Result> got;
        loader.loadFile(c.path, [&](const Loader::Result& r) { got = r; });
        ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); })) << c.path;
        EXPECT_FALSE(got->ok()) << c.path;
        EXPECT_NE(got->error.find(c.mentions), std::string::npos) << got->error;
    }
}

TEST(Loader, NewLoadReplacesTheOneInFlight) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    Loader loader(http);
    std::vector<std::string> urls;
    loader.load(server.url("/first"), [&](const Loader::Result& r) { urls.push_back(r.url); });
    // Starting a second load on the same Loader drops the first, whose callback then never runs.
    loader.load(server.url("/second"), [&](const Loader::Result& r) { urls.push_back(r.url); });
    // Waiting for an empty queue, and not just for the first callback, gives a stray answer from
    // /first the chance to show up.
    ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0; }));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], server.url("/second"));
}
