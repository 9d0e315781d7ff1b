#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
}

namespace ui {

/// The wait animation shown while the game talks to the server or waits for an ad.
class PopLoading : public engine::Sprite {
public:
    explicit PopLoading(engine::Context& context);
    void init();
    void destroy();
    const char* className() const override { return "PopLoading"; }

private:
    engine::Context& _context;
};

}  // namespace ui
