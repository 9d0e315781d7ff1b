#pragma once

#include <optional>
#include <string>

#include <httplib.h>

namespace server {

/// The game's web build served under /play/ from one folder (its page, program and data), so the game
/// and the publisher's endpoints share one origin. A file with a ready ".gz" beside it goes out
/// gzip-compressed to clients that take gzip.
class WebPage {
public:
    static constexpr const char* kPrefix = "/play/";

    /// Adds the routes for `dir` to `http`.
    static void mount(httplib::Server& http, const std::string& dir);

    /// The file a request path names under the page folder ("" -> "index.html"), or nothing for a path that
    /// leaves the folder or names a hidden file.
    static std::optional<std::string> fileOf(const std::string& path);
    /// The content type by extension (application/wasm for the program, which browsers require).
    static std::string contentType(const std::string& file);
};

}  // namespace server
