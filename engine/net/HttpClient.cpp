#include "engine/net/HttpClient.h"

#include <cmath>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

struct HttpClient::Transfer : HttpClient::Request {
    std::string requestBody;
    CURLM* multi = nullptr;  // while curl runs it
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    ~Transfer() override {
        if (multi) curl_multi_remove_handle(multi, easy);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// curl calls this for each piece of the body. The limit is tested before appending, so the stored
// body never exceeds kMaxBodyBytes.
size_t HttpClient::collectBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl abort with a write error
    }
    t->response.body.append(data, n);
    return n;
}

HttpClient::HttpClient(Log* log, Trace* trace) : log_(log), trace_(trace) {
    curl_global_init(CURL_GLOBAL_DEFAULT);  // reference-counted by libcurl
    // Without a multi handle the client still works as an object: start() queues each request as
    // failed and poll() delivers the error.
    multi_ = curl_multi_init();
    if (!multi_ && log_) log_->error("http: curl_multi_init failed; every request will fail");
}

HttpClient::~HttpClient() {
    transfers_.clear();
    early_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

HttpClient::RequestId HttpClient::start(const std::string& method, const std::string& url, std::string body,
                                        const std::string& contentType, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->method = method;
    t->url = url;
    t->requestBody = std::move(body);
    t->callback = std::move(callback);
    RequestId id = t->id;

    auto failEarly = [&](const std::string& why) {
        t->response.error = why;
        early_.push_back(std::move(t));
        return id;
    };
    if (url.empty()) return failEarly("empty URL");
    if (!isWebUrl(url)) return failEarly("not an http or https URL");
    if (!multi_) return failEarly("HTTP client unavailable");
    t->easy = curl_easy_init();
    if (!t->easy) return failEarly("curl_easy_init failed");

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pomi-engine/1");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(timeout_ * 1000)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::lround(timeout_ * 1000)));
    if (method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + contentType).c_str());
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi_), e); rc != CURLM_OK)
        return failEarly(std::string("cannot start request: ") + curl_multi_strerror(rc));
    t->multi = static_cast<CURLM*>(multi_);
    transfers_.emplace(id, std::move(t));
    return id;
}

int HttpClient::poll() {
    std::vector<std::unique_ptr<Request>> done;
    done.swap(early_);

    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            auto it = transfers_.find(raw->id);
            if (it == transfers_.end()) continue;
            auto& t = static_cast<Transfer&>(*it->second);
            t.multi = nullptr;
            if (result == CURLE_OK) {
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
            } else {
                t.response.body.clear();
                t.response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
                if (t.tooLarge)
                    t.response.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
                else
                    t.response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
            }
            done.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }

    return deliver(done);
}

}  // namespace engine
