#pragma once
#include <string>

#include "engine/events/Event.h"

namespace events {

/// Asks the root to switch screens; `params.id` names the switch ("introToGame" or "gameToIntro").
class NavigationEvent : public engine::Event {
public:
    static constexpr const char* CHANGE_SCREEN = "changeScreen";

    struct Params {
        std::string id;
    };

    NavigationEvent(std::string type, Params params, bool bubbles = false)
        : engine::Event(std::move(type), bubbles), params(std::move(params)) {}

    Params params;
};

}  // namespace events
