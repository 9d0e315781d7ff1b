#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

/// Deepest nesting of arrays and objects in JSON text, strings skipped. Parsing or writing a value recurses
/// once per level, so text nested tens of thousands deep is refused by this count first; the game reads the
/// server's answers and the publisher server reads the game's records with it.
inline std::size_t nestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}
