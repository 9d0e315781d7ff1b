#include "ServerConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace server {
namespace {

// Every member the game reads from the version-check answer.
const char* const kReadMembers[] = {
    "version",          "ios_url",         "more_url",         "housead_list",     "housead_path",
    "housead_time",     "housealert_prob", "full_banner_prob", "banner_pos",       "admob_exit_house",
    "admob_full_score", "tnk_full_score",  "normal_adfree",    "install_applist",  "install_rewardlist",
    "install_click",
};

bool isNumberLike(const nlohmann::json& v) {
  if (v.is_number()) return true;
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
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
  if (!config.result_.contains("version") || !isNumberLike(config.result_["version"]))
    throw ConfigError(origin + ": result.version must be a number or numeric text");
  for (const char* member : kReadMembers)
    if (!config.result_.contains(member)) config.warnings_.push_back(std::string("result lacks \"") + member + "\"");
  config.versionAnswer_ = nlohmann::json{{"result", config.result_}}.dump();
  return config;
}

}  // namespace server
