#pragma once
#include <array>
#include <cstdint>

#include "engine/anim/Timeline.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Button;
class Image;
class Quad;
}  // namespace engine

namespace objects {

class EndingScreen;

/// The ending's chooser: a dimmed panel with a 4 × 5 grid of brush shapes, colours or stickers. A touch on
/// a cell hands the choice to the ending screen and closes the panel; the back button closes it without one.
class ColorObj : public engine::Sprite {
public:
    static constexpr int SHAPES = 0;
    static constexpr int COLOURS = 1;
    static constexpr int STICKERS = 2;
    static constexpr int CELLS = 20;
    static constexpr std::array<std::uint32_t, CELLS> colorList = {
        0xFF0000, 0xF5A112, 0xD56A00, 0x7D3302, 0xFFEFCC, 0xFFE54C, 0xB0D717, 0x45A945, 0x6DDEBC, 0x72D2FC,
        0x458CF5, 0x3151CE, 0xFFAACC, 0xFF4DA6, 0xC26BE9, 0x8F2292, 0xFFFFFF, 0xD5D5D5, 0x746058, 0x000000};

    ColorObj(engine::Context& context, EndingScreen& endingScreen);
    ~ColorObj() override;

    /// Opens the panel on brush shapes (SHAPES), colours (COLOURS) or stickers (STICKERS).
    void init(int mode);

    int type() const { return _type; }
    const char* className() const override { return "ColorObj"; }

private:
    void drawScreen();
    void choose(int cell);
    void close();
    engine::Timeline timeline() const;

    engine::Context& _context;
    EndingScreen& _endingScreen;
    int _type = COLOURS;

    engine::Quad* dim = nullptr;
    std::array<engine::Image*, CELLS> vImg{};
    engine::Button* backBtn = nullptr;

    engine::ListenerScope _input;
};

}  // namespace objects
