#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Opens a URL (web page, "market://" link) in the system.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands the URL over and returns at once; false when nothing could take it. Only http://,
    /// https:// and market:// links are handed over (links come from a server's answers); any other
    /// is logged and dropped.
    virtual bool openUrl(const std::string& url) = 0;
    /// True for a link openUrl hands over: http://, https:// or market:// (scheme in any case)
    /// followed by something, with no control characters or spaces.
    static bool isOpenableUrl(std::string_view url);
};

}  // namespace engine
