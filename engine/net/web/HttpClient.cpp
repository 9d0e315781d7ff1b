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

namespace engine {

struct HttpClient::Transfer : HttpClient::Request {
    std::string requestBody;
    std::string contentType;
    emscripten_fetch_t* fetch = nullptr;
    const char* headers[3] = {"Content-Type", nullptr, nullptr};
    double startedMs = 0;
    double timeoutMs = 0;
    bool finished = false;

    ~Transfer() override {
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

int HttpClient::poll() {
    std::vector<std::unique_ptr<Request>> done;
    done.swap(early_);
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (static_cast<const Transfer&>(*it->second).finished) {
            done.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }

    return deliver(done);
}

}  // namespace engine
