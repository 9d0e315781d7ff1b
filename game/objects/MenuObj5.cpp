/*
 * Runs a drag panel where a sausage is rolled over a tray until its crumb layer is opaque. The
 * pictures are made when the panel is first added to the stage, so that has to happen before init,
 * which uses them. roll turns drag moves into position, sound and opacity, and the last counted
 * move ends the input and schedules clearScene.
 */
#include "objects/MenuObj5.h"

#include <algorithm>
#include <numbers>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/GameSound.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

namespace {
constexpr double kToClear = 1;
constexpr double kCoatStep = 0.005;

}  // namespace

MenuObj5::MenuObj5(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj5::~MenuObj5() = default;

engine::Timeline MenuObj5::timeline() { return {_context.juggler, *this}; }

void MenuObj5::drawScreen() {
    auto& atlas2 = Assets::getAtlas2();
    tray = make<engine::Image>(engine::Label("tray"), Assets::frame(atlas2, "tray0000"));
    tray->setPosition(40, 270);
    tray->setTouchable(false);

    hotdog = make<engine::Sprite>(engine::Label("hotdog"));
    hotdog->setPivot(30, 300);
    hotdog->setRotation(float(std::numbers::pi / 4));
    hotdog->setPosition(TX, TY);
    sausage = hotdog->make<engine::Image>(engine::Label("sausage"), Assets::frame(atlas2, "sausage0000"));
    dough = hotdog->make<engine::Image>(engine::Label("dough"), Assets::frame(atlas2, "dough0000"));
    dough->setPivot(60, 136);
    dough->setPosition(30, 226);
    crumb = hotdog->make<engine::Image>(engine::Label("crumb"), Assets::frame(atlas2, "crumb0000"));
    crumb->setPivot(92, 172);
    crumb->setPosition(36, 230);

    setVisible(false);
}

void MenuObj5::init(int /*kind*/) {
    setVisible(true);
    // _spinCnt is left running, so the sound pacing carries on from the play before.
    _coatCnt = 0;
    crumb->setAlpha(0);
    hotdog->setPosition(TX, TY);
    hotdog->setTouchable(true);
    _input.clear();
    _input.onDrag(*hotdog, nullptr, [this](const engine::Drag& d) { roll(d); });
}

void MenuObj5::destroy() {
    setVisible(false);
    _input.clear();
}

void MenuObj5::roll(const engine::Drag& d) {
    if (d.phase != engine::TouchPhase::Moved) return;
    Props::dragBy(*hotdog, d.movement);
    // Tests the pivot point, in this panel's coordinates; a move that ends off the tray still
    // drags but does not count.
    if (!tray->getBounds(this).contains(hotdog->x(), hotdog->y())) return;

    ++_spinCnt;
    if (GameSound::stirPlaysAt(_spinCnt))
        manager::SoundMgr::getInstance().playSound(GameSound::stir(_context.random.next()));
    ++_coatCnt;
    // The 100th counted move gives 100 * 0.005 = 0.5.
    crumb->setAlpha(float(std::min(1.0, _coatCnt * kCoatStep)));
    if (_coatCnt >= COAT_MOVES) {
        // Ending the drag here keeps a further move from scheduling a second clearScene during the
        // wait.
        _input.clear();
        hotdog->setTouchable(false);
        timeline().at(kToClear, [this] { _inGame.clearScene(); });
    }
}

}  // namespace objects
