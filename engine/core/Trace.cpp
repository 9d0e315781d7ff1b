#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

void Trace::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot open trace file '" + path + "': " + std::strerror(errno));
    if (file_) std::fclose(file_);
    file_ = f;
}

std::string Trace::formatLine(double t, const std::string& ev, const nlohmann::json& fields) {
    // ordered_json keeps "t" and "ev" first, which makes traces easy to read and grep.
    nlohmann::ordered_json line;
    line["t"] = t;
    line["ev"] = ev;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key() == "t" || it.key() == "ev") continue;
            line[it.key()] = it.value();
        }
    }
    // Replacement instead of an exception: a bad UTF-8 text from outside must not end the run.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Trace::write(const std::string& ev, const nlohmann::json& fields) {
    if (!active()) return;
    double t = now_ ? now_() : 0.0;
    std::string line = formatLine(t, ev, fields);
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (memory_ || observer_) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (observer_) observer_(event);
        if (memory_) events_.push_back(std::move(event));
    }
}

std::vector<nlohmann::json> Trace::events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events_)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

}  // namespace engine
