/*
 * Plays a fixed two-second sequence over a scene: the group pops in, the light and hearts start at
 * 0.3 s, the stars follow at 0.4 and 0.5 s, and the group shrinks away from 1.7 s. The parts are
 * built once, when the effect is first added to the stage, and init must not be called before
 * that. They are laid out around the effect's own origin, so scaling the whole sprite grows it
 * from its centre. init can be run again after an ending because it and its callbacks put back
 * what the previous run changed.
 */
#include "objects/EffectClear.h"

#include <cmath>
#include <initializer_list>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"

namespace objects {

namespace {
constexpr float kSparkleFps = 30;
constexpr float kLightTurn = 3;  // radians, about 172°

// Stopping before playing starts the clip over, which a clip that does not loop needs after an
// earlier run.
void restart(engine::MovieClip& clip) {
    clip.setVisible(true);
    clip.stop();
    clip.play();
}
}  // namespace

EffectClear::EffectClear(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EffectClear::~EffectClear() = default;

void EffectClear::drawScreen() {
    using engine::Label;
    auto& atlas = Assets::getBg();

    // Spans −240 to 240 across and −500 to 500 down, so it reaches 100 beyond the top and bottom
    // of an 800-high stage when centred on it.
    shield = make<engine::Quad>(Label("shield"), 480.f, 1000.f, 0x000000u);
    shield->setPosition(-240, -500);
    shield->setAlpha(0);

    light = make<engine::Image>(Label("light"), Assets::frame(atlas, "clearLight0000"));
    light->setPivot(std::floor(light->width() / 2), std::floor(light->height() / 2));

    pomi = make<engine::Image>(Label("pomi"), Assets::frame(atlas, "clearPomi0000"));
    // Centred by position instead of pivot, on whole pixels: a width of 301 gives floor(−150.5) =
    // −151.
    pomi->setPosition(std::floor(-pomi->width() / 2), std::floor(-pomi->height() / 2));

    txt = make<engine::MovieClip>(Label("txt"), Assets::frames(atlas, "clearTxt", 2));
    txt->pause();
    // The extra 10 in the pivot shifts the message 10 to the left of centre.
    txt->setPivot(std::floor(txt->width() * 0.5f + 10), std::floor(txt->height() * 0.5f));
    txt->setPosition(0, 95);

    const float starX[2] = {30, -80}, starY[2] = {45, 30};
    const float heartX[2] = {-230, 220};
    for (int i = 0; i < 2; ++i) {
        star[i] = make<engine::MovieClip>(Label("star", i), Assets::frames(atlas, "clearStar", 1), kSparkleFps);
        star[i]->setLoop(false);
        star[i]->setPosition(starX[i], starY[i]);
        heart[i] = make<engine::MovieClip>(Label("heart", i), Assets::frames(atlas, "clearHeart", 1), kSparkleFps);
        heart[i]->setLoop(false);
        heart[i]->setPosition(heartX[i], 35);
    }
    star[1]->setScale(1.3f);
    // Mirrored about its left edge, so it extends leftwards from x = 220 and faces the heart that
    // extends rightwards from −230.
    heart[1]->setScaleX(-1);
    // The clips stay in the juggler from here on. They are paused before being added, so they do
    // not run until restart plays them.
    for (auto* clip : {star[0], star[1], heart[0], heart[1]}) {
        clip->pause();
        _context.juggler.add(*clip);
    }

    setVisible(false);
}

void EffectClear::init() {
    auto& sound = manager::SoundMgr::getInstance();
    engine::Timeline tl(_context.juggler, *this);

    setVisible(true);
    // Hides the parts that have a later cue; the chef and the message stay visible and appear with
    // the group.
    for (engine::DisplayObject* o :
         std::initializer_list<engine::DisplayObject*>{light, star[0], star[1], heart[0], heart[1]})
        o->setVisible(false);
    txt->setCurrentFrame(Main::LANG == "ko" ? 0 : 1);
    setScale(0.1f);
    setAlpha(0);
    tl.tween(*this, 0.3).scaleTo(1).fadeTo(1).ease(engine::Ease::backOut);
    sound.playCSound(manager::SoundMgr::C_POMI_LAUGH);

    tl.at(0.3, [this] {
        light->setVisible(true);
        // The previous run left the light at opacity 0 and turned by 3 radians; without this reset
        // it would not show a second time.
        light->setAlpha(1);
        light->setRotation(0);
        // A new timeline is made here because the one in init is a local that has gone out of
        // scope when this callback runs.
        engine::Timeline(_context.juggler, *this)
            .tween(*light, 0.6)
            .fadeTo(0)
            .to(engine::TweenProp::Rotation, kLightTurn);
        restart(*heart[0]);
        restart(*heart[1]);
        manager::SoundMgr::getInstance().playSound(2);
    });
    tl.at(0.4, [this] { restart(*star[1]); });
    tl.at(0.5, [this] { restart(*star[0]); });
    // The 0.3 s shrink ends at 2.0 s, the moment DURATION hides the effect; changing one time
    // means changing the other.
    tl.at(1.7, [this] {
        engine::Timeline(_context.juggler, *this).tween(*this, 0.3).scaleTo(0.1f).fadeTo(0).ease(engine::Ease::backIn);
    });
    tl.at(DURATION, [this] {
        for (auto* clip : {star[0], star[1], heart[0], heart[1]}) clip->pause();
        setVisible(false);
    });
}

}  // namespace objects
