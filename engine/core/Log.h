#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The debug log. An instance handed around through the Context, never a global.
/// Lines go to stderr (unless switched off), to an optional file, and to any sinks.
class Log {
public:
    enum class Level { Debug, Info, Warn, Error };

    explicit Log(Level minimum = Level::Info);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// Also writes every line to `path` (appending). Returns false, with an error line, when it cannot.
    bool openFile(const std::string& path);
    void setEchoToStderr(bool on) { echo_ = on; }
    void setMinimum(Level level) { minimum_ = level; }
    Level minimum() const { return minimum_; }
    /// Supplies the game time printed at the start of each line (none by default).
    void setTimeSource(std::function<double()> now) { now_ = std::move(now); }
    /// Receives every line at or above the minimum level (tests collect diagnostics this way).
    void addSink(std::function<void(Level, const std::string&)> sink) { sinks_.push_back(std::move(sink)); }

    void write(Level level, const std::string& message);
    void debug(const std::string& message) { write(Level::Debug, message); }
    void info(const std::string& message) { write(Level::Info, message); }
    void warn(const std::string& message) { write(Level::Warn, message); }
    void error(const std::string& message) { write(Level::Error, message); }

    static const char* levelName(Level level);

private:
    Level minimum_;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    std::function<double()> now_;
    std::vector<std::function<void(Level, const std::string&)>> sinks_;
};

}  // namespace engine
