#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace engine {

class Log;
class Settings;
class Trace;

/// HTTP requests on libcurl's multi interface, driven by poll() from the main thread.
/// No threads: transfers advance and callbacks run only inside poll(), never inside
/// post(), get() or cancel(). A callback may start or cancel requests.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    static constexpr double kDefaultTimeout = 15.0;
    static constexpr std::size_t kMaxBodyBytes = 32u << 20;

    /// `log` gets one line per failed request; `trace` gets an "http" event per finished
    /// request. Both optional and not owned; they must outlive the client.
    explicit HttpClient(Log* log = nullptr, Trace* trace = nullptr);
    /// Same, with the timeout taken from the run's settings (--http-timeout).
    HttpClient(const Settings& settings, Log* log, Trace* trace);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Whole-request timeout in seconds for requests started from now on (> 0).
    void setTimeout(double seconds);
    double timeout() const { return timeout_; }

    /// POSTs `fields` form-encoded (application/x-www-form-urlencoded).
    RequestId post(const std::string& url, const FormFields& fields, Callback callback);
    /// POSTs a ready body with the given content type.
    RequestId postBody(const std::string& url, std::string body, const std::string& contentType, Callback callback);
    /// GETs `url`. Only http:// and https:// are fetched (redirects too): every URL may come from a
    /// server's answer, so any other scheme fails at the next poll without touching anything.
    RequestId get(const std::string& url, Callback callback);
    /// Reads a local file the program itself names (its caches, a picked photo), answered at the next
    /// poll like a request. Only a regular file of at most kMaxBodyBytes is read (never a device or a
    /// pipe); it is not traced as "http". Never hand it a path taken from a server.
    RequestId readFile(const std::filesystem::path& path, Callback callback);

    /// True for an http:// or https:// URL (scheme in any case), the only ones get() fetches.
    static bool isWebUrl(std::string_view url);

    /// Drops a request: its callback never runs. Returns false for an unknown or finished id.
    bool cancel(RequestId id);
    /// Advances every transfer and runs the callbacks of those that finished. Returns how many ran.
    int poll();
    /// Requests started and not yet delivered or cancelled.
    std::size_t pending() const { return transfers_.size() + early_.size(); }

    /// Percent-encodes everything but unreserved characters (A-Z a-z 0-9 - _ . ~).
    static std::string urlEncode(std::string_view text);
    /// "a=1&b=x%20y" from name/value pairs, in the given order.
    static std::string encodeForm(const FormFields& fields);

private:
    /// What every transport keeps of a request; each transport's Transfer adds its own handles to it.
    struct Request {
        RequestId id = 0;
        std::string method;
        std::string url;
        Callback callback;
        HttpResponse response;
        bool cancelled = false;
        bool local = false;  // a readFile(), not a request
        virtual ~Request() = default;
    };
    struct Transfer;
    static std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user);

    RequestId start(const std::string& method, const std::string& url, std::string body, const std::string& contentType,
                    Callback callback);
    /// Traces and logs a finished request, then runs the callbacks of `done` (each once, unless cancelled).
    int deliver(std::vector<std::unique_ptr<Request>>& done);
    void finish(const Request& t) const;

    Log* log_;
    Trace* trace_;
    void* multi_ = nullptr;  // CURLM*, kept opaque so users need no curl headers
    double timeout_ = kDefaultTimeout;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> transfers_;
    /// Local reads and requests that failed before reaching the transport; answered at the next poll.
    std::vector<std::unique_ptr<Request>> early_;
    /// Finished requests whose callbacks the current poll is running (cancel may still drop them).
    std::vector<std::unique_ptr<Request>>* delivering_ = nullptr;
};

}  // namespace engine
