#pragma once
#include <string>

namespace engine {

/// What one HTTP request produced. `error` is set when the transfer itself failed
/// (refused connection, timeout, bad URL, cancelled by size); an HTTP error status
/// is an answer, not an error: the status tells it.
struct HttpResponse {
    long status = 0;  ///< HTTP status; 0 when no answer arrived (and for a local file read)
    std::string body;
    std::string error;      ///< empty on a completed transfer
    bool timedOut = false;  ///< the request's timeout expired

    /// A completed transfer with a 2xx status (or a local file read).
    bool ok() const { return error.empty() && (status == 0 || (status >= 200 && status < 300)); }
};

}  // namespace engine
