#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

struct AppEntry {
    std::string package;
    bool installed = false;
    bool running = false;
    bool operator==(const AppEntry&) const = default;
};

/// The other apps "on the device": a JSON list a tester edits, e.g.
/// [{"package": "com.oru.example", "installed": true, "running": false}].
class AppList {
public:
    /// Kept in memory only (tests).
    explicit AppList(std::vector<AppEntry> apps = {});
    /// Kept in `file`, created with an example on first use and read again at every question,
    /// so edits apply while the game runs. A malformed file counts as an empty list (logged).
    static AppList fromFile(std::filesystem::path file, Log* log);

    std::vector<AppEntry> apps() const;
    void setApps(std::vector<AppEntry> apps);
    std::optional<AppEntry> find(const std::string& package) const;

    bool isInstalled(const std::string& package) const;
    bool isRunning(const std::string& package) const;
    /// Starts an installed app (it is running from then on); false when it is not installed.
    bool start(const std::string& package);

    static std::vector<AppEntry> example();

private:
    std::vector<AppEntry> load() const;

    std::optional<std::filesystem::path> file_;
    Log* log_ = nullptr;
    std::vector<AppEntry> apps_;
};

}  // namespace engine
