/*
 * Lets the child drag a sausage through the bowl and turns the counted moves into a growing coat
 * of dough. ready slides the sausage in and attaches the drag, dip counts the moves that land in
 * the bowl, and the final count clears the scene after a pause. The count drives both the look of
 * the dough and the end, so init resets it along with the dough.
 */
#include "objects/MenuObj4.h"

#include <numbers>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/BowlObj.h"
#include "objects/GameSound.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
constexpr double kToClear = 1;
constexpr float kDoughScale = 0.8f;
// Alpha runs from 0.505 at move 1 to 0.995 at move 99. Scale then runs from 0.804 at move 100 to
// 0.8 + 50 * 0.004 = 1.0 at move 149, so these steps, GROW_FROM and DONE must be changed together.
constexpr double kAlphaFrom = 0.5, kAlphaStep = 0.005, kScaleStep = 0.004;

}  // namespace

MenuObj4::MenuObj4(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj4::~MenuObj4() = default;

engine::Timeline MenuObj4::timeline() { return {_context.juggler, *this}; }

void MenuObj4::drawScreen() {
    bowlObj = make<BowlObj>(engine::Label("bowlObj"), _context);
    bowlObj->setPosition(75, 270);
    bowlObj->setTouchable(false);
    spin = make<engine::Image>(engine::Label("spin"), Assets::frame(Assets::getAtlas(), "spin0000"));
    spin->setPosition(185, 340);
    spin->setTouchable(false);

    auto& atlas2 = Assets::getAtlas2();
    hotdog = make<engine::Sprite>(engine::Label("hotdog"));
    // The pivot is what x() and y() report, hence the point dip tests against the bowl.
    hotdog->setPivot(30, 300);
    hotdog->setRotation(float(std::numbers::pi / 4));
    hotdog->setPosition(TX, TY);
    sausage = hotdog->make<engine::Image>(engine::Label("sausage"), Assets::frame(atlas2, "sausage0000"));
    dough = hotdog->make<engine::Image>(engine::Label("dough"), Assets::frame(atlas2, "dough0000"));
    // Scaling works about this pivot, so the coat grows around a fixed spot on the sausage.
    dough->setPivot(60, 136);
    dough->setPosition(30, 226);
    hotdog->setVisible(false);
    hotdog->setTouchable(false);
    _props = std::make_unique<Props>(_context, *this, Props::TABLE, std::vector<Props::Home>{{hotdog, TX, TY}});

    setVisible(false);
}

void MenuObj4::init(int /*kind*/) {
    setVisible(true);
    _spinCnt = 0;
    bowlObj->init(0, 1);
    dough->setVisible(false);
    // An earlier finished round left the scale at 1.0. Alpha needs no reset, since the first
    // counted move sets it.
    dough->setScale(kDoughScale);
    spin->setVisible(true);
    _input.clear();
    ready();
}

void MenuObj4::destroy() {
    setVisible(false);
    _input.clear();
}

void MenuObj4::ready() {
    // Touch stays off during the slide, until the callback attaches the drag.
    hotdog->setTouchable(false);
    _props->ready(*hotdog, [this] {
        hotdog->setTouchable(true);
        _input.onDrag(*hotdog, nullptr, [this](const engine::Drag& d) { dip(d); });
    });
}

void MenuObj4::dip(const engine::Drag& d) {
    if (d.phase == engine::TouchPhase::Began) spin->setVisible(false);
    if (d.phase != engine::TouchPhase::Moved) return;
    Props::dragBy(*hotdog, d.movement);
    if (!bowlObj->hitTestBowl(hotdog->x(), hotdog->y())) return;

    ++_spinCnt;
    if (GameSound::stirPlaysAt(_spinCnt))
        manager::SoundMgr::getInstance().playSound(GameSound::stir(_context.random.next()));
    dough->setVisible(true);
    if (_spinCnt < GROW_FROM) {
        dough->setAlpha(float(kAlphaFrom + _spinCnt * kAlphaStep));
        return;
    }
    dough->setScale(float(kDoughScale + (_spinCnt - GROW_FROM + 1) * kScaleStep));
    if (_spinCnt >= DONE) {
        // Ends the counting, so no further move can schedule a second clearScene during the pause.
        _input.clear();
        hotdog->setTouchable(false);
        timeline().at(kToClear, [this] { _inGame.clearScene(); });
    }
}

}  // namespace objects
