// The web build's files under /play/: names confined to the page folder, the types browsers insist on,
// and the ready gzip copies sent only to clients that take them.
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "WebPage.h"

using server::WebPage;

TEST(WebPage, RequestPathsStayInsideThePageFolder) {
    struct Case {
        std::string path;
        std::optional<std::string> file;
    };
    // An empty optional means the path is refused. Besides climbing out with "..", that covers
    // hidden names, empty segments ("dir/", "a//b"), spaces and percent signs, which are not
    // decoded here.
    const Case cases[] = {
        {"", "index.html"},
        {"pomi-kitchen.wasm", "pomi-kitchen.wasm"},
        {"e2e/popcorn.txt", "e2e/popcorn.txt"},
        {"../secret", std::nullopt},
        {"a/../../secret", std::nullopt},
        {".hidden", std::nullopt},
        {"dir/", std::nullopt},
        {"a//b", std::nullopt},
        {"a b", std::nullopt},
        {"%2e%2e/x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebPage::fileOf(c.path), c.file) << c.path;
    EXPECT_EQ(WebPage::contentType("pomi-kitchen.wasm"), "application/wasm");
    EXPECT_EQ(WebPage::contentType("index.html"), "text/html; charset=utf-8");
    // The expected type for .data is the general binary one.
    EXPECT_EQ(WebPage::contentType("pomi-kitchen.data"), "application/octet-stream");
}

TEST(WebPage, ServesTheGzipCopyOnlyToClientsThatTakeIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("pomi-web-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "index.html") << "<!doctype html>";
    // The two bodies are plain markers rather than real wasm or gzip data, so the body alone shows
    // which file was sent.
    std::ofstream(dir / "game.wasm", std::ios::binary) << "plain";
    std::ofstream(dir / "game.wasm.gz", std::ios::binary) << "zipped";

    httplib::Server http;
    WebPage::mount(http, dir.string());
    // Binding comes first so that the port is known before the blocking listen call moves to its
    // own thread.
    const int port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { http.listen_after_bind(); });
    httplib::Client client("127.0.0.1", port);
    client.set_decompress(false);  // to see what travels

    auto zipped = client.Get("/play/game.wasm", {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(zipped);
    EXPECT_EQ(zipped->status, 200);
    EXPECT_EQ(zipped->body, "zipped");
    EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
    // The type follows the name asked for, not the .gz file that was read; browsers need it to
    // compile wasm while it streams.
    EXPECT_EQ(zipped->get_header_value("Content-Type"), "application/wasm");

    auto plain = client.Get("/play/game.wasm", {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, "plain");
    // Marking the plain bytes as gzip would make a client try to unpack them.
    EXPECT_FALSE(plain->has_header("Content-Encoding"));

    auto page = client.Get("/play/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<!doctype html>");
    EXPECT_EQ(client.Get("/play/missing.js")->status, 404);
    EXPECT_EQ(client.Get("/play/../CMakeCache.txt")->status, 404);

    // Stopping makes the listen call return; without it the join would wait forever. The folder
    // goes last, once nothing serves from it.
    http.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}
