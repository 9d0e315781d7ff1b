#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

/// A named local key-value store, like a browser's local shared object: a JSON object kept in
/// "<dataDir>/<name>.json". Changes stay in memory until flush().
class LocalStore {
public:
    /// Opens the store `name` (a plain file name, e.g. "oru.minigame"; throws std::invalid_argument
    /// otherwise). A missing file gives an empty store; a corrupt one counts as empty and is logged.
    static LocalStore open(const std::filesystem::path& dataDir, const std::string& name, Log* log = nullptr);

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }

    /// The store's members; always a JSON object.
    nlohmann::json& data() { return data_; }
    const nlohmann::json& data() const { return data_; }

    /// Writes the store atomically, creating the data folder if needed. False (logged) on failure.
    bool flush();
    /// Empties the store and removes its file.
    void clear();

private:
    LocalStore(std::string name, std::filesystem::path path, Log* log);

    std::string name_;
    std::filesystem::path path_;
    Log* log_;
    nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace engine
