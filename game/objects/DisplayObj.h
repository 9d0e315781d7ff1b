#pragma once
#include <array>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Button;
class MovieClip;
class Quad;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The decoration pop-up: the screen dimmed under a grid of the item icons of one category. Touching an
/// icon picks it at once (through InGame::setDeco) and closes; the back button closes with no choice.
class DisplayObj : public engine::Sprite {
public:
    static constexpr int CATEGORIES = 9;
    /// How one category lays its icons out: the centre of icon i is
    /// (x0 + (i mod columns) × spacing, y0 + floor(i / columns) × spacing).
    struct Grid {
        int icons;
        int columns;
        float spacing;
        float x0, y0;
        float pivot;
        float scale;
    };
    static constexpr std::array<Grid, CATEGORIES> GRIDS = {{
        {13, 4, 110, 78, 72, 49, 1},
        {10, 4, 110, 78, 72, 49, 1},
        {19, 4, 110, 78, 72, 49, 1},
        {24, 5, 96, 50, 60, 49, 1},
        {11, 4, 110, 78, 72, 49, 1},
        {8, 4, 110, 78, 72, 49, 1},
        {6, 4, 110, 78, 72, 49, 1},
        {44, 6, 78, 37, 37, 39, 0.8f},
        {15, 4, 110, 78, 72, 49, 1},
    }};

    DisplayObj(engine::Context& context, screens::InGame& inGame);
    ~DisplayObj() override;

    /// Opens the pop-up on `category` (0 to 8): its icons grow from 0.3 to full scale in 0.3 s.
    void init(int category);
    /// Hides the pop-up and every icon.
    void destroy();

    int type() const { return _type; }
    const std::vector<engine::MovieClip*>& icons(int category) const { return iconArr.at(size_t(category)); }
    const char* className() const override { return "DisplayObj"; }

private:
    void drawScreen();
    void pick(const engine::MovieClip& icon);
    void close();

    engine::Context& _context;
    screens::InGame& _inGame;
    int _type = 0;

    engine::Quad* mk = nullptr;
    // vIcon0 … vIcon8, kept in category order.
    std::array<std::vector<engine::MovieClip*>, CATEGORIES> iconArr;
    engine::Button* backBtn = nullptr;

    engine::ListenerScope _input;
};

}  // namespace objects
