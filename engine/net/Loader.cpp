#include "engine/net/Loader.h"

namespace engine {

void Loader::load(const std::string& url, Callback done) {
    cancel();
    busy_ = true;
    request_ = http_.get(url, deliver(url, std::move(done)));
}

void Loader::loadFile(const std::filesystem::path& path, Callback done) {
    cancel();
    busy_ = true;
    request_ = http_.readFile(path, deliver(path.string(), std::move(done)));
}

HttpClient::Callback Loader::deliver(std::string name, Callback done) {
    return [this, name = std::move(name), done = std::move(done)](const HttpResponse& response) {
        busy_ = false;
        request_ = 0;
        Result result;
        result.url = name;
        if (!response.error.empty())
            result.error = response.error;
        else if (!response.ok())
            result.error = "HTTP status " + std::to_string(response.status);
        else if (response.body.empty())
            result.error = "empty answer";
        else
            result.bytes.assign(response.body.begin(), response.body.end());
        if (done) done(result);
    };
}

std::string Loader::fileUrl(const std::string& relativeOrAbsolute) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(relativeOrAbsolute, ec);
    const std::string path = ec ? relativeOrAbsolute : full.lexically_normal().string();
    std::string url = "file://";
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        url += HttpClient::urlEncode(std::string_view(path).substr(start, slash - start));
        if (slash < path.size()) url += '/';
        start = slash + 1;
    }
    return url;
}

void Loader::cancel() {
    if (busy_) http_.cancel(request_);
    busy_ = false;
    request_ = 0;
}

}  // namespace engine
