#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class MovieClip;
class Quad;
}  // namespace engine

namespace ui {

/// The wait animation shown while the game talks to the server or waits for an ad. It does not keep
/// touches from the game by itself.
class PopLoading : public engine::Sprite {
public:
    explicit PopLoading(engine::Context& context);
    ~PopLoading() override;
    void init();
    void destroy();
    engine::MovieClip* animation() const { return LoadingImg; }
    const char* className() const override { return "PopLoading"; }

private:
    void drawScreen();

    engine::Context& _context;
    engine::Quad* dim = nullptr;
    engine::MovieClip* LoadingImg = nullptr;
};

}  // namespace ui
