/*
 * Answers questions about other apps from a list held in a JSON file when file_ is set, otherwise
 * in memory. Each query goes through load(), which parses the file anew, so nothing read from it
 * is cached between calls. Changes go the other way: start() loads the list, alters one entry and
 * hands the whole list to setApps(), which replaces the file's text or the vector.
 */
#include "engine/platform/AppList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"

namespace engine {

namespace {

nlohmann::json toJson(const std::vector<AppEntry>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : apps)
        list.push_back({{"package", a.package}, {"installed", a.installed}, {"running", a.running}});
    return list;
}

}  // namespace

AppList::AppList(std::vector<AppEntry> apps) : apps_(std::move(apps)) {}

AppList AppList::fromFile(std::filesystem::path file, Log* log) {
    AppList list;
    list.file_ = file;
    list.log_ = log;
    // A failed write of the example is only logged. file_ stays set, so later queries still try
    // that path and do not turn to memory.
    if (!FileStore::exists(file)) {
        std::string why;
        if (!FileStore::writeText(file, toJson(example()).dump(2) + "\n", &why) && log) log->warn("app list: " + why);
    }
    return list;
}

std::vector<AppEntry> AppList::example() {
    return {{"com.oru.example.installed", true, false}, {"com.oru.example.running", true, true}};
}

std::vector<AppEntry> AppList::load() const {
    if (!file_) return apps_;
    std::string why;
    auto text = FileStore::readText(*file_, &why);
    if (!text) {
        if (log_) log_->warn("app list: " + why);
        return {};
    }
    // With exceptions off, bad syntax gives a discarded value; the next test catches it along with
    // valid JSON of another type, such as an object.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        if (log_) log_->warn("app list " + file_->string() + " is not a JSON list; no apps are installed");
        return {};
    }
    std::vector<AppEntry> apps;
    for (const auto& row : j) {
        if (!row.is_object() || !row.contains("package") || !row["package"].is_string()) {
            if (log_) log_->warn("app list: entry without a \"package\" text skipped: " + row.dump());
            continue;
        }
        AppEntry e;
        e.package = row["package"].get<std::string>();
        // A missing key or a value that is not a boolean reads as false, so "installed": 1 means
        // not installed.
        auto flag = [&](const char* key) {
            auto it = row.find(key);
            return it != row.end() && it->is_boolean() && it->get<bool>();
        };
        e.installed = flag("installed");
        e.running = flag("running");
        apps.push_back(std::move(e));
    }
    return apps;
}

std::vector<AppEntry> AppList::apps() const { return load(); }

void AppList::setApps(std::vector<AppEntry> apps) {
    if (file_) {
        std::string why;
        if (!FileStore::writeText(*file_, toJson(apps).dump(2) + "\n", &why) && log_) log_->warn("app list: " + why);
    } else {
        apps_ = std::move(apps);
    }
}

std::optional<AppEntry> AppList::find(const std::string& package) const {
    for (auto& a : load())
        if (a.package == package) return a;
    return std::nullopt;
}

bool AppList::isInstalled(const std::string& package) const {
    auto a = find(package);
    return a && a->installed;
}

bool AppList::isRunning(const std::string& package) const {
    auto a = find(package);
    return a && a->installed && a->running;
}

// The first entry with this package name decides. An app already running gives true without a
// write.
bool AppList::start(const std::string& package) {
    auto apps = load();
    for (auto& a : apps) {
        if (a.package != package) continue;
        if (!a.installed) return false;
        if (!a.running) {
            a.running = true;
            // The move takes away the list that `a` refers into, so the function has to return
            // straight after it.
            setApps(std::move(apps));
        }
        return true;
    }
    return false;
}

}  // namespace engine
