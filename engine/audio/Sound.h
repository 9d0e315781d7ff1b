#pragma once
#include <string>

namespace engine {

/// A loaded sound, owned by the AudioDevice that loaded it. Copyable handle; a silent handle plays nothing.
struct Sound {
    int id = -1;          ///< device-specific; negative = silent
    std::string path;     ///< the file it came from, for diagnostics
    double lengthMs = 0;  ///< length of one play from the beginning

    bool silent() const { return id < 0; }
};

}  // namespace engine
