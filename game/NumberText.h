#pragma once
#include <charconv>
#include <string>

/// The shortest decimal text that reads back as `v` ("1.2", "0.7316…"), as the game shows and sends numbers.
inline std::string numberText(double v) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
