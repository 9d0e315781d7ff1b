// What the game reads of the server's answers, apart from the manager, so that it can be checked (and
// fuzzed) on its own: nothing here touches the engine or the game.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "JsonNesting.h"
#include "VersionNumber.h"
#include "manager/AdSettings.h"
#include "net/ConnectMgr.h"

namespace net {

namespace {

// Clamped first: casting a double outside int's range is undefined.
int toInt(double v) {
    return int(
        std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

double toNumber(const nlohmann::json& value) { return manager::AdSettings::toNumber(value); }

// Keys of a PHP array that lost rows to a filter: "0", "2", "7"; nullopt for any other key.
std::optional<unsigned long long> listIndex(const std::string& key) {
    if (key.empty() || key.size() > 18 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    unsigned long long n = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return n;
}

// A list member as a list; nullopt when it cannot be one.
std::optional<nlohmann::json> asList(const nlohmann::json& value) {
    if (value.is_array()) return value;
    if (!value.is_object()) return std::nullopt;
    std::vector<std::pair<unsigned long long, const nlohmann::json*>> rows;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto index = listIndex(it.key());
        if (!index) return std::nullopt;
        rows.emplace_back(*index, &it.value());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows) list.push_back(*row.second);
    return list;
}

}  // namespace

std::optional<nlohmann::json> ConnectMgr::readResult(const std::string& body, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<nlohmann::json> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Copying or writing out a parsed value recurses once per level, as in the server, which refuses the same.
    if (nestingDepth(body) > kMaxAnswerDepth)
        return refuse("answer is nested deeper than " + std::to_string(kMaxAnswerDepth) + " levels");
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next line refuses.
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return refuse("answer is not a JSON object");
    auto result = answer.find("result");
    // A `result` of null counts as present here. readRank(), readVersionAnswer() and showRank()
    // each refuse it by asking for an object.
    if (result == answer.end()) return refuse("answer has no result");
    // Moved out of the local tree, which ends here anyway, so the result is not copied level by
    // level.
    return std::move(*result);
}

std::optional<double> ConnectMgr::readRank(const nlohmann::json& result) {
    if (!result.is_object()) return std::nullopt;
    auto info = result.find("rank_info");
    if (info == result.end() || !info->is_object()) return std::nullopt;
    auto rank = info->find("rank");
    if (rank == info->end() || !(rank->is_number() || rank->is_string())) return std::nullopt;
    const double n = toNumber(*rank);
    if (std::isnan(n)) return std::nullopt;
    // Kept a number: a rank past int's range from the server must not go through an int cast.
    return std::trunc(n);
}

ConnectMgr::VersionAnswer ConnectMgr::readVersionAnswer(const nlohmann::json& r) {
    VersionAnswer a;
    if (!r.is_object()) {
        a.problem = "result is not an object";
        return a;
    }
    auto fallback = [&](const char* member, const char* as) {
        std::string value = r.contains(member) ? r[member].dump() : std::string("missing");
        if (value.size() > 200) value = value.substr(0, 200) + "…";
        a.fallbacks.push_back(std::string("result.") + member + " " + value + " reads as " + as);
    };
    a.result = r;
    for (const char* list : LIST_MEMBERS) {
        if (!r.contains(list) || r[list].is_null() || r[list].is_array()) continue;
        if (auto rows = asList(r[list])) {
            a.result[list] = std::move(*rows);
        } else {
            fallback(list, "an empty list");
            a.result[list] = nlohmann::json::array();
        }
    }

    const nlohmann::json none;
    const nlohmann::json& version = r.contains("version") ? r["version"] : none;
    double v = version.is_number()   ? version.get<double>()
               : version.is_string() ? versionNumber(version.get_ref<const std::string&>())
                                     : 0;
    if (!std::isfinite(v)) v = 0;
    if (v == 0) fallback("version", "0, no update");
    a.version = v;

    auto text = [&](const char* member, std::string& out) {
        if (!r.contains(member) || r[member].is_null()) return;
        if (r[member].is_string())
            out = r[member].get<std::string>();
        else
            fallback(member, "\"\"");
    };
    text("ios_url", a.iosUrl);
    text("more_url", a.moreUrl);
    text("housead_path", a.houseAdPath);
    if (a.result.contains("housead_list") && a.result["housead_list"].is_array())
        a.houseAdList = a.result["housead_list"];

    auto number = [&](const char* member) {
        if (!r.contains(member) || r[member].is_null()) return 0.0;
        const double n = toNumber(r[member]);
        if (std::isfinite(n)) return n;
        fallback(member, "0");
        return 0.0;
    };
    a.houseAdTime = toInt(number("housead_time"));
    a.houseAlertProb = number("housealert_prob");
    return a;
}

}  // namespace net
