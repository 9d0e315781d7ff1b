/*
 * Locale names are cut at their separators and the pieces judged by length and kind of character,
 * with no list of real languages behind it. The environment lookup only picks which variable
 * decides and leaves the reading to the normaliser.
 */
#include "engine/platform/LocaleName.h"

#include <cctype>

namespace engine {

namespace {

// True for an empty text, so callers check the length as well.
bool allAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> LocaleName::normalise(std::string_view name) {
    // Drop ".codeset" and "@modifier".
    name = name.substr(0, name.find_first_of(".@"));
    // Tested after the codeset is cut, so "C.UTF-8" also counts as no preference.
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    std::size_t sep = name.find_first_of("_-");
    std::string_view language = name.substr(0, sep);
    if (language.size() < 2 || language.size() > 3 || !allAlpha(language)) return std::nullopt;
    std::string out = lower(language);
    if (sep == std::string_view::npos) return out;
    std::string_view rest = name.substr(sep + 1);
    // Skip a script subtag ("zh_Hant_TW") and keep the region.
    std::size_t next = rest.find_first_of("_-");
    std::string_view region = rest.substr(0, next);
    // "zh_Hant_TW" leaves "Hant_TW", whose first piece has four characters, so "TW" is taken and
    // the result is "zh-TW".
    if (region.size() == 4 && next != std::string_view::npos) region = rest.substr(next + 1);
    if (region.size() == 2 && allAlpha(region)) return out + "-" + upper(region);
    if (region.size() == 3 && std::isdigit(static_cast<unsigned char>(region[0])))
        return out + "-" + std::string(region);
    // An unrecognised region is dropped and the language kept: "zh_Hant" gives "zh".
    return out;
}

std::optional<std::string> LocaleName::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(var);
        // Returns even when the name is unusable: LC_ALL=C hides LANG=ko_KR.
        if (value && *value) return normalise(value);
    }
    return std::nullopt;
}

}  // namespace engine
