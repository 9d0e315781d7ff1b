/*
 * Turns the server's parsed answer into placement settings, tolerating absent and oddly typed
 * values. read looks each key up through member, which gives a null pointer for an absent one, and
 * toNumber turns that pointer into "not a number" instead of falling back to a default. Such
 * values stay in the fields and are reported through the problems list. The install offer, the
 * ad-free flag and the scores are read last, on Android only.
 */
#include "manager/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace manager {

namespace {

// Null means the key is absent or the value is no object; a key holding JSON null still yields a
// pointer. The pointer leads into the given object and is valid only as long as that is.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Matches JSON strings only, case included: a boolean true does not equal the text "true".
bool isText(const nlohmann::json& object, const char* key, const char* text) {
    const nlohmann::json* v = member(object, key);
    return v && v->is_string() && v->get_ref<const std::string&>() == text;
}

double textToNumber(std::string t) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The cast matters because isspace is undefined for negative char values, which bytes beyond
    // ASCII can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!t.empty() && space(t.back())) t.pop_back();
    std::size_t start = 0;
    while (start < t.size() && space(t[start])) ++start;
    t = t.substr(start);
    if (t.empty()) return 0;
    double sign = 1;
    std::string_view rest = t;
    if (rest.front() == '+' || rest.front() == '-') {
        if (rest.front() == '-') sign = -1;
        rest.remove_prefix(1);
    }
    if (rest == "Infinity") return sign * std::numeric_limits<double>::infinity();
    // A bare "0x" is too short for this branch and ends as not a number at the character check
    // below. "0x1F" runs 1, then 1 * 16 + 15 = 31.
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        double v = 0;
        for (char c : rest.substr(2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return nan;
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        return sign * v;
    }
    // from_chars would also take "inf" and "nan", which are not numbers here.
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return nan;
    double v = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    // from_chars stops at the first character it cannot use, so "1.5.2" is caught by the end
    // check; a value out of range, such as "1e999", is caught by the error code.
    if (ec != std::errc() || end != rest.data() + rest.size()) return nan;
    return sign * v;
}

}  // namespace

double AdSettings::toNumber(const nlohmann::json* value) {
    if (!value) return std::numeric_limits<double>::quiet_NaN();
    if (value->is_null()) return 0;
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return textToNumber(value->get<std::string>());
    return std::numeric_limits<double>::quiet_NaN();
}

void AdSettings::read(const nlohmann::json& result, bool android, std::vector<std::string>* problems) {
    auto note = [&](const char* key, const std::string& what) {
        if (!problems) return;
        const nlohmann::json* v = member(result, key);
        problems->push_back(std::string(key) + " " + (v ? v->dump() : std::string("missing")) + " " + what);
    };
    _initialised = true;
    // The starting value is overwritten even when the key is missing, which leaves not a number
    // here.
    _full_banner_prob = toNumber(member(result, "full_banner_prob"));
    if (std::isnan(_full_banner_prob)) note("full_banner_prob", "is not a number: cleared scenes show no interstitial");
    const nlohmann::json* exitHouse = member(result, "admob_exit_house");
    _admob_exit_house = exitHouse ? *exitHouse : nlohmann::json();
    _banner_pos = isText(result, "banner_pos", "T") ? "TOP" : "BOTTOM";
    // Elsewhere the remaining fields keep what they held; from a fresh start that is a share of 1
    // for the ad network and 0 for the offerwall.
    if (!android) return;

    if (const nlohmann::json* apps = member(result, "install_applist"); apps && !apps->is_null()) {
        _install_applist = *apps;
        const nlohmann::json* rewards = member(result, "install_rewardlist");
        _install_rewardlist = rewards ? *rewards : nlohmann::json();
        // This flag and _adfreeFlag are only ever raised here; a later answer without them does
        // not lower them.
        if (isText(result, "install_click", "TRUE")) _adOruChkClickInstallFlag = true;
    }
    if (isText(result, "normal_adfree", "true")) _adfreeFlag = true;

    double admob = toNumber(member(result, "admob_full_score"));
    const double tnk = toNumber(member(result, "tnk_full_score"));
    if (std::isnan(admob)) note("admob_full_score", "is not a number: the offerwall is tried first");
    if (std::isnan(tnk)) note("tnk_full_score", "is not a number: the offerwall is tried first");
    // Two zeros would make the division below 0 / 0; this gives the ad network everything instead.
    // Scores of 3 and 1 become shares of 0.75 and 0.25.
    if (admob == 0 && tnk == 0) admob = 1;
    // Scores that are not numbers leave both shares not a number: the offerwall is then not prepared.
    _admob_full_score = admob / (admob + tnk);
    _tnk_full_score = 1 - _admob_full_score;
}

}  // namespace manager
