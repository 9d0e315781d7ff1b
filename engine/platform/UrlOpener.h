#pragma once
#include <string>

namespace engine {

/// Opens a URL (web page, "market://" link) in the system.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands the URL over and returns at once; false when nothing could take it.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
