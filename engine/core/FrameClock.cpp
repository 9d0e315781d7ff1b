#include "engine/core/FrameClock.h"

#include <cmath>
#include <stdexcept>

namespace engine {

FrameClock::FrameClock(int fps) : fps_(fps) {
    if (fps <= 0) throw std::invalid_argument("frame rate must be positive");
}

std::uint64_t FrameClock::framesFor(double seconds) const {
    if (!(seconds > 0)) return 0;
    // Rounding (not ceil) so that "wait 0.1" at 60 fps is 6 frames, not 7 through float noise.
    return std::uint64_t(std::llround(seconds * fps_));
}

}  // namespace engine
