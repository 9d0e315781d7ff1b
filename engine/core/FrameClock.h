#pragma once
#include <cstdint>

namespace engine {

/// Game time in fixed steps of 1/fps. Everything timed reads this, never the wall clock,
/// so a run replays exactly however fast the machine is.
class FrameClock {
public:
    /// `fps` must be positive.
    explicit FrameClock(int fps = 60);

    int fps() const { return fps_; }
    /// Length of one frame in seconds.
    double dt() const { return 1.0 / fps_; }
    /// Game seconds since start: frame() / fps, computed by division so whole-frame times stay exact.
    double now() const { return double(frame_) / fps_; }
    /// Frames stepped since start.
    std::uint64_t frame() const { return frame_; }
    /// Advances by one frame.
    void step() { ++frame_; }
    /// Whole frames needed to cover `seconds` (rounded to the nearest frame, at least 0).
    std::uint64_t framesFor(double seconds) const;

private:
    int fps_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
