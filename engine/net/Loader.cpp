#include "engine/net/Loader.h"

namespace engine {

void Loader::load(const std::string& url, Callback done) {
    cancel();
    busy_ = true;
    request_ = http_.get(url, [this, url, done = std::move(done)](const HttpResponse& response) {
        busy_ = false;
        request_ = 0;
        Result result;
        result.url = url;
        if (!response.error.empty())
            result.error = response.error;
        else if (!response.ok())
            result.error = "HTTP status " + std::to_string(response.status);
        else if (response.body.empty())
            result.error = "empty answer";
        else
            result.bytes.assign(response.body.begin(), response.body.end());
        if (done) done(result);
    });
}

void Loader::cancel() {
    if (busy_) http_.cancel(request_);
    busy_ = false;
    request_ = 0;
}

}  // namespace engine
