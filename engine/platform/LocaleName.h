#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Locale names as the game sees them: language and region joined by '-' ("ko-KR").
class LocaleName {
public:
    /// Used when nothing names a locale.
    static constexpr const char* kDefault = "en-US";

    /// A POSIX or BCP-47 name ("ko_KR.UTF-8", "en_US", "sr_RS@latin", "ko-KR", "ko") in our form.
    /// Nullopt for "", "C", "POSIX" and names that are not language names.
    static std::optional<std::string> normalise(std::string_view name);

    /// The first of $LC_ALL, $LC_MESSAGES, $LANG that is set and not empty decides, as POSIX
    /// does; "C" or "POSIX" there means no preference. `getenv` is injected for tests.
    static std::optional<std::string> fromEnvironment(const std::function<const char*(const char*)>& getenv);
};

}  // namespace engine
