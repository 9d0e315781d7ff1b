/*
 * Runs a frying panel as a chain in which one finished step opens the next: power button, oil
 * bottle, sausage drag, frying, clearScene. The pictures are built when the panel is first added
 * to the stage, and init puts them back to their start for a new play. Presses and the drag share
 * _input, so clearing it ends whichever step is waiting for a touch. Waits and movements go
 * through timelines, and the bubbling channel is kept from the oil step until the frying step
 * stops it.
 */
#include "objects/MenuObj6.h"

#include <initializer_list>
#include <numbers>

#include "Assets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/GameSound.h"
#include "objects/PotObj.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
// Both are added to HOTDOG_TY: the sausage fries at 240 + 100 = 340 and bobs up to 240 + 20 = 260.
constexpr float kDropDepth = 100, kBobHeight = 20;
constexpr double kFry = 3, kBob = 0.3;

// The channel may be empty, in which case there is nothing to stop.
void stop(const engine::SoundChannelPtr& channel) {
    if (channel) channel->stop();
}
}  // namespace

MenuObj6::MenuObj6(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj6::~MenuObj6() = default;

engine::Timeline MenuObj6::timeline() { return {_context.juggler, *this}; }

void MenuObj6::drawScreen() {
    auto& atlas2 = Assets::getAtlas2();

    _stove.build(*this, Stove::Kind::Pot);

    potObj = make<PotObj>(engine::Label("potObj"), _context);

    oil = make<engine::Image>(engine::Label("oil"), Assets::frame(atlas2, "oil0000"));
    oil->setPivot(50, 90);
    oil->setPosition(OIL_TX, OIL_TY);

    hotdog = make<engine::Sprite>(engine::Label("hotdog"));
    hotdog->make<engine::Image>(Assets::frame(atlas2, "sausage0000"));
    // The fried coat stays opaque; it shows as the raw crumb, which covers it, fades out in
    // dropSausage.
    crumb2 = hotdog->make<engine::Image>(engine::Label("crumb2"), Assets::frame(atlas2, "crumb20000"));
    crumb2->setPosition(-39, 75);
    crumb = hotdog->make<engine::Image>(engine::Label("crumb"), Assets::frame(atlas2, "crumb0000"));
    crumb->setPosition(-56, 58);
    hotdog->setPivot(30, 300);
    hotdog->setRotation(float(45 * std::numbers::pi / 180));
    hotdog->setPosition(HOTDOG_TX, HOTDOG_TY);

    for (auto* prop : std::initializer_list<engine::DisplayObject*>{oil, hotdog}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    _props = std::make_unique<Props>(_context, *this, Props::TABLE,
                                     std::vector<Props::Home>{{oil, OIL_TX, OIL_TY}, {hotdog, HOTDOG_TX, HOTDOG_TY}});

    aOil = make<engine::MovieClip>(engine::Label("aOil"), Assets::frames(atlas2, "aOil", 2), 24.f);
    aOil->setPosition(150, 130);
    aOil->stop();
    aOil->setVisible(false);
    aOil->setTouchable(false);
    _context.juggler.add(*aOil);

    cover = make<engine::Image>(engine::Label("cover"), Assets::frame(atlas2, "potF0000"));
    cover->setPosition(23, 230);
    cover->setTouchable(false);

    setVisible(false);
}

void MenuObj6::init() {
    setVisible(true);
    _stove.init();
    potObj->init();
    for (auto* prop : std::initializer_list<engine::DisplayObject*>{oil, hotdog}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    // The last play's frying left the raw coat at 0.
    crumb->setAlpha(1);
    aOil->setVisible(false);
    aOil->stop();
    _inGame.showArrow(1, 450, 620, 90);
    _input.clear();
    Props::press(_input, _stove.power(), [this] {
        // The nesting sets the order: the bottle is called in once turnGas reports back, and can
        // be pressed once it is ready.
        _stove.turnGas(timeline(), _inGame, [this] {
            _props->ready(*oil, [this] {
                Props::press(
                    _input, *oil, [this] { pourOil(); }, false);
            });
        });
    });
}

void MenuObj6::destroy() {
    setVisible(false);
    _input.clear();
}

void MenuObj6::tilt(engine::DisplayObject& prop, float degrees) {
    timeline().tween(prop, 0.3).rotateToDegrees(degrees);
}

// The delays fit the 0.3 s tweens: the bottle is tilted by 0.3, when the stream starts; the stream
// fades from 2.0 to 2.3; the bottle is upright again at 2.6 and leaves, and the sausage is called
// in at 3.0.
void MenuObj6::pourOil() {
    const auto tl = timeline();
    tilt(*oil, -100);
    tl.at(0.3, [this] {
        aOil->setVisible(true);
        // An earlier pour faded the stream to 0.
        aOil->setAlpha(1);
        aOil->play();
        potObj->act("oil");
        manager::SoundMgr::getInstance().playSound(GameSound::POUR);
    });
    tl.at(2.0, [this] {
        timeline().tween(*aOil, 0.3).fadeTo(0);
        _soundChannel = manager::SoundMgr::getInstance().playSound(GameSound::BUBBLING, 3);
    });
    tl.at(2.3, [this] {
        aOil->setVisible(false);
        tilt(*oil, 0);
    });
    tl.at(2.6, [this] { _props->sendAway(*oil); });
    tl.at(3.0, [this] {
        _props->ready(*hotdog, [this] { listenSausage(); });
        _inGame.showArrow(1, 240, 130);
    });
}

void MenuObj6::listenSausage() {
    hotdog->setTouchable(true);
    _input.onDrag(*hotdog, this, [this](const engine::Drag& d) { dragSausage(d); });
}

void MenuObj6::dragSausage(const engine::Drag& drag) {
    if (drag.phase == engine::TouchPhase::Began) {
        _inGame.hideArrow();
        return;
    }
    if (drag.phase != engine::TouchPhase::Moved) return;
    Props::dragBy(*hotdog, drag.movement);
    // Home is y = 240, already past the line at 220, so a first move of 5 up leaves 235 and drops
    // the sausage; one that leaves it at 220 or less keeps the drag going.
    if (hotdog->y() > DROP_LINE) dropSausage();
}

void MenuObj6::dropSausage() {
    // Ends the drag first, so that no later move drops the sausage twice or pulls against the
    // tween.
    _input.clear();
    hotdog->setTouchable(false);
    const auto tl = timeline();
    tl.tween(*hotdog, 0.3).moveTo(HOTDOG_TX, HOTDOG_TY + kDropDepth);
    tl.tween(*crumb, kFry).fadeTo(0);
    _soundChannel2 = manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE);
    tl.at(kFry, [this] {
        stop(_soundChannel);
        stop(_soundChannel2);
        timeline().tween(*hotdog, kBob).to(TweenProp::Y, HOTDOG_TY + kBobHeight).ease(engine::Ease::backOut);
    });
    // At 3.5 s, 0.2 s after the bob that runs from 3.0 to 3.3.
    tl.at(kFry + 0.5, [this] { _inGame.clearScene(); });
}

}  // namespace objects
