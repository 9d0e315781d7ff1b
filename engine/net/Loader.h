#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

/// Fetches one picture (or any file) by URL into bytes; decoding is the caller's
/// (engine::Bitmap::decode). http(s):// and file:// URLs. One load at a time:
/// a new load() drops the one in flight. Results arrive from HttpClient::poll().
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
    /// "file://" URL of a local path, each segment percent-encoded (a raw space is not a valid URL).
    static std::string fileUrl(const std::string& path);
    /// Drops the load in flight, if any; its callback never runs.
    void cancel();
    bool busy() const { return busy_; }

private:
    HttpClient& http_;
    HttpClient::RequestId request_ = 0;
    bool busy_ = false;
};

}  // namespace engine
