/*
 * Formats each message that reaches the minimum level into one line and passes it to stderr, the
 * file and then the sinks. Sinks get the bare level and message, without the time stamp or level
 * prefix.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

namespace engine {

Log::Log(Level minimum) : minimum_(minimum) {}

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        error("cannot open log file '" + path + "': " + std::strerror(errno));
        return false;
    }
    // The old file is closed only once the new one is open, so a failed call leaves logging as it
    // was.
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

const char* Log::levelName(Level level) {
    switch (level) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warn:
        return "warn";
    case Level::Error:
        return "error";
    }
    return "?";
}

void Log::write(Level level, const std::string& message) {
    if (level < minimum_) return;
    std::string line;
    if (now_) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%9.3f ", now_());
        line += stamp;
    }
    line += '[';
    line += levelName(level);
    line += "] ";
    line += message;
    line += '\n';
    if (echo_) std::fputs(line.c_str(), stderr);
    if (file_) {
        std::fputs(line.c_str(), file_);
        // Flushed per line, so that a crash does not lose lines still in the buffer.
        std::fflush(file_);
    }
    for (auto& sink : sinks_) sink(level, message);
}

}  // namespace engine
