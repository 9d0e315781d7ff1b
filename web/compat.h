// Included first in every file of the browser build: its C++ library (emscripten 3.1.6's libc++) predates a
// few C++20 helpers the code uses; these give the standard's behaviour.
#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace std {
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif
#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <class T>
requires std::is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(std::size_t n) {
    return unique_ptr<T>(new std::remove_extent_t<T>[n]);
}
template <class T>
requires(!std::is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() { return unique_ptr<T>(new T); }
#endif
#if !defined(__cpp_lib_to_chars) && !defined(POMI_NO_FLOAT_CHARCONV_SHIM)
// Floating-point <charconv>: strtod and printf underneath (the "C" locale is the browser build's only one).
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    // No leading blanks or '+', and no hexadecimal, unlike strtod.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    double d = 0;
    auto r = from_chars(first, last, d, fmt);
    if (r.ec == errc()) value = float(d);
    return r;
}
namespace pomi_compat {
// The fewest significant digits that read back as `v`, with the decimal exponent of the first.
inline int shortestDigits(double v, int& exponent) {
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (std::strtod(buf, nullptr) == v) {
            exponent = std::atoi(std::strchr(buf, 'e') + 1);
            return digits;
        }
    }
    exponent = 0;
    return 17;
}
inline to_chars_result put(char* first, char* last, const char* text) {
    const std::size_t n = std::strlen(text);
    if (std::size_t(last - first) < n) return {last, errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, errc()};
}
}  // namespace pomi_compat
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
    if (v != v) return pomi_compat::put(first, last, std::signbit(v) ? "-nan" : "nan");
    if (v - v != 0) return pomi_compat::put(first, last, v < 0 ? "-inf" : "inf");
    char fixed[400], sci[64];
    int exponent = 0;
    const int digits = pomi_compat::shortestDigits(v, exponent);
    const int places = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", places, v);
    if (fmt == chars_format::fixed) return pomi_compat::put(first, last, fixed);
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    if (fmt == chars_format::scientific) return pomi_compat::put(first, last, sci);
    return pomi_compat::put(first, last, std::strlen(fixed) <= std::strlen(sci) ? fixed : sci);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return to_chars(first, last, v, chars_format::general);
}
#endif
}  // namespace std
