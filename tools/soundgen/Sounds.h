#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

enum class Kind {
    Effect,    ///< one-shot, peak at -1 dBFS, faded at both ends
    Tune,      ///< music played once, quieter than the effects
    Loop,      ///< seamless loop: periodic content, starts on a zero crossing
    MusicLoop  ///< seamless loop at music level
};

struct Sound {
    std::string name;
    Kind kind;
    Buffer (*make)(Rng&);
};

std::vector<Sound> effectSounds();
std::vector<Sound> musicSounds();

/// Makes a loop of `length` samples from a longer render by crossfading its tail into its head.
Buffer loopCrossfade(const Buffer& longer, std::size_t length, std::size_t fade);

}  // namespace soundgen
