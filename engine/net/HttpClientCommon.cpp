// The parts of HttpClient that do not depend on the transport: both the desktop (libcurl) and the browser
// (fetch) builds compile this file beside their own HttpClient.cpp.
#include <cctype>
#include <cmath>

#include "engine/core/Settings.h"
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

}  // namespace engine
