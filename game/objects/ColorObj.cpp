/*
 * Shows one grid of twenty cells that serves shapes, colours and stickers by swapping textures.
 * init picks the mode and attaches the handlers; a touched cell goes through choose to the ending
 * screen, and both choosing and going back end in close. _type decides which textures the cells
 * carry and how a cell number is read.
 */
#include "objects/ColorObj.h"

#include <cstdio>
#include <string>

#include "Assets.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "objects/EndingScreen.h"

namespace objects {

namespace {
// The type indexes the prefix table, so it must be 0 to 2. For example, type 2 and cell 7 give
// "stickerImg0007".
std::string cellFrame(int type, int cell) {
    static constexpr const char* kPrefix[] = {"penImg", "colorImg", "stickerImg"};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%04d", kPrefix[type], cell);
    return buf;
}
}  // namespace

ColorObj::ColorObj(engine::Context& context, EndingScreen& endingScreen)
    : _context(context), _endingScreen(endingScreen) {
    onFirstAddedToStage([this] { drawScreen(); });
}

ColorObj::~ColorObj() = default;

engine::Timeline ColorObj::timeline() const { return {_context.juggler, *this}; }

void ColorObj::drawScreen() {
    auto& commons = Assets::getCommons();
    // Takes every touch, so nothing under the open panel reacts.
    dim = make<engine::Quad>(engine::Label("dim"), 480.f, 800.f, 0x000000);
    dim->setAlpha(0.5f);

    for (int i = 0; i < CELLS; ++i) {
        // The cells start with the textures of the initial _type, which lets init skip the swap
        // when that mode is opened first.
        vImg[i] = make<engine::Image>(engine::Label("vImg", i), Assets::frame(commons, cellFrame(_type, i)));
        vImg[i]->setPivot(54, 54);
        // Four cells to a row, 100 apart: cell 6 is column 2, row 1, so it lies at (300, 200).
        vImg[i]->setPosition(float(100 + (i % 4) * 100), float(100 + (i / 4) * 100));
    }

    backBtn = make<engine::Button>(
        engine::Label("backBtn"),
        engine::Button::Def{
            .up = Assets::frame(commons, "backBtnS0000"), .down = Assets::frame(commons, "backBtnS0001"), .text = {}});
    backBtn->setPosition(171, 570);

    setVisible(false);
}

void ColorObj::init(int mode) {
    // An unknown mode leaves the panel as it was and never reaches the prefix table.
    if (mode < SHAPES || mode > STICKERS) return;
    setVisible(true);
    if (mode != _type) {
        auto& commons = Assets::getCommons();
        for (int i = 0; i < CELLS; ++i) {
            vImg[i]->setTexture(Assets::frame(commons, cellFrame(mode, i)));
            // Pictures of another mode may differ in size, and the cell would otherwise keep its
            // old dimensions.
            vImg[i]->readjustSize();
        }
    }
    _type = mode;
    // Handlers from an earlier opening go first, so that one touch is not handled twice.
    _input.clear();
    _input.onTriggered(*backBtn, [this] { close(); });
    for (int i = 0; i < CELLS; ++i)
        _input.onTouch(*vImg[i], engine::TouchPhase::Began, [this, i](const engine::Touch&) { choose(i); });
}

void ColorObj::choose(int cell) {
    switch (_type) {
    case SHAPES:
        _endingScreen.setBrush(cell);
        break;
    case COLOURS:
        // Colours are passed on as the RGB value from the list, while shapes and stickers are
        // passed as the cell number.
        _endingScreen.setColor(colorList[cell]);
        break;
    case STICKERS:
        _endingScreen.setSticker(cell);
        break;
    }
    close();
}

// Input stops at once, but the panel stays up for another 0.1 s. drawMode is called only after it
// is hidden, whether or not something was chosen.
void ColorObj::close() {
    _input.clear();
    timeline().at(0.1, [this] {
        setVisible(false);
        _endingScreen.drawMode();
    });
}

}  // namespace objects
