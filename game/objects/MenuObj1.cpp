/*
 * Plays a cooking scene as a chain in which each finished step arms the next press. `init` arms
 * the stove, then `ready` brings in a prop and hands its press to `dropButter`, `pourCorn` or
 * `shakeSalt`. The chain pauses after the butter until `readyCorn` is called from outside, and
 * ends with `clearScene`. Presses live in `_input` and the kernel animation in `_frame`, so
 * clearing those scopes stops them. Timed steps run on the juggler through `timeline`.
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
#include "objects/GameSound.h"
#include "objects/StarObj.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
// Moves are per frame, not per second. A kernel starting at 175 passes 215 on its seventh move
// (217), which starts the next one, and passes 320 on its 25th (325), which hides it.
constexpr float kFallX = 240, kFallTop = 175;
constexpr float kFallStep = 6, kFallTurn = 0.1f;
constexpr float kFallHandOn = 215, kFallBottom = 320;

}  // namespace

// The graphics driver is judged once, here, and the answer decides whether the salt gets a
// particle emitter. The leading `::` is needed because the member function of the same name would
// hide the free one. The pictures are built on first joining the stage.
MenuObj1::MenuObj1(engine::Context& context, screens::InGame& inGame)
    : _context(context),
      _inGame(inGame),
      _isHardwareRendering(::isHardwareRendering(context.platform.gpuDriverDescription())) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj1::~MenuObj1() = default;

engine::Timeline MenuObj1::timeline() { return {_context.juggler, *this}; }

void MenuObj1::drawScreen() {
    auto& atlas = Assets::getAtlas();

    _stove.build(*this, Stove::Kind::Pan);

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
    // Built after the three images because the homes store their pointers.
    _props = std::make_unique<Props>(
        _context, *this, Props::PAN,
        std::vector<Props::Home>{{butter, BUTTER_TX, BUTTER_TY}, {corn, CORN_TX, CORN_TY}, {salt, SALT_TX, SALT_TY}});

    starObj = make<StarObj>(engine::Label("starObj"), _context);
    starObj->setPosition(100, 300);
    starObj->setTouchable(false);

    aButter = make<engine::MovieClip>(engine::Label("aButter"), Assets::frames(atlas, "aButter", 2), 24.f);
    aButter->setLoop(false);
    aButter->stop();
    aButter->setPosition(A_BUTTER_TX, A_BUTTER_TY);
    aButter->setVisible(false);
    aButter->setTouchable(false);
    _context.juggler.add(*aButter);

    auto kernel = Assets::frame(atlas, "corn0000");
    for (int i = 0; i < FALLING_CORNS; ++i) {
        auto* k = make<engine::Image>(engine::Label("vCorn", i), kernel);
        k->setPivot(13, 14);
        k->setPosition(kFallX, kFallTop);
        // All kernels share one picture, so a random starting angle keeps them from looking
        // identical. It is not reset by `init`; each fall turns them further.
        k->setRotation(float(_context.random.next() * 2 * std::numbers::pi));
        k->setVisible(false);
        k->setTouchable(false);
        vCorn[size_t(i)] = k;
    }

    // `ps` stays null without hardware rendering and may be null with it, so each use checks it.
    if (_isHardwareRendering) {
        ps = addEmitter(_context, *this, "MenuObj1", "ps", "ParticleConfig0", Assets::getTexture("ParticleImg0"));
        if (ps) ps->setEmitterPosition(280, 174);
    }

    setVisible(false);
}

// Needs `drawScreen` to have run, since it uses the objects made there. It restores what an
// earlier run may have left: visible props, faded kernels and kernels halfway down.
void MenuObj1::init() {
    setVisible(true);
    _stove.init();
    frypanObj->init(_inGame);
    for (auto* prop : {butter, corn, salt}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    aButter->setVisible(false);
    for (auto* k : vCorn) {
        k->setVisible(false);
        k->setAlpha(1);
        k->setY(kFallTop);
    }
    _inGame.showArrow(1, 450, 620, 90);
    // Drops presses left from an earlier run before arming the stove, so a step cannot be started
    // twice.
    _input.clear();
    Props::press(_input, _stove.power(),
                 [this] { _stove.turnGas(timeline(), _inGame, [this] { ready(*butter, [this] { dropButter(); }); }); });
    _frame.clear();
    _frame.onEnterFrame(*this, [this](double) { enterframe(); });
}

void MenuObj1::destroy() {
    setVisible(false);
    _input.clear();
    _frame.clear();
    starObj->destroy();
    frypanObj->destroy();
}

// `dropButter` schedules nothing after itself, so this call is what carries the scene on.
void MenuObj1::readyCorn() {
    ready(*corn, [this] { pourCorn(); });
    frypanObj->act("boil");
}

// Alpha and rotation are reset because an earlier run may have left the prop tilted or faded. The
// press is attached only in the callback given to `_props->ready`. `prop` is captured by
// reference, so it must be one of the long-lived member images.
void MenuObj1::ready(engine::Image& prop, std::function<void()> steps) {
    prop.setAlpha(1);
    prop.setRotation(0);
    _props->ready(prop, [this, &prop, steps = std::move(steps)] { Props::press(_input, prop, steps); });
    // The piece of butter is a separate clip, so it has to slide in alongside its prop over the
    // same distance and time.
    if (&prop == butter) {
        aButter->setVisible(true);
        aButter->stop();
        aButter->setPosition(A_BUTTER_TX + Props::SLIDE, A_BUTTER_TY);
        timeline().tween(*aButter, Props::PAN.slide).to(TweenProp::X, A_BUTTER_TX);
    }
}

void MenuObj1::dropButter() {
    auto tl = timeline();
    tl.at(0, [this] {
        aButter->play();
        // Asks for a new timeline because the local `tl` no longer exists when this callback runs.
        timeline().tween(*aButter, 0.6).to(TweenProp::Y, 200);
        manager::SoundMgr::getInstance().playSound(GameSound::STIR);  // the butter drops
    });
    // Matches the 0.6 s fall: the falling clip disappears just as the pan is told to take over the
    // butter.
    tl.at(0.6, [this] {
        aButter->setVisible(false);
        aButter->setAlpha(1);
        _props->sendAway(*butter);
        frypanObj->act("butter");
        _inGame.showArrow(0, 240, 180);
        manager::SoundMgr::getInstance().playSound(GameSound::SIZZLE);
    });
}

void MenuObj1::pourCorn() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*corn, 0.3).rotateToDegrees(-60); });
    tl.at(0.3, [this] {
        // Showing the first kernel is enough: `enterframe` passes the fall on from one to the next
        // and, with none visible, does nothing.
        vCorn[0]->setVisible(true);
        frypanObj->act("corn");
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(2, [this] {
        for (auto* k : vCorn) timeline().tween(*k, 0.5).fadeTo(0);
        timeline().tween(*corn, 0.3).rotateToDegrees(0);
    });
    // Hiding every kernel breaks the chain, and clearing `_frame` ends the per-frame work until
    // the next `init`.
    tl.at(2.3, [this] {
        for (auto* k : vCorn) {
            k->setVisible(false);
            k->setAlpha(1);
        }
        _props->sendAway(*corn);
        _frame.clear();
    });
    tl.at(2.3, [this] { ready(*salt, [this] { shakeSalt(); }); });
}

void MenuObj1::shakeSalt() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(-120); });
    tl.at(0.3, [this] {
        if (ps) ps->start(1.5);
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(1.3, [this] { frypanObj->act("salt"); });
    tl.at(2.3, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(0); });
    tl.at(2.6, [this] { _props->sendAway(*salt); });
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
            // The modulo closes the ring, so kernel 4 starts kernel 0 again. By then kernel 0 has
            // left the bottom, and the visibility check keeps a falling kernel from being thrown
            // back to the top.
            auto* next = vCorn[size_t((i + 1) % FALLING_CORNS)];
            if (!next->visible()) {
                next->setVisible(true);
                next->setY(kFallTop);
            }
        }
    }
}

}  // namespace objects
