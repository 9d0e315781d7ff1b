#pragma once

namespace engine {

/// How far game time may fall short of a due time, a tween's end or a frame boundary and still count as
/// reaching it: sums of 1/60 s steps miss round durations and multiples of 1/fps by rounding (about 1e-16 s
/// a step), never by a thousandth of a frame.
inline constexpr double kTimeEps = 1e-9;

}  // namespace engine
