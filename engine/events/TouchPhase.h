#pragma once

namespace engine {

/// Where a touch is in its life. A touch begins, moves (or stays put while other touches change) and ends;
/// a mouse without a pressed button hovers.
enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

const char* touchPhaseName(TouchPhase phase);

}  // namespace engine
