#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The server's JSON configuration: {"result": {...}} where `result` is what the
/// version check answers, word for word.
class ServerConfig {
public:
    /// Reads and checks a config file; throws ConfigError naming the file and the fault: a file that cannot be
    /// read, is not JSON, has no object `result`, or has a list member that is not a list. Single values the
    /// game cannot read are only warned about: the game falls back on them and goes on.
    static ServerConfig load(const std::string& path);
    /// Checks an already parsed config (same rules as load).
    static ServerConfig fromJson(nlohmann::json document, const std::string& origin = "config");

    const nlohmann::json& result() const { return result_; }
    /// The serialised version-check answer, built once since it never changes while running.
    const std::string& versionAnswer() const { return versionAnswer_; }
    /// Members the game reads that this config lacks or that the game reads otherwise than written (not
    /// fatal: the game copes, but say so).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    nlohmann::json result_;
    std::string versionAnswer_;
    std::vector<std::string> warnings_;
};

}  // namespace server
