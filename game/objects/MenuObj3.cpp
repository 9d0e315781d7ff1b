/*
 * Runs a cooking panel as a chain: an item slides in, a touch plays its timed steps, and the last
 * step readies the next item. Control goes from ready to listen, then to startAnimate, which picks
 * the method for the touched item. That chain ends with the paddle, whose drag is counted in stir
 * until the batter is done and the scene is cleared. The display objects are built once and
 * reused, so init has to put back what an earlier round changed.
 */
#include "objects/MenuObj3.h"

#include <algorithm>
#include <cctype>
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
#include "objects/BowlObj.h"
#include "objects/GameSound.h"
#include "objects/Props.h"
#include "screens/InGame.h"

namespace objects {

using engine::TweenProp;

namespace {
// The pouring methods place their first step at a literal 0.3, the moment the tilt ends, so a new
// kTilt means moving those steps too. Emission begun at 0.3 for kEmit lasts until 2.3, when the
// sugar turns upright; the flours follow at 2.4.
constexpr double kTilt = 0.3, kEmit = 2;

}  // namespace

// The driver check needs the leading :: because the member function of the same name would hide
// the free one.
MenuObj3::MenuObj3(engine::Context& context, screens::InGame& inGame)
    : _context(context),
      _inGame(inGame),
      _isHardwareRendering(::isHardwareRendering(context.platform.gpuDriverDescription())) {
    // Until drawScreen has run, the child pointers are null, and init dereferences them; the panel
    // must therefore be on the stage before init is called.
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj3::~MenuObj3() = default;

engine::Timeline MenuObj3::timeline() { return {_context.juggler, *this}; }

void MenuObj3::drawScreen() {
    auto& atlas = Assets::getAtlas();

    bowlObj = make<BowlObj>(engine::Label("bowlObj"), _context);
    bowlObj->setPosition(75, 270);
    bowlObj->setTouchable(false);
    spin = make<engine::Image>(engine::Label("spin"), Assets::frame(atlas, "spin0000"));
    spin->setPosition(185, 340);
    spin->setTouchable(false);

    // The pivot is the point that lands on the home and the one a tilt turns about. Items start
    // hidden and deaf to touch until ready brings them in.
    auto item = [&](const char* label, const char* frame, float pivotX, float pivotY, Home home) {
        auto* i = make<engine::Image>(engine::Label(label), Assets::frame(atlas, frame));
        i->setPivot(pivotX, pivotY);
        i->setPosition(home.tx, home.ty);
        i->setVisible(false);
        i->setTouchable(false);
        return i;
    };
    milk = item("milk", "milk0000", 125, 60, MILK);
    wheat = item("wheat", "wheat0000", 95, 140, WHEAT);
    corn = item("corn", "pCorn0000", 95, 140, CORN);
    sugar = item("sugar", "sugar0000", 40, 80, SUGAR);
    pepper = item("pepper", "pepper0000", 55, 55, PEPPER);
    egg = make<engine::MovieClip>(engine::Label("egg"), Assets::frames(atlas, "egg", 4));
    egg->pause();  // one frame per egg taken; never played
    egg->setPosition(EGG.tx, EGG.ty);
    egg->setVisible(false);
    egg->setTouchable(false);
    paddle = item("paddle", "paddle0000", 40, 225, PADDLE);
    // ready and slideOut hand over just the item, so its home has to be registered here, with the
    // same coordinates as its position above.
    _props = std::make_unique<Props>(_context, *this, Props::TABLE,
                                     std::vector<Props::Home>{{milk, MILK.tx, MILK.ty},
                                                              {wheat, WHEAT.tx, WHEAT.ty},
                                                              {corn, CORN.tx, CORN.ty},
                                                              {sugar, SUGAR.tx, SUGAR.ty},
                                                              {pepper, PEPPER.tx, PEPPER.ty},
                                                              {egg, EGG.tx, EGG.ty},
                                                              {paddle, PADDLE.tx, PADDLE.ty}});

    // Effects join the juggler once and stay on it; later code just plays, stops, shows or hides
    // them. The milk and pepper loop for as long as they are shown, while the egg clips run
    // through once per crack.
    auto effect = [&](const char* label, const char* prefix, bool loop) {
        auto* e = make<engine::MovieClip>(engine::Label(label), Assets::frames(atlas, prefix, 2), 24.f);
        e->setLoop(loop);
        e->stop();
        e->setVisible(false);
        e->setTouchable(false);
        _context.juggler.add(*e);
        return e;
    };
    aMilk = effect("aMilk", "aMilk", true);
    aMilk->setPosition(140, 156);
    aPepper = effect("aPepper", "aPepper", true);
    aPepper->setPosition(210, 260);
    aEgg1 = effect("aEgg1", "aEgg", false);
    aEgg2 = effect("aEgg2", "bEgg", false);

    // Without hardware rendering the three emitters stay null. They can also be null if addEmitter
    // returns none, so the pouring steps test them before use.
    if (_isHardwareRendering) {
        auto emitter = [&](const char* label, const char* config, const char* image, float x,
                           float y) -> engine::ParticleSystem* {
            auto* p = addEmitter(_context, *this, "MenuObj3", label, config, Assets::getTexture(image));
            if (p) p->setEmitterPosition(x, y);
            return p;
        };
        ps = emitter("ps", "ParticleConfig1", "ParticleImg1", 224, 220);
        ps2 = emitter("ps2", "ParticleConfig2", "ParticleImg2", 254, 220);
        ps3 = emitter("ps3", "ParticleConfig3", "ParticleImg3", 275, 220);
    }

    setVisible(false);
}

void MenuObj3::init() {
    setVisible(true);
    for (engine::Image* i : {milk, wheat, corn, sugar, pepper, paddle}) {
        i->setVisible(false);
        i->setTouchable(false);
    }
    egg->setVisible(false);
    egg->setTouchable(false);
    // crackEgg tells the first egg from the second by this frame. Left at 3 from an earlier round,
    // it would make the first touch count as the second egg.
    egg->setCurrentFrame(1);
    spin->setVisible(false);
    aMilk->setVisible(false);
    aPepper->setVisible(false);
    aPepper->stop();
    for (auto* e : {aEgg1, aEgg2}) {
        e->setVisible(false);
        e->stop();
    }
    bowlObj->init(0);
    // Old listeners go before the milk is readied, so none of them acts in the new round. The stir
    // count is reset later, when the paddle comes in.
    _input.clear();
    ready(*milk);
}

void MenuObj3::destroy() {
    setVisible(false);
    _input.clear();
}

void MenuObj3::ready(engine::Image& item) {
    // Capturing a reference parameter by reference binds to the prop itself, not to the parameter,
    // so the callback may run after this call has returned. The lambdas in pourFlour rely on the
    // same rule.
    _props->ready(item, [this, &item] { listen(item); });
    if (&item == paddle) {
        spin->setVisible(true);
        _spinCnt = 0;
    }
}

void MenuObj3::listen(engine::Image& item) {
    if (&item == paddle) {
        item.setTouchable(true);
        _input.onDrag(*paddle, nullptr, [this](const engine::Drag& d) { stir(d); });
        return;
    }
    Props::press(_input, item, [this, &item] { startAnimate(item); });
}

// Picks the steps by the item's address. The paddle has no branch, as listen gives it a drag
// instead of a press.
void MenuObj3::startAnimate(engine::Image& item) {
    if (&item == milk)
        pourMilk();
    else if (&item == wheat)
        pourFlour(*wheat, ps, "wheat", *corn);
    else if (&item == corn)
        pourFlour(*corn, ps2, "corn", *sugar);
    else if (&item == sugar)
        pourSugar();
    else if (&item == pepper)
        shakePepper();
    else if (&item == egg)
        crackEgg();
}

void MenuObj3::tilt(engine::DisplayObject& item, float degrees) {
    timeline().tween(item, kTilt).rotateToDegrees(degrees);
}

void MenuObj3::slideOut(engine::Image& item) { _props->sendAway(item); }

void MenuObj3::pourMilk() {
    auto tl = timeline();
    tilt(*milk, -30);
    tl.at(0.3, [this] {
        aMilk->setVisible(true);
        // Undoes the fade to 0 that ended the previous round's pour.
        aMilk->setAlpha(1);
        aMilk->play();
        bowlObj->fill("milk");
        manager::SoundMgr::getInstance().playSound(GameSound::POUR);
    });
    // The inner timeline is created when this step runs, so the fade spans 2.0 to 2.3 and the
    // stream is hidden just as it ends.
    tl.at(2.0, [this] { timeline().tween(*aMilk, 0.3).fadeTo(0); });
    tl.at(2.3, [this] {
        aMilk->setVisible(false);
        tilt(*milk, 0);
    });
    tl.at(2.6, [this] { slideOut(*milk); });
    tl.at(2.7, [this] { ready(*wheat); });
}

// Wheat and corn share these steps and differ in emitter, ingredient and successor. A null emitter
// drops the grains alone: the sound, the filling and the move to the next item still happen.
void MenuObj3::pourFlour(engine::Image& item, engine::ParticleSystem* emitter, const char* ingredient,
                         engine::Image& next) {
    auto tl = timeline();
    tilt(item, -65);
    tl.at(0.3, [emitter] {
        if (emitter) emitter->start(kEmit);
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(1.3, [this, ingredient] { bowlObj->fill(ingredient); });
    tl.at(2.4, [this, &item] { tilt(item, 0); });
    tl.at(2.7, [this, &item] { slideOut(item); });
    tl.at(3.2, [this, &next] { ready(next); });
}

void MenuObj3::pourSugar() {
    auto tl = timeline();
    tilt(*sugar, -120);
    tl.at(0.3, [this] {
        if (ps3) ps3->start(kEmit);
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(1.0, [this] { bowlObj->fill("sugar"); });
    tl.at(2.3, [this] { tilt(*sugar, 0); });
    tl.at(2.6, [this] { slideOut(*sugar); });
    tl.at(2.7, [this] { ready(*pepper); });
}

void MenuObj3::shakePepper() {
    auto tl = timeline();
    tilt(*pepper, -110);
    tl.at(0.3, [this] {
        aPepper->setVisible(true);
        // Starts transparent and is full at 0.8; the fade out from 1.5 is over when the clip is
        // hidden at 1.8.
        aPepper->setAlpha(0);
        aPepper->play();
        timeline().tween(*aPepper, 0.5).fadeTo(1);
        bowlObj->fill("pepper");
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(1.5, [this] { timeline().tween(*aPepper, 0.3).fadeTo(0); });
    tl.at(1.8, [this] {
        aPepper->setVisible(false);
        tilt(*pepper, 0);
    });
    tl.at(2.1, [this] { slideOut(*pepper); });
    tl.at(2.2, [this] { ready(*egg); });
}

void MenuObj3::crackEgg() {
    struct Crack {
        int holderFrame;
        float toX, toY, fallX, fallY;
        const char* fill;
    };
    // The delayed steps keep a reference to an entry after this method has returned, so the table
    // must be static.
    static constexpr Crack kCracks[2] = {{2, 147, 175, 140, 215, "egg1"}, {3, 197, 250, 180, 275, "egg2"}};
    // Read before the frame is changed below. The first touch finds frame 1 and sets 2; the second
    // finds 2 and sets 3.
    const bool first = egg->currentFrame() <= 1;
    const Crack& c = kCracks[first ? 0 : 1];

    auto tl = timeline();
    egg->setCurrentFrame(c.holderFrame);
    aEgg1->setVisible(true);
    // Position and rotation are set back because the previous crack left this clip moved and
    // turned by 17 degrees.
    aEgg1->setPosition(60, 215);
    aEgg1->setRotation(0);
    aEgg1->stop();
    aEgg1->play();
    tl.at(1.0, [this, &c] { timeline().tween(*aEgg1, 0.3).moveTo(c.toX, c.toY).rotateToDegrees(17); });
    tl.at(1.3, [this, &c] {
        aEgg1->setVisible(false);
        aEgg2->setVisible(true);
        aEgg2->setPosition(c.fallX, c.fallY);
        aEgg2->stop();
        aEgg2->play();
        manager::SoundMgr::getInstance().playSound(GameSound::EGG_CRACK);
    });
    tl.at(1.6, [this, &c, first] {
        bowlObj->fill(c.fill);
        // The holder is still at its home, so it goes straight to listen for the second egg,
        // without another slide.
        if (first) listen(*egg);
    });
    if (first) return;
    tl.at(1.8, [this] { slideOut(*egg); });
    tl.at(2.0, [this] { ready(*paddle); });
}

void MenuObj3::stir(const engine::Drag& d) {
    if (d.phase == engine::TouchPhase::Began) {
        spin->setVisible(false);
        manager::SoundMgr::getInstance().playSound(GameSound::TAP);
        return;
    }
    if (d.phase != engine::TouchPhase::Moved) return;
    // The paddle moves before the test, so the bowl is checked against its new place. Moves
    // outside the bowl still drag it but aren't counted.
    Props::dragBy(*paddle, d.movement);
    if (!bowlObj->hitTestBowl(paddle->x(), paddle->y())) return;

    ++_spinCnt;
    if (GameSound::stirPlaysAt(_spinCnt))
        manager::SoundMgr::getInstance().playSound(GameSound::stir(_context.random.next()));
    // The count rises by one per counted move, so equality can't skip a stage: move 40 brings the
    // first mixture, 80 the next and 120 the last.
    if (_spinCnt == MIX_STAGE[0]) {
        bowlObj->fill("mixture");
    } else if (_spinCnt == MIX_STAGE[1]) {
        bowlObj->fill("mixture", 1);
    } else if (_spinCnt == MIX_STAGE[2]) {
        bowlObj->fill("mixture", 2);
        slideOut(*paddle);
        // With the listener gone the count stays at 120, and clearScene is scheduled once.
        _input.clear();
        paddle->setTouchable(false);
        manager::SoundMgr::getInstance().playSound(GameSound::CHIME);
        timeline().at(1, [this] { _inGame.clearScene(); });
    }
}

}  // namespace objects
