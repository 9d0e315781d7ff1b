/*
 * Runs a cooking scene as a chain of taps: the gas knob, the butter, the corn and the salt each
 * wait for one touch, then play timed steps on the juggler. The chain pauses after the butter
 * until readyCorn() is called, and the salt's steps end by clearing the scene. One listener scope
 * serves whichever prop is waiting, while a per-frame listener drops the kernels during the pour.
 * The display parts are built on first joining the stage, so init() must come later.
 */
#include "objects/MenuObj1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "Assets.h"
#include "Emitters.h"
#include "HardwareRendering.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "objects/FrypanObj.h"
#include "objects/StarObj.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
// A kernel goes from 175 to 217 in seven frames, passing 215, where it starts the next one; after
// twenty-five frames it is at 325, past 320, and hides.
constexpr float kFallX = 240, kFallTop = 175;
constexpr float kFallStep = 6, kFallTurn = 0.1f;
constexpr float kFallHandOn = 215, kFallBottom = 320;


void playSound(int index) { manager::SoundMgr::getInstance().playSound(index); }
}  // namespace

MenuObj1::MenuObj1(engine::Context& context, screens::InGame& inGame)
    : _context(context), _inGame(inGame), _isHardwareRendering(::isHardwareRendering(context.platform.gpuDriverDescription())) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj1::~MenuObj1() = default;

engine::Timeline MenuObj1::timeline() { return {_context.juggler, *this}; }

void MenuObj1::drawScreen() {
    auto& atlas = Assets::getAtlas();

    gasRange = make<engine::Image>(engine::Label("gasRange"), Assets::frame(atlas, "gasRange0000"));
    gasRange->setPosition(-2, 240);
    gasRange->setTouchable(false);
    grill = make<engine::Image>(engine::Label("grill"), Assets::frame(atlas, "grill0000"));
    grill->setPosition(83, 280);
    grill->setTouchable(false);
    burner = make<engine::MovieClip>(engine::Label("burner"), Assets::frames(atlas, "burner", 2));
    burner->setPosition(78, 265);
    burner->pause();  // frame 0 unlit, frame 1 lit; never played
    burner->setTouchable(false);

    power = make<engine::Image>(engine::Label("power"), Assets::frame(atlas, "power0000"));
    power->setPosition(POWER_OFF_X, POWER_Y);

    frypanObj = make<FrypanObj>(engine::Label("frypanObj"), _context);

    butter = make<engine::Image>(engine::Label("butter"), Assets::frame(atlas, "butter0000"));
    butter->setPosition(BUTTER_TX, BUTTER_TY);
    corn = make<engine::Image>(engine::Label("corn"), Assets::frame(atlas, "corns0000"));
    corn->setPivot(96, 108);
    corn->setPosition(CORN_TX, CORN_TY);
    salt = make<engine::Image>(engine::Label("salt"), Assets::frame(atlas, "salt0000"));
    salt->setPivot(46, 77);
    salt->setPosition(SALT_TX, SALT_TY);
    for (auto* prop : {butter, corn, salt}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }

    starObj = make<StarObj>(engine::Label("starObj"), _context);
    starObj->setPosition(100, 300);
    starObj->setTouchable(false);

    aButter = make<engine::MovieClip>(engine::Label("aButter"), Assets::frames(atlas, "aButter", 2), 24.f);
    aButter->setLoop(false);
    aButter->stop();
    aButter->setPosition(A_BUTTER_TX, A_BUTTER_TY);
    aButter->setVisible(false);
    aButter->setTouchable(false);
    // The clip needs the juggler to advance it; stopped and not looping, it stays still until
    // dropButter() plays it.
    _context.juggler.add(*aButter);

    auto kernel = Assets::frame(atlas, "corn0000");
    for (int i = 0; i < FALLING_CORNS; ++i) {
        auto* k = make<engine::Image>(engine::Label("vCorn", i), kernel);
        k->setPivot(13, 14);
        k->setPosition(kFallX, kFallTop);
        k->setRotation(float(_context.random.next() * 2 * std::numbers::pi));
        k->setVisible(false);
        k->setTouchable(false);
        vCorn[size_t(i)] = k;
    }

    // Without hardware rendering ps stays null, and addEmitter's result is tested too, so code
    // using ps must check it first.
    if (_isHardwareRendering) {
        ps = addEmitter(_context, *this, "MenuObj1", "ps", "ParticleConfig0", Assets::getTexture("ParticleImg0"));
        if (ps) ps->setEmitterPosition(280, 174);
    }

    setVisible(false);
}

void MenuObj1::init() {
    setVisible(true);
    burner->setCurrentFrame(0);
    power->setX(POWER_OFF_X);
    frypanObj->init(_inGame);
    for (auto* prop : {butter, corn, salt}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    aButter->setVisible(false);
    // The pour's fade lasts 0.5 s but the kernels are reset 0.3 s into it, so the fade can still
    // leave them transparent; full alpha is restored here for the next run.
    for (auto* k : vCorn) {
        k->setVisible(false);
        k->setAlpha(1);
        k->setY(kFallTop);
    }
    _inGame.showArrow(1, 450, 620, 90);
    _input.clear();
    listenTap(*power, [this] { turnGas(); });
    _frame.clear();
    // The elapsed time is ignored: kernels fall a fixed distance per frame. They are all hidden
    // until the pour, so the listener has nothing to move before then.
    _frame.onEnterFrame(*this, [this](double) { enterframe(); });
}

void MenuObj1::destroy() {
    setVisible(false);
    _input.clear();
    _frame.clear();
    starObj->destroy();
    frypanObj->destroy();
}

void MenuObj1::readyCorn() {
    ready(*corn, [this] { pourCorn(); });
    frypanObj->act("boil");
}

void MenuObj1::ready(engine::Image& prop, std::function<void()> onTap) {
    // The prop's identity picks its home, and anything but the butter or the corn gets the salt's.
    // The butter, for instance, starts at 580 and comes to rest at 280.
    const float tx = &prop == butter ? BUTTER_TX : &prop == corn ? CORN_TX : SALT_TX;
    auto tl = timeline();
    prop.setVisible(true);
    prop.setAlpha(1);
    prop.setRotation(0);
    prop.setX(tx + SLIDE);
    tl.tween(prop, 0.4).to(TweenProp::X, tx);
    tl.at(0.3, [this, &prop, onTap = std::move(onTap)] { listenTap(prop, onTap); });
    // The separate clip that dropButter() lets fall has to ride in beside the butter picture.
    // Setting its position here also undoes the fall of an earlier run.
    if (&prop == butter) {
        aButter->setVisible(true);
        aButter->stop();
        aButter->setPosition(A_BUTTER_TX + SLIDE, A_BUTTER_TY);
        tl.tween(*aButter, 0.4).to(TweenProp::X, A_BUTTER_TX);
    }
}

void MenuObj1::listenTap(engine::Image& prop, std::function<void()> steps) {
    prop.setTouchable(true);
    _input.onTouch(prop, engine::TouchPhase::Began, [this, &prop, steps = std::move(steps)](const engine::Touch&) {
        if (!prop.touchable()) return;  // two fingers in one event
        // Clearing drops whatever the shared scope holds, so it must come before the steps, which
        // may arm the next prop on it.
        _input.clear();
        prop.setTouchable(false);
        playSound(0);
        steps();
    });
}

void MenuObj1::slideOut(engine::Image& prop, float tx) {
    prop.setX(tx);
    timeline().tween(prop, 0.3).to(TweenProp::X, tx + SLIDE);
}

void MenuObj1::turnGas() {
    auto tl = timeline();
    tl.at(0, [this] {
        _inGame.hideArrow();
        timeline().tween(*power, 0.6).to(TweenProp::X, POWER_ON_X);
    });
    // The flame lights halfway through the knob's 0.6 s slide, and the butter comes once the slide
    // is over.
    tl.at(0.3, [this] { burner->setCurrentFrame(1); });
    tl.at(0.6, [this] { ready(*butter, [this] { dropButter(); }); });
}

void MenuObj1::dropButter() {
    auto tl = timeline();
    tl.at(0, [this] {
        aButter->play();
        timeline().tween(*aButter, 0.6).to(TweenProp::Y, 200);
        playSound(6);
    });
    tl.at(0.6, [this] {
        aButter->setVisible(false);
        aButter->setAlpha(1);
        slideOut(*butter, BUTTER_TX);
        frypanObj->act("butter");
        _inGame.showArrow(0, 240, 180);
        playSound(9);
    });
}

void MenuObj1::pourCorn() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*corn, 0.3).rotateToDegrees(-60); });
    tl.at(0.3, [this] {
        // One visible kernel is enough: enterframe() starts the others in turn from it.
        vCorn[0]->setVisible(true);
        frypanObj->act("corn");
        playSound(12);
    });
    tl.at(2, [this] {
        for (auto* k : vCorn) timeline().tween(*k, 0.5).fadeTo(0);
        timeline().tween(*corn, 0.3).rotateToDegrees(0);
    });
    tl.at(2.3, [this] {
        for (auto* k : vCorn) {
            k->setVisible(false);
            k->setAlpha(1);
        }
        slideOut(*corn, CORN_TX);
        // This stops the falling until init() listens again, so one init() allows for one pour.
        _frame.clear();
    });
    tl.at(2.3, [this] { ready(*salt, [this] { shakeSalt(); }); });
}

void MenuObj1::shakeSalt() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(-120); });
    tl.at(0.3, [this] {
        // The particles run from 0.3 s to 1.8 s and the pan reacts at 1.3 s, while they still
        // show. Without an emitter the timing of the scene is the same.
        if (ps) ps->start(1.5);
        playSound(12);
    });
    tl.at(1.3, [this] { frypanObj->act("salt"); });
    tl.at(2.3, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(0); });
    tl.at(2.6, [this] { slideOut(*salt, SALT_TX); });
    tl.at(3.5, [this] { frypanObj->act("potlid"); });
    tl.at(4.5, [this] { frypanObj->act("popCorn"); });
    tl.at(8.5, [this] {
        frypanObj->act("potlid2");
        starObj->init();
    });
    tl.at(9.5, [this] { _inGame.clearScene(); });
}

void MenuObj1::enterframe() {
    for (int i = 0; i < FALLING_CORNS; ++i) {
        auto* k = vCorn[size_t(i)];
        if (!k->visible()) continue;
        k->setY(k->y() + kFallStep);
        k->setRotation(k->rotation() + kFallTurn);
        if (k->y() > kFallBottom) {
            k->setVisible(false);
        } else if (k->y() > kFallHandOn) {
            // After the last kernel comes the first again: (4 + 1) % 5 = 0. A kernel spends many
            // frames below the hand-on height, so the visibility test keeps it from pulling one
            // that is already falling back to the top.
            auto* next = vCorn[size_t((i + 1) % FALLING_CORNS)];
            if (!next->visible()) {
                next->setVisible(true);
                next->setY(kFallTop);
            }
        }
    }
}

}  // namespace objects
