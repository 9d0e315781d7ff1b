/*
 * Builds the icons of all categories once, hidden, and then shows one category at a time. init
 * arms the touches and grows the icons; a touch goes through pick to InGame::setDeco and on to
 * close, which the back button calls directly. close shrinks the icons and leaves the hiding to
 * destroy a moment later. The pop-up has to be on the stage before init is called, since the
 * button and icons are created when it is first added.
 */
#include "objects/DisplayObj.h"

#include <string>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/runtime/Context.h"
#include "screens/InGame.h"

namespace objects {

namespace {
constexpr float kSmall = 0.3f;
constexpr double kGrowTime = 0.3;
// Shorter than the 0.3 s shrink, so the pop-up disappears while the icons are still getting
// smaller.
constexpr double kCloseTime = 0.2;
}  // namespace

DisplayObj::DisplayObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

DisplayObj::~DisplayObj() = default;

void DisplayObj::drawScreen() {
    using engine::Label;
    mk = make<engine::Quad>(Label("mk"), 480.f, 800.f, 0x000000);
    mk->setAlpha(0.5f);

    auto& atlas3 = Assets::getAtlas3();
    for (int c = 0; c < CATEGORIES; ++c) {
        const Grid& g = GRIDS[size_t(c)];
        auto frames = Assets::frames(atlas3, "icon" + std::to_string(c), g.icons);
        const std::string field = "vIcon" + std::to_string(c);
        for (int i = 0; i < g.icons; ++i) {
            // Each icon is a clip holding the frames of its whole category, paused on frame i. Its
            // name carries the same number, which pick reads back as the item.
            auto* icon = make<engine::MovieClip>(Label(field, i), frames);
            icon->pause();
            icon->setCurrentFrame(i);
            icon->setName(std::to_string(i));
            icon->setPivot(g.pivot, g.pivot);
            // In category 3, with 5 columns and spacing 96, icon 7 falls in column 2 of row 1: (50
            // + 2 × 96, 60 + 96) = (242, 156).
            icon->setPosition(g.x0 + float(i % g.columns) * g.spacing, g.y0 + float(i / g.columns) * g.spacing);
            icon->setScale(g.scale);
            icon->setVisible(false);
            iconArr[size_t(c)].push_back(icon);
        }
    }

    auto& commons = Assets::getCommons();
    backBtn = make<engine::Button>(Label("backBtn"), engine::Button::Def{.up = Assets::frame(commons, "backBtnS0000"),
                                                                         .down = Assets::frame(commons, "backBtnS0001"),
                                                                         .text = {}});
    backBtn->setPosition(171, 610);
    setVisible(false);
}

void DisplayObj::init(int category) {
    if (category < 0 || category >= CATEGORIES) {
        _context.log.warn("decoration pop-up: no category " + std::to_string(category));
        return;
    }
    setVisible(true);
    _type = category;
    for (auto& list : iconArr)
        for (auto* icon : list) icon->setVisible(false);

    // Drops the handlers of an earlier opening, so reopening does not leave an icon or the back
    // button with two.
    _input.clear();
    engine::Timeline tl(_context.juggler, *this);
    const float full = GRIDS[size_t(category)].scale;
    for (auto* icon : iconArr[size_t(category)]) {
        _input.onTouch(*icon, engine::TouchPhase::Began, [this, icon](const engine::Touch&) { pick(*icon); });
        icon->setVisible(true);
        icon->setScale(kSmall);
        // A shrink from the last close can still be running, as it outlasts the hiding; left alone
        // it would pull against the growth.
        tl.removeTweens(*icon);
        tl.tween(*icon, kGrowTime).scaleTo(full);
    }
    _input.onTriggered(*backBtn, [this] { close(); });
}

void DisplayObj::pick(const engine::MovieClip& icon) {
    // The conversion relies on the numeric names given in drawScreen. Icon "12" of category 2 is
    // passed on as ("deco2", 12).
    const int item = std::stoi(icon.name());
    _inGame.setDeco("deco" + std::to_string(_type), item);
    close();
}

void DisplayObj::close() {
    // Touches end before the shrink begins, so a second tap during the animation cannot pick
    // another item.
    _input.clear();
    engine::Timeline tl(_context.juggler, *this);
    const float full = GRIDS[size_t(_type)].scale;
    for (auto* icon : iconArr[size_t(_type)]) {
        // The growing tween would otherwise set its scale once more before the shrink starts.
        tl.removeTweens(*icon);
        icon->setScale(full);
        tl.tween(*icon, kGrowTime).scaleTo(kSmall);
    }
    tl.at(kCloseTime, [this] { destroy(); });
}

void DisplayObj::destroy() {
    setVisible(false);
    _input.clear();
    for (auto& list : iconArr)
        for (auto* icon : list) icon->setVisible(false);
}

}  // namespace objects
