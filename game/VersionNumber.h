#pragma once
#include <charconv>
#include <string>

/// A version text as the game compares versions: a version with more than one point keeps its first two
/// parts ("1.2.3" reads as 1.2); a text that does not start with a number reads as 0. The publisher server
/// reads its configured version with it too, so both sides agree.
inline double versionNumber(const std::string& text) {
    std::string t = text;
    if (auto first = t.find('.'); first != std::string::npos)
        if (auto second = t.find('.', first + 1); second != std::string::npos) t = t.substr(0, second);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() ? v : 0;
}
