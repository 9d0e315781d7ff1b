#include "ServerConfig.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "game/VersionNumber.h"

namespace server {
namespace {

// Every member the game reads from the version-check answer.
const char* const kReadMembers[] = {
    "version",       "ios_url",          "more_url",           "housead_list",
    "housead_path",  "housead_time",     "housealert_prob",    "full_banner_prob",
    "banner_pos",    "admob_exit_house", "admob_full_score",   "tnk_full_score",
    "normal_adfree", "install_applist",  "install_rewardlist", "install_click",
};

// The game refuses a whole answer in which one of these is not a list.
const char* const kListMembers[] = {"housead_list", "admob_exit_house", "install_applist", "install_rewardlist"};

// As the game reads a number from a text: nothing but blanks around it, finite.
bool isNumberLike(const nlohmann::json& v) {
    if (v.is_number()) return true;
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    std::size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    double n = 0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), n);
    return ec == std::errc() && s.find_first_not_of(" \t", std::size_t(end - s.data())) == std::string::npos &&
           std::isfinite(n);
}

// What the game will make of a member that is there; empty when it reads as written.
std::string howTheGameReads(const char* member, const nlohmann::json& v) {
    const std::string name = std::string("result.") + member + " " + v.dump();
    if (std::string(member) == "version") {
        if (v.is_number()) return {};
        double read = v.is_string() ? versionNumber(v.get<std::string>()) : 0;
        if (read == 0 || !std::isfinite(read))
            return name + " does not read as a version: the game asks no player to update";
        if (!isNumberLike(v)) return name + " reads as " + nlohmann::json(read).dump() + " in the game";
        return {};
    }
    for (const char* number : {"housead_time", "housealert_prob"})
        if (std::string(member) == number && !isNumberLike(v)) return name + " is not a number: the game reads it as 0";
    for (const char* text : {"ios_url", "more_url", "housead_path"})
        if (std::string(member) == text && !v.is_string()) return name + " is not a text: the game reads it as \"\"";
    return {};
}

}  // namespace

ServerConfig ServerConfig::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot read config file " + path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) throw ConfigError("config file " + path + " is not valid JSON");
    return fromJson(std::move(document), path);
}

ServerConfig ServerConfig::fromJson(nlohmann::json document, const std::string& origin) {
    if (!document.is_object() || !document.contains("result") || !document["result"].is_object())
        throw ConfigError(origin + ": needs an object member \"result\"");
    ServerConfig config;
    config.result_ = std::move(document["result"]);
    for (const char* list : kListMembers) {
        const nlohmann::json& v = config.result_.contains(list) ? config.result_[list] : nlohmann::json();
        if (!v.is_null() && !v.is_array())
            throw ConfigError(origin + ": result." + list + " must be a list (the game would refuse every answer)");
    }
    for (const char* member : kReadMembers) {
        if (!config.result_.contains(member)) {
            config.warnings_.push_back(std::string("result lacks \"") + member + "\"");
            continue;
        }
        if (std::string note = howTheGameReads(member, config.result_[member]); !note.empty())
            config.warnings_.push_back(note);
    }
    config.versionAnswer_ = nlohmann::json{{"result", config.result_}}.dump();
    return config;
}

}  // namespace server
