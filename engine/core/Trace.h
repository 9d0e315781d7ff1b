#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// The play trace: JSON Lines, one event per line, {"t": game seconds, "ev": name, ...fields}.
/// Each line is flushed at once so a crash or a kill loses nothing already traced.
/// Without a file or memory target every call is a no-op.
class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Writes to `path` (truncated). Throws std::runtime_error naming the file when it cannot be opened.
    void openFile(const std::string& path);
    /// Keeps events in memory, readable through events().
    void keepInMemory(bool on = true) { memory_ = on; }
    /// Game time stamped on each event; 0 until set.
    void setTimeSource(std::function<double()> now) { now_ = std::move(now); }
    /// Sees every event as it is written, file or not (the script player waits on them).
    void setObserver(std::function<void(const nlohmann::json&)> observer) { observer_ = std::move(observer); }
    bool active() const { return file_ || memory_ || observer_; }

    /// Records one event. `fields` must be an object (or null); its members follow "t" and "ev".
    void write(const std::string& ev, const nlohmann::json& fields = nlohmann::json::object());

    /// Events kept in memory, oldest first.
    const std::vector<nlohmann::json>& events() const { return events_; }
    /// Events of one name, oldest first.
    std::vector<nlohmann::json> events(const std::string& ev) const;
    void clearMemory() { events_.clear(); }

    /// The line written for an event (no trailing newline).
    static std::string formatLine(double t, const std::string& ev, const nlohmann::json& fields);

private:
    std::FILE* file_ = nullptr;
    bool memory_ = false;
    std::function<double()> now_;
    std::function<void(const nlohmann::json&)> observer_;
    std::vector<nlohmann::json> events_;
};

}  // namespace engine
