// HttpClient in a browser: the browser's fetch (emscripten fetch) instead of libcurl. The browser runs the
// transfers and calls back between frames; answers are kept until poll() delivers them, so the contract is
// the desktop one (callbacks only inside poll()).
#include "engine/net/HttpClient.h"

#include <cmath>
#include <cstring>

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileStore.h"

namespace engine {

struct HttpClient::Transfer {
    RequestId id = 0;
    std::string method;
    std::string url;
    std::string requestBody;
    std::string contentType;
    Callback callback;
    emscripten_fetch_t* fetch = nullptr;
    const char* headers[3] = {"Content-Type", nullptr, nullptr};
    HttpResponse response;
    double startedMs = 0;
    double timeoutMs = 0;
    bool finished = false;
    bool cancelled = false;
    bool local = false;  // a readFile(), not a request

    ~Transfer() {
        // Closing a running fetch aborts it; its callbacks then never come.
        if (fetch) emscripten_fetch_close(fetch);
    }
};

std::size_t HttpClient::collectBody(char*, std::size_t, std::size_t, void*) { return 0; }

HttpClient::HttpClient(Log* log, Trace* trace) : log_(log), trace_(trace) {
    static_cast<void>(multi_);  // curl's handle; the browser needs none
}

HttpClient::~HttpClient() {
    transfers_.clear();
    early_.clear();
}

HttpClient::RequestId HttpClient::readFile(const std::filesystem::path& path, Callback callback) {
    // The program's own files, in the virtual file system.
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->method = "READ";
    t->url = path.string();
    t->callback = std::move(callback);
    t->local = true;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    std::string why;
    if (ec || !std::filesystem::exists(status)) {
        t->response.error = "no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        t->response.error = "not a regular file";
    } else if (std::filesystem::file_size(path, ec) > kMaxBodyBytes) {
        t->response.error = "larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (auto bytes = FileStore::readText(path, &why)) {
        t->response.body = std::move(*bytes);
    } else {
        t->response.error = "cannot read: " + why;
    }
    const RequestId id = t->id;
    early_.push_back(std::move(t));
    return id;
}

HttpClient::RequestId HttpClient::start(const std::string& method, const std::string& url, std::string body,
                                        const std::string& contentType, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->method = method;
    t->url = url;
    t->requestBody = std::move(body);
    t->contentType = contentType;
    t->callback = std::move(callback);
    RequestId id = t->id;

    auto answerEarly = [&]() {
        early_.push_back(std::move(t));
        return id;
    };
    if (url.empty()) {
        t->response.error = "empty URL";
        return answerEarly();
    }
    if (!isWebUrl(url)) {
        t->response.error = "not an http or https URL";
        return answerEarly();
    }

    // Named inside the class, so the callback may see its transfers.
    auto done = [](emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t) return;
        HttpResponse& r = t->response;
        // The browser gives non-2xx answers to onerror; a status is still an answer, its body included.
        r.status = fetch->status;
        if (fetch->status == 0) {
            const double elapsed = emscripten_get_now() - t->startedMs;
            r.timedOut = elapsed >= t->timeoutMs * 0.95;
            r.error = r.timedOut ? "timed out after " + std::to_string(int(std::lround(elapsed))) + " ms"
                                 : std::string("no answer (") +
                                       (fetch->statusText[0] ? fetch->statusText : "network error") + ")";
        } else if (std::uint64_t(fetch->numBytes) > HttpClient::kMaxBodyBytes) {
            r.status = 0;
            r.error = "answer larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
        } else if (fetch->data && fetch->numBytes > 0) {
            r.body.assign(fetch->data, std::size_t(fetch->numBytes));
        }
        t->finished = true;
    };
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = done;
    attr.onerror = done;
    attr.userData = t.get();
    t->timeoutMs = timeout_ * 1000;
    attr.timeoutMSecs = static_cast<unsigned long>(std::lround(t->timeoutMs));
    if (method == "POST") {
        t->headers[1] = t->contentType.c_str();
        attr.requestHeaders = t->headers;
        attr.requestData = t->requestBody.data();
        attr.requestDataSize = t->requestBody.size();
    }
    t->startedMs = emscripten_get_now();
    t->fetch = emscripten_fetch(&attr, t->url.c_str());
    if (!t->fetch) {
        t->response.error = "cannot start request";
        return answerEarly();
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

bool HttpClient::cancel(RequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        transfers_.erase(it);
        return true;
    }
    for (auto it = early_.begin(); it != early_.end(); ++it)
        if ((*it)->id == id) {
            early_.erase(it);
            return true;
        }
    if (delivering_)
        for (auto& t : *delivering_)
            if (t->id == id && !t->cancelled && t->callback) {
                t->cancelled = true;
                return true;
            }
    return false;
}

void HttpClient::finish(Transfer& t, HttpResponse& response) {
    if (t.local) return;  // the reader names its files in its own words
    if (trace_) {
        nlohmann::json fields{{"method", t.method}, {"url", t.url}};
        if (response.error.empty())
            fields["status"] = response.status;
        else
            fields["error"] = response.error;
        trace_->write("http", fields);
    }
    if (log_ && !response.error.empty()) log_->warn("http: " + t.method + " " + t.url + " failed: " + response.error);
}

int HttpClient::poll() {
    std::vector<std::unique_ptr<Transfer>> done;
    done.swap(early_);
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->finished) {
            done.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }

    delivering_ = &done;
    int delivered = 0;
    for (auto& t : done) {
        if (t->cancelled) continue;
        if (!t->response.error.empty()) t->response.body.clear();
        finish(*t, t->response);
        Callback callback = std::move(t->callback);
        t->callback = nullptr;
        if (callback) {
            try {
                callback(t->response);
            } catch (const std::exception& e) {
                if (log_) log_->error("http: callback for " + t->url + " threw: " + e.what());
            }
        }
        ++delivered;
    }
    delivering_ = nullptr;
    return delivered;
}

}  // namespace engine
