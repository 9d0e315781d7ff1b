#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

/// Fetches one picture (or any file) into bytes; decoding is the caller's (engine::Bitmap::decode).
/// load() takes http(s):// URLs only, as a server names them; loadFile() reads a local file the
/// program names itself (a cache, a picked photo). One load at a time: a new one drops the one in
/// flight. Results arrive from HttpClient::poll().
class Loader {
public:
    struct Result {
        std::string url;
        std::vector<std::uint8_t> bytes;
        std::string error;  ///< empty on success; says why otherwise (HTTP status, I/O, timeout, empty file)
        bool ok() const { return error.empty(); }
    };
    using Callback = std::function<void(const Result&)>;

    /// `http` must outlive the loader.
    explicit Loader(HttpClient& http) : http_(http) {}
    ~Loader() { cancel(); }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    void load(const std::string& url, Callback done);
    /// Reads a local file; `Result::url` is the path as given.
    void loadFile(const std::filesystem::path& path, Callback done);
    /// "file://" URL of a local path made absolute (from the working directory), each segment
    /// percent-encoded (a raw space is not a valid URL).
    static std::string fileUrl(const std::string& path);
    /// Drops the load in flight, if any; its callback never runs.
    void cancel();
    bool busy() const { return busy_; }

private:
    HttpClient::Callback deliver(std::string name, Callback done);

    HttpClient& http_;
    HttpClient::RequestId request_ = 0;
    bool busy_ = false;
};

}  // namespace engine
