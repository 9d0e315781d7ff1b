/*
 * Runs the title screen: it builds its parts once, then starts the animation, the sound switch and
 * the wait for an ad on each visit. initialize() uses the children made by drawScreen(), so the
 * screen must have been on the stage before it is called. A tap on the background leads to
 * chkAndGoIngame(), which repeats itself until the ad manager has a preload or the attempts run
 * out, then dispatches the change to the game. disposeTemporarily() hides the screen and drops its
 * listeners but keeps the children for the next initialize().
 */
#include "screens/Intro.h"

#include <cmath>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "NumberText.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"
#include "events/NavigationEvent.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"

namespace screens {

namespace {
constexpr float kStageWidth = 480;
}  // namespace

Intro::Intro(engine::Context& context, Game& game) : _context(context), _game(game) {
    onFirstAddedToStage([this] { drawScreen(); });
}

Intro::~Intro() = default;

void Intro::drawScreen() {
    auto& bgAtlas = Assets::getBg();
    auto& commons = Assets::getCommons();

    bg = make<engine::Image>(engine::Label("bg"), Assets::frame(bgAtlas, "intro0000"));

    verTxt = make<engine::TextField>(
        engine::Label("verTxt"),
        engine::TextField::Def{.width = 100,
                               .height = 20,
                               .text = "Ver. " + std::string(Main::GAME_PUB) + numberText(Main::GAME_VERSION),
                               .font = "GodoB",
                               .size = 14,
                               .color = 0xFFFFFF,
                               .bold = true});
    verTxt->setPosition(360, 690);
    verTxt->setTouchable(false);

    // The clip serves as a two-picture set: it is paused so that it stays on frame 0 for Korean or
    // frame 1 for any other language. It is centred by its own width, so a 400-wide title gets x =
    // (480 - 400) / 2 = 40.
    title = make<engine::MovieClip>(engine::Label("title"), Assets::frames(bgAtlas, "title", 2), 1.f);
    title->pause();
    title->setCurrentFrame(Main::LANG == "ko" ? 0 : 1);
    title->setX(std::floor((kStageWidth - title->width()) * 0.5f));
    title->setTouchable(false);

    tapToStart = make<engine::Image>(engine::Label("tapToStart"), Assets::frame(bgAtlas, "taptostart0000"));
    // With the pivot in the middle, the pulse grows and shrinks the picture about its centre, and
    // the position below places that centre at half the stage width.
    tapToStart->setPivot(std::floor(tapToStart->width() * 0.5f), std::floor(tapToStart->height() * 0.5f));
    tapToStart->setPosition(240, 640);
    tapToStart->setTouchable(false);

    onSoundBtn = make<engine::Button>(engine::Label("onSoundBtn"),
                                      engine::Button::Def{.up = Assets::frame(commons, "onSoundBtn0000"),
                                                          .down = Assets::frame(commons, "onSoundBtn0001")});
    onSoundBtn->setPosition(std::floor(kStageWidth - onSoundBtn->width()), 0);

    offSoundBtn = make<engine::Button>(engine::Label("offSoundBtn"),
                                       engine::Button::Def{.up = Assets::frame(commons, "offSoundBtn0000"),
                                                           .down = Assets::frame(commons, "offSoundBtn0001")});
    offSoundBtn->setPosition(std::floor(kStageWidth - offSoundBtn->width()), 0);

    auto more = Assets::frame(commons, "moreGamesM0000");
    moreGamesBtn = make<engine::Button>(engine::Label("moreGamesBtn"), engine::Button::Def{.up = more, .down = more});
    moreGamesBtn->setPosition(0, 470);

    setVisible(false);
}

void Intro::initialize() {
    setVisible(true);
    _context.trace.write("screen", {{"id", "intro"}});

    auto& sound = manager::SoundMgr::getInstance();
    // Any volume other than exactly 1 counts as off here. The intro music is requested only in the
    // on case.
    if (sound.volume() == 1) {
        onSoundBtn->setVisible(true);
        offSoundBtn->setVisible(false);
        sound.playMSound(manager::SoundMgr::INTRO_BGM);
    } else {
        offSoundBtn->setVisible(true);
        onSoundBtn->setVisible(false);
    }

    // The title starts just above the top edge, so its height must be known by now, and drops to y
    // = 10.
    title->setY(-title->height());
    _context.juggler.tween(*title, 1.5).to(engine::TweenProp::Y, 10).ease(engine::Ease::bounceOut);

    // Clearing first lets initialize() run again without registering a second set of handlers,
    // which would advance the pulse twice per frame.
    _input.clear();
    _input.onEnterFrame(*this, [this](double) { onEnterFrame(); });
    // The id is kept so that the first tap can remove this listener alone, while the buttons and
    // the pulse go on working.
    _bgTouch = _input.onTouch(*bg, engine::TouchPhase::Ended, [this](const engine::Touch&) { onBackgroundTouch(); });
    _input.onTriggered(*onSoundBtn, [this] {
        manager::SoundMgr::getInstance().setVolume(0);
        onSoundBtn->setVisible(false);
        offSoundBtn->setVisible(true);
    });
    _input.onTriggered(*offSoundBtn, [this] {
        manager::SoundMgr::getInstance().setVolume(1);
        offSoundBtn->setVisible(false);
        onSoundBtn->setVisible(true);
    });
    _input.onTriggered(*moreGamesBtn, [] { net::ConnectMgr::getInstance().linkMoreGames(); });

    _attempts = 0;
    manager::AdMgr::getInstance().visibleAd(true);
}

void Intro::onEnterFrame() {
    // The angle moves 0.1 radian per frame, so a full pulse takes about 63 frames, with the scale
    // running between 0.95 and 1.05.
    _ang += 0.1f;
    tapToStart->setScale(1 + std::sin(_ang) * 0.05f);
}

void Intro::onBackgroundTouch() {
    // Removed before the first attempt, so further taps during the wait cannot start a second
    // chain of attempts.
    _input.remove(_bgTouch);
    chkAndGoIngame();
}

void Intro::chkAndGoIngame() {
    if (_main) _main->showLoading();
    ++_attempts;
    // The count is raised before this test. With a limit of 5 and no preload, attempts fall at
    // about 0, 1, 2, 3 and 4 seconds after the tap, and the fifth goes ahead regardless.
    if (manager::AdMgr::getInstance().havePreload() || _attempts >= MAX_START_ATTEMPTS) {
        if (_main) _main->hideLoading();
        manager::SoundMgr::getInstance().stopAll();
        events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
        dispatchEvent(go);
        return;
    }
    engine::Timeline(_context.overlayJuggler, *this).at(1.0, [this] { chkAndGoIngame(); });
}

void Intro::disposeTemporarily() {
    setVisible(false);
    manager::HouseAdMgr::getInstance().hide();
    _input.clear();
}

}  // namespace screens
