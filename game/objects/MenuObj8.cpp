/*
 * Runs an egg panel in three stages: three cracked eggs, a shake of salt, then whisking until
 * enough moves have been counted. ready brings in the tool for a stage and attaches its handler,
 * and the end of a stage calls ready for the next one. _eggCnt picks the basket frame, the carry
 * path and the bowl's filling, while _spinCnt picks the mixture's look and ends the scene. The
 * pictures are built when the panel is first added to the stage, which must come before init.
 */
#include "objects/MenuObj8.h"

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
// Where each egg is carried to, and where it breaks into the bowl (eggs 1, 2, 3).
constexpr float kCarryFrom[2] = {60, 215};
// Rows are picked by _eggCnt - 1, here and in kBreakAt. If EGGS grew without new rows, the added
// ones would be 0, 0.
constexpr float kCarryTo[MenuObj8::EGGS][2] = {{147, 175}, {197, 250}, {130, 260}};
constexpr float kBreakAt[MenuObj8::EGGS][2] = {{140, 215}, {180, 275}, {113, 285}};
constexpr float kCarryTurn = 17;

}  // namespace

MenuObj8::MenuObj8(engine::Context& context, screens::InGame& inGame)
    : _context(context),
      _inGame(inGame),
      _isHardwareRendering(::isHardwareRendering(context.platform.gpuDriverDescription())) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj8::~MenuObj8() = default;

engine::Timeline MenuObj8::timeline() { return {_context.juggler, *this}; }

void MenuObj8::drawScreen() {
    auto& atlas = Assets::getAtlas();

    bowlObj = make<BowlObj>(engine::Label("bowlObj"), _context);
    bowlObj->setPosition(75, 270);
    bowlObj->setTouchable(false);  // the whisk asks the bowl's stirring zone instead

    spin = make<engine::Image>(engine::Label("spin"), Assets::frame(atlas, "spin0000"));
    spin->setPosition(185, 340);
    spin->setTouchable(false);

    // Frame k: what is left after k eggs were taken.
    egg = make<engine::MovieClip>(engine::Label("egg"), Assets::frames(atlas, "egg", EGGS + 1));
    // This clip is not animated: crackEgg sets its frame to the number of eggs taken.
    egg->pause();
    egg->setPosition(EGG_TX, EGG_TY);
    salt = make<engine::Image>(engine::Label("salt"), Assets::frame(atlas, "salt0000"));
    salt->setPivot(46, 77);
    salt->setPosition(SALT_TX, SALT_TY);
    whisk = make<engine::Image>(engine::Label("whisk"), Assets::frame(atlas, "whisk0000"));
    whisk->setPivot(40, 225);
    whisk->setPosition(WHISK_TX, WHISK_TY);
    for (engine::DisplayObject* prop :
         {static_cast<engine::DisplayObject*>(egg), static_cast<engine::DisplayObject*>(salt),
          static_cast<engine::DisplayObject*>(whisk)}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }

    aEgg1 = make<engine::MovieClip>(engine::Label("aEgg1"), Assets::frames(atlas, "aEgg", 2), 24.f);
    aEgg2 = make<engine::MovieClip>(engine::Label("aEgg2"), Assets::frames(atlas, "bEgg", 2), 24.f);
    for (auto* clip : {aEgg1, aEgg2}) {
        // Two frames at 24 a second run out in about 0.08 s. Without looping they play once per
        // egg, so crackEgg calls stop and then play to start them over.
        clip->setLoop(false);
        clip->stop();
        clip->setVisible(false);
        clip->setTouchable(false);
        _context.juggler.add(*clip);
    }

    // Without hardware rendering ps stays null, and shakeSalt then does its steps without grains.
    if (_isHardwareRendering) {
        ps = addEmitter(_context, *this, "MenuObj8", "ps", "ParticleConfig0", Assets::getTexture("ParticleImg0"));
        if (ps) ps->setEmitterPosition(260, 234);
    }

    _props = std::make_unique<Props>(
        _context, *this, Props::TABLE,
        std::vector<Props::Home>{{egg, EGG_TX, EGG_TY}, {salt, SALT_TX, SALT_TY}, {whisk, WHISK_TX, WHISK_TY}});
    setVisible(false);
}

void MenuObj8::init() {
    setVisible(true);
    _spinCnt = 0;
    _eggCnt = 0;
    spin->setVisible(false);
    bowlObj->init(1, 0);
    egg->setVisible(false);
    egg->setCurrentFrame(0);
    for (engine::DisplayObject* prop :
         {static_cast<engine::DisplayObject*>(salt), static_cast<engine::DisplayObject*>(whisk)}) {
        prop->setVisible(false);
        prop->setTouchable(false);
    }
    for (auto* clip : {aEgg1, aEgg2}) {
        clip->setVisible(false);
        clip->stop();
    }
    _input.clear();
    ready(*egg);
}

void MenuObj8::destroy() {
    setVisible(false);
    _input.clear();
}

// The prop's identity chooses what a touch will do; whatever is neither egg nor salt is handled as
// the whisk.
void MenuObj8::ready(engine::DisplayObject& prop) {
    if (&prop == egg)
        _props->ready(prop, [this] { Props::press(_input, *egg, [this] { crackEgg(); }); });
    else if (&prop == salt)
        _props->ready(prop, [this] { Props::press(_input, *salt, [this] { shakeSalt(); }); });
    else
        _props->ready(prop, [this] { listenWhisk(); });
    // The stirring hint shows as soon as the whisk is called in, and stays until listenWhisk sees
    // the first touch.
    if (&prop == whisk) {
        spin->setVisible(true);
        _spinCnt = 0;
    }
}

void MenuObj8::listenWhisk() {
    whisk->setTouchable(true);
    _input.onDrag(*whisk, this, [this](const engine::Drag& d) {
        if (d.phase == engine::TouchPhase::Began) {
            manager::SoundMgr::getInstance().playSound(GameSound::TAP);
            timeline().at(0, [this] { spin->setVisible(false); });
        } else if (d.phase == engine::TouchPhase::Moved) {
            whisking(d.movement.x, d.movement.y);
        }
    });
}

// One touch plays one egg: it appears beside the basket at 0, travels from 1 to 1.3 s, breaks at
// 1.3 and lands in the bowl at 1.6. The third touch adds the change from basket to salt.
void MenuObj8::crackEgg() {
    // Two eggs are already counted when the third is touched, so the test is 2 == EGGS - 1.
    const bool third = _eggCnt == EGGS - 1;  // noted at the touch; the steps read the counter as they run
    auto tl = timeline();
    tl.at(0, [this] {
        ++_eggCnt;
        egg->setCurrentFrame(_eggCnt);
        aEgg1->setVisible(true);
        aEgg1->setPosition(kCarryFrom[0], kCarryFrom[1]);
        aEgg1->setRotation(0);
        aEgg1->stop();
        aEgg1->play();
    });
    tl.at(1, [this] {
        // The count was raised at step 0, so the first egg reads row 0 and goes from (60, 215) to
        // (147, 175).
        const auto& to = kCarryTo[_eggCnt - 1];
        timeline().tween(*aEgg1, 0.3).to(TweenProp::X, to[0]).to(TweenProp::Y, to[1]).rotateToDegrees(kCarryTurn);
    });
    tl.at(1.3, [this] {
        // The whole egg has just arrived; the breaking clip takes its place at its own
        // coordinates.
        aEgg1->setVisible(false);
        aEgg2->setVisible(true);
        aEgg2->setPosition(kBreakAt[_eggCnt - 1][0], kBreakAt[_eggCnt - 1][1]);
        aEgg2->stop();
        aEgg2->play();
        manager::SoundMgr::getInstance().playSound(GameSound::EGG_CRACK);
    });
    tl.at(1.6, [this] {
        bowlObj->fill("egg" + std::to_string(_eggCnt));
        // Listens again only after the last step that reads _eggCnt, since a new touch raises it.
        // After the third egg nothing is attached, which keeps the row index at 2 or less.
        if (_eggCnt < EGGS) Props::press(_input, *egg, [this] { crackEgg(); });
    });
    if (!third) return;
    tl.at(1.9, [this] { _props->sendAway(*egg); });
    tl.at(2, [this] { ready(*salt); });
}

// The shaker needs 0.3 s to tilt before grains fall, the bowl shows salt 1 s after that, and the
// shaker is upright again at 2.6, when it leaves. The whisk is called in 0.1 s later.
void MenuObj8::shakeSalt() {
    auto tl = timeline();
    tl.at(0, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(-120); });
    tl.at(0.3, [this] {
        if (ps) ps->start(1.5);
        manager::SoundMgr::getInstance().playSound(GameSound::GRAINS);
    });
    tl.at(1.3, [this] { bowlObj->fill("salt"); });
    tl.at(2.3, [this] { timeline().tween(*salt, 0.3).rotateToDegrees(0); });
    tl.at(2.6, [this] { _props->sendAway(*salt); });
    tl.at(2.7, [this] { ready(*whisk); });
}

void MenuObj8::whisking(float dx, float dy) {
    Props::dragBy(*whisk, {dx, dy});
    // Tests the whisk's pivot; moves outside the bowl carry it along but bring the mixture no
    // further.
    if (!bowlObj->hitTestBowl(whisk->x(), whisk->y())) return;
    ++_spinCnt;
    if (GameSound::stirPlaysAt(_spinCnt))
        manager::SoundMgr::getInstance().playSound(GameSound::stir(_context.random.next()));
    // Counts 1 to 39 show stage 0, 40 to 79 stage 1, and the 80th shows stage 2 and finishes.
    if (_spinCnt < MIX_STAGE_1) {
        bowlObj->fill("eMixture", 0);
    } else if (_spinCnt < MIX_DONE) {
        bowlObj->fill("eMixture", 1);
    } else {
        bowlObj->fill("eMixture", 2);
        finishMixture();
    }
}

void MenuObj8::finishMixture() {
    _props->sendAway(*whisk);
    // With the drag gone no 81st move can be counted, so the chime and clearScene come once per
    // play.
    _input.clear();
    whisk->setTouchable(false);
    timeline().at(1, [this] { _inGame.clearScene(); });
    manager::SoundMgr::getInstance().playSound(GameSound::CHIME);
}

}  // namespace objects
