/*
 * Builds a scrolling strip of category buttons and, if the scene gave a path, a sauce bottle that
 * travels along it. A touch on a button is measured from press to release to tell a tap from a
 * drag, and a tap opens the pop-up for that button's category. squeeze plays the bottle's trip as
 * a timed sequence. Buttons and categories are matched by index, so both lists must keep the same
 * order.
 */
#include "objects/DecoMenu.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "Assets.h"
#include "com/oru/util/ScrollSprite.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/display/MovieClip.h"
#include "engine/events/TouchEvent.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "screens/InGame.h"

namespace objects {

namespace {
constexpr float kStripY = 10;
constexpr engine::Rect kViewport = {0, 0, 465, 150};
constexpr float kSpacing = 125;
constexpr int kTapSound = 0;
constexpr int kSqueezeSound = 17;
// Seconds the bottle spends on each stop or move.
constexpr double kStrokeTime = 0.2;
constexpr int kSauceColours = 6;
}  // namespace

DecoMenu::DecoMenu(engine::Context& context, screens::InGame& inGame, float stripX, std::vector<int> categories,
                   std::vector<engine::Point> path)
    : _context(context), _inGame(inGame), _stripX(stripX), _categories(std::move(categories)), _path(std::move(path)) {
    onFirstAddedToStage([this] { drawScreen(); });
}

DecoMenu::~DecoMenu() = default;

void DecoMenu::drawScreen() {
    using engine::Label;
    auto& atlas3 = Assets::getAtlas3();

    sp = make<com::oru::util::ScrollSprite>(Label("sp"));
    sp->setPosition(_stripX, kStripY);
    std::vector<std::unique_ptr<engine::DisplayObject>> items;
    for (size_t i = 0; i < _categories.size(); ++i) {
        auto button =
            std::make_unique<engine::MovieClip>(Assets::frames(atlas3, "deco" + std::to_string(_categories[i])));
        button->setLabel(Label("vImg", int(i)).text);
        button->pause();
        // The strip takes ownership of the buttons through items; vImg keeps plain pointers for
        // attaching handlers and finding the touched button.
        vImg.push_back(button.get());
        items.push_back(std::move(button));
    }
    sp->initData(std::move(items), kViewport, com::oru::util::ScrollSprite::ROW, kSpacing, false);

    // Without a path the bottle stays null, which init and squeeze check for.
    if (!_path.empty()) {
        sauce = make<engine::MovieClip>(Label("sauce"), Assets::frames(Assets::getAtlas2(), "sauce", kSauceColours));
        sauce->pause();
        sauce->setTouchable(false);
        // The path's stops place this point of the bottle, and the tilt of -45 degrees turns
        // around it.
        sauce->setPivot(65, 0);
        sauce->setRotation(float(-45 * std::numbers::pi / 180));
        sauce->setVisible(false);
    }
    setVisible(false);
}

void DecoMenu::init() {
    setVisible(true);
    sp->init();
    // Clearing first keeps a repeated init from attaching a second handler to each button.
    _input.clear();
    for (auto* button : vImg)
        _input.on<engine::TouchEvent>(*button, engine::Event::TOUCH,
                                      [this](engine::TouchEvent& e) { onButtonTouch(e); });
    if (sauce) sauce->setVisible(false);
}

void DecoMenu::destroy() {
    setVisible(false);
    _input.clear();
}

// Every button shares this handler, so it looks through them all for the one the touch belongs to.
void DecoMenu::onButtonTouch(const engine::TouchEvent& e) {
    for (size_t i = 0; i < vImg.size(); ++i) {
        if (const engine::Touch* t = e.getTouch(vImg[i], engine::TouchPhase::Began)) _touchX = t->globalX;
        if (const engine::Touch* t = e.getTouch(vImg[i], engine::TouchPhase::Ended)) {
            // Only sideways travel counts, as the strip scrolls in a row. Pressed at x 200 and
            // released at 204 is a tap; released at 205 it is a drag, because the distance must be
            // below 5. A cancelled touch never opens the pop-up.
            if (!t->cancelled && std::abs(t->globalX - _touchX) < TAP_SLOP) {
                _inGame.showDisplayPop(_categories[i]);
                manager::SoundMgr::getInstance().playSound(kTapSound);
                return;
            }
            _touchX = 0;
        }
    }
}

void DecoMenu::squeeze(int index) {
    if (!sauce) return;
    // The index is used as a frame number, so one outside the bottle's frames is logged and
    // nothing is shown.
    if (index < 0 || index >= sauce->numFrames()) {
        _context.log.warn("decoration scene: no sauce bottle " + std::to_string(index));
        return;
    }
    sauce->setVisible(true);
    sauce->setCurrentFrame(index);

    auto s = engine::Timeline(_context.juggler, *this).sequence();
    // front() needs a non-empty path, which holds here because the bottle is only made when there
    // is one.
    s.then([this, first = _path.front()] {
        sauce->setPosition(first.x, first.y);
        manager::SoundMgr::getInstance().playSound(kSqueezeSound);
    });
    s.wait(kStrokeTime);
    // Starts at 1 because the bottle is already at the first stop. With three stops it rests for
    // 0.2 s, makes two moves of 0.2 s and is hidden after 0.6 s.
    for (size_t k = 1; k < _path.size(); ++k)
        s.tween(*sauce, kStrokeTime, [to = _path[k]](engine::Tween& t) { t.moveTo(to.x, to.y); });
    s.then([this] { sauce->setVisible(false); });
}

}  // namespace objects
