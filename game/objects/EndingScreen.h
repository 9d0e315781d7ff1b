#pragma once
#include <cstdint>

#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Image;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens
namespace objects {

class DishObj;
class PomiObj;

/// Scene 15: the finished dish to eat, draw on, photograph and share, and the replay.
class EndingScreen : public engine::Sprite {
public:
    EndingScreen(engine::Context& context, screens::InGame& inGame, PomiObj& chef, engine::Image& table);
    ~EndingScreen() override;

    /// Opens the screen on the finished `dish` of snack `kind`.
    void init(int kind, DishObj& dish);
    /// Bakes the drawing into the picture.
    void drawRender();
    /// Takes the drawing out of the picture again, to draw on.
    void drawMode();
    void setColor(std::uint32_t colour);
    void setBrush(int index);
    void setSticker(int index);

    const char* className() const override { return "EndingScreen"; }

private:
    void drawScreen();

    [[maybe_unused]] engine::Context& _context;
    [[maybe_unused]] screens::InGame& _inGame;
    [[maybe_unused]] PomiObj& _pomi;
    [[maybe_unused]] engine::Image& _table;
};

}  // namespace objects
