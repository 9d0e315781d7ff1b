// The parts of HttpClient that do not depend on the transport: both the desktop (libcurl) and the browser
// (fetch) builds compile this file beside their own HttpClient.cpp.
#include <cctype>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"

namespace engine {

HttpClient::HttpClient(const Settings& settings, Log* log, Trace* trace) : HttpClient(log, trace) {
    setTimeout(settings.httpTimeout());
}

void HttpClient::setTimeout(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) timeout_ = seconds;
}

std::string HttpClient::urlEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::encodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

HttpClient::RequestId HttpClient::post(const std::string& url, const FormFields& fields, Callback callback) {
    return start("POST", url, encodeForm(fields), "application/x-www-form-urlencoded", std::move(callback));
}

HttpClient::RequestId HttpClient::postBody(const std::string& url, std::string body, const std::string& contentType,
                                           Callback callback) {
    return start("POST", url, std::move(body), contentType, std::move(callback));
}

HttpClient::RequestId HttpClient::get(const std::string& url, Callback callback) {
    return start("GET", url, {}, {}, std::move(callback));
}

bool HttpClient::isWebUrl(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

HttpClient::RequestId HttpClient::readFile(const std::filesystem::path& path, Callback callback) {
    auto t = std::make_unique<Request>();
    t->id = nextId_++;
    t->method = "READ";
    t->url = path.string();
    t->callback = std::move(callback);
    t->local = true;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        t->response.error = "no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        t->response.error = "not a regular file";
    } else if (const auto size = std::filesystem::file_size(path, ec); ec || size > kMaxBodyBytes) {
        t->response.error =
            ec ? "cannot read: " + ec.message() : "larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
        std::ifstream in(path, std::ios::binary);
        t->response.body.resize(std::size_t(size));
        if (!in || !in.read(t->response.body.data(), std::streamsize(size))) {
            t->response.body.clear();
            t->response.error = "cannot read";
        }
    }
    const RequestId id = t->id;
    early_.push_back(std::move(t));
    return id;
}

bool HttpClient::cancel(RequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        transfers_.erase(it);  // the transport's Transfer stops its transfer as it goes
        return true;
    }
    // Failed before reaching the transport and not yet answered.
    for (auto it = early_.begin(); it != early_.end(); ++it)
        if ((*it)->id == id) {
            early_.erase(it);
            return true;
        }
    // Finished in the poll that is running callbacks now, its own still to come.
    if (delivering_)
        for (auto& t : *delivering_)
            if (t->id == id && !t->cancelled && t->callback) {
                t->cancelled = true;
                return true;
            }
    return false;
}

void HttpClient::finish(const Request& t) const {
    if (t.local) return;  // the reader names its files in its own words
    const HttpResponse& response = t.response;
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

int HttpClient::deliver(std::vector<std::unique_ptr<Request>>& done) {
    delivering_ = &done;
    int delivered = 0;
    for (auto& t : done) {
        if (t->cancelled) continue;
        if (!t->response.error.empty()) t->response.body.clear();
        finish(*t);
        Callback callback = std::move(t->callback);  // a delivered request can no longer be cancelled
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
