/*
 * Checks how raw locale names are reduced to language and region tags, and which source of a
 * locale wins when several are present. Both tests walk a table of cases and stream the input or
 * the case name, so a failure tells which row broke. The lookups of the environment and the system
 * are passed in as lambdas, which keeps the machine's own settings out of the results.
 */
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/LocaleName.h"

using engine::DesktopPlatform;
using engine::LocaleName;

TEST(LocaleName, NormalisesPosixAndTagNames) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"ko_KR.UTF-8", "ko-KR"},
        {"en_US", "en-US"},
        {"ja_JP.eucJP", "ja-JP"},
        {"sr_RS@latin", "sr-RS"},
        {"ko-KR", "ko-KR"},
        {"KO_kr", "ko-KR"},
        {"ko", "ko"},
        {"zh_Hant_TW", "zh-TW"},
        {"es_419", "es-419"},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"", std::nullopt},
        {"1234", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LocaleName::normalise(in), out) << in;
}

TEST(LocaleName, ResolutionOrderOverrideEnvironmentSystemDefault) {
    struct Case {
        const char* what;
        std::string override;
        std::map<std::string, std::string> env;
        std::optional<std::string> system;
        std::string expected;
    };
    // An empty variable is passed over, but one holding POSIX ends the search of the environment:
    // with LC_ALL=POSIX and LANG=ko_KR the system's de-DE is expected, not ko-KR.
    const Case cases[] = {
        {"override wins", "ko_KR", {{"LANG", "en_US.UTF-8"}}, "ja-JP", "ko-KR"},
        {"bad override ignored", "!!", {{"LANG", "en_GB.UTF-8"}}, std::nullopt, "en-GB"},
        {"LC_ALL before LANG", "", {{"LC_ALL", "ko_KR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, std::nullopt, "ko-KR"},
        {"LC_MESSAGES before LANG", "", {{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, std::nullopt, "ja-JP"},
        {"empty LC_ALL skipped", "", {{"LC_ALL", ""}, {"LANG", "ko_KR"}}, std::nullopt, "ko-KR"},
        {"C means no preference", "", {{"LANG", "C"}}, std::nullopt, "en-US"},
        {"POSIX falls to the system", "", {{"LC_ALL", "POSIX"}, {"LANG", "ko_KR"}}, "de-DE", "de-DE"},
        {"nothing set", "", {}, std::nullopt, "en-US"},
    };
    for (const auto& c : cases) {
        // Absent names give null and names set to nothing give an empty string, as with the
        // standard getenv; the pointers stay valid because the table outlives the call.
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        auto system = [&] { return c.system; };
        EXPECT_EQ(DesktopPlatform::resolveLocale(c.override, getenv, system), c.expected) << c.what;
    }
}
