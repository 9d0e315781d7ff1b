/*
 * Gives a touch phase its fixed lowercase word; a value that matches none of the cases falls
 * through to "?".
 */
#include "engine/events/TouchPhase.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Hover:
        return "hover";
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    }
    return "?";
}

}  // namespace engine
