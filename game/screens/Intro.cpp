#include "screens/Intro.h"

#include <cmath>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "NumberText.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/events/TouchEvent.h"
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

    bg = make<engine::Image>(Assets::frame(bgAtlas, "intro0000"));
    bg->setLabel("bg");

    verTxt = make<engine::TextField>(100.f, 20.f, "Ver. " + std::string(Main::GAME_PUB) + numberText(Main::GAME_VERSION),
                                     "GodoB", 14.f, 0xFFFFFF, true);
    verTxt->setLabel("verTxt");
    verTxt->setPosition(360, 690);
    verTxt->setTouchable(false);

    title = make<engine::MovieClip>(Assets::frames(bgAtlas, "title", 2), 1.f);
    title->setLabel("title");
    title->pause();
    title->setCurrentFrame(Main::LANG == "ko" ? 0 : 1);
    title->setX(std::floor((kStageWidth - title->width()) * 0.5f));
    title->setTouchable(false);

    tapToStart = make<engine::Image>(Assets::frame(bgAtlas, "taptostart0000"));
    tapToStart->setLabel("tapToStart");
    tapToStart->setPivot(std::floor(tapToStart->width() * 0.5f), std::floor(tapToStart->height() * 0.5f));
    tapToStart->setPosition(240, 640);
    tapToStart->setTouchable(false);

    onSoundBtn = make<engine::Button>(Assets::frame(commons, "onSoundBtn0000"), "",
                                      Assets::frame(commons, "onSoundBtn0001"));
    onSoundBtn->setLabel("onSoundBtn");
    onSoundBtn->setPosition(std::floor(kStageWidth - onSoundBtn->width()), 0);

    offSoundBtn = make<engine::Button>(Assets::frame(commons, "offSoundBtn0000"), "",
                                       Assets::frame(commons, "offSoundBtn0001"));
    offSoundBtn->setLabel("offSoundBtn");
    offSoundBtn->setPosition(std::floor(kStageWidth - offSoundBtn->width()), 0);

    auto more = Assets::frame(commons, "moreGamesM0000");
    moreGamesBtn = make<engine::Button>(more, "", more);
    moreGamesBtn->setLabel("moreGamesBtn");
    moreGamesBtn->setPosition(0, 470);

    setVisible(false);
}

void Intro::initialize() {
    setVisible(true);
    _context.trace.write("screen", {{"id", "intro"}});

    auto& sound = manager::SoundMgr::getInstance();
    if (sound.volume() == 1) {
        onSoundBtn->setVisible(true);
        offSoundBtn->setVisible(false);
        sound.playMSound(manager::SoundMgr::INTRO_BGM);
    } else {
        offSoundBtn->setVisible(true);
        onSoundBtn->setVisible(false);
    }

    title->setY(-title->height());
    _context.juggler.tween(*title, 1.5).to(engine::TweenProp::Y, 10).ease(engine::Ease::bounceOut);

    stopListening();
    _frame = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onEnterFrame(); });
    _bgTouch = bg->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onBackgroundTouch(e); });
    _onTrig = onSoundBtn->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) {
        manager::SoundMgr::getInstance().setVolume(0);
        onSoundBtn->setVisible(false);
        offSoundBtn->setVisible(true);
    });
    _offTrig = offSoundBtn->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) {
        manager::SoundMgr::getInstance().setVolume(1);
        offSoundBtn->setVisible(false);
        onSoundBtn->setVisible(true);
    });
    _moreTrig = moreGamesBtn->addEventListener(engine::Event::TRIGGERED,
                                               [](engine::Event&) { net::ConnectMgr::getInstance().linkMoreGames(); });

    _attempts = 0;
    manager::AdMgr::getInstance().visibleAd(true);
}

void Intro::stopListening() {
    if (_frame) removeEventListener(engine::Event::ENTER_FRAME, _frame);
    if (_bgTouch) bg->removeEventListener(engine::Event::TOUCH, _bgTouch);
    if (_onTrig) onSoundBtn->removeEventListener(engine::Event::TRIGGERED, _onTrig);
    if (_offTrig) offSoundBtn->removeEventListener(engine::Event::TRIGGERED, _offTrig);
    if (_moreTrig) moreGamesBtn->removeEventListener(engine::Event::TRIGGERED, _moreTrig);
    _frame = _bgTouch = _onTrig = _offTrig = _moreTrig = 0;
}

void Intro::onEnterFrame() {
    _ang += 0.1f;
    tapToStart->setScale(1 + std::sin(_ang) * 0.05f);
}

void Intro::onBackgroundTouch(engine::Event& e) {
    auto* touch = dynamic_cast<engine::TouchEvent*>(&e);
    if (!touch || !touch->getTouch(bg, engine::TouchPhase::Ended)) return;
    bg->removeEventListener(engine::Event::TOUCH, _bgTouch);
    _bgTouch = 0;
    chkAndGoIngame();
}

void Intro::chkAndGoIngame() {
    if (_main) _main->showLoading();
    ++_attempts;
    if (manager::AdMgr::getInstance().havePreload() || _attempts >= MAX_START_ATTEMPTS) {
        if (_main) _main->hideLoading();
        manager::SoundMgr::getInstance().stopAll();
        events::NavigationEvent go(events::NavigationEvent::CHANGE_SCREEN, {"introToGame"}, true);
        dispatchEvent(go);
        return;
    }
    _context.overlayJuggler.delayedCall(1.0, [this] { chkAndGoIngame(); }, lifetime());
}

void Intro::disposeTemporarily() {
    setVisible(false);
    manager::HouseAdMgr::getInstance().hide();
    stopListening();
}

}  // namespace screens
