#pragma once
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Button;
class Image;
class MovieClip;
class TextField;
}  // namespace engine
class Game;
class Main;

namespace screens {

/// The title screen: background, bouncing title, pulsing tap-to-start, version, sound switch and more-games
/// button. A tap on the background starts the game once an interstitial is ready, or after at most 4 s.
class Intro : public engine::Sprite {
public:
    /// Attempts before the game starts without waiting for an ad any longer.
    static constexpr int MAX_START_ATTEMPTS = 5;

    Intro(engine::Context& context, Game& game);
    ~Intro() override;

    void setMain(Main* main) { _main = main; }
    void initialize();
    void disposeTemporarily();
    /// One start attempt; repeats itself after 1 s until it goes ahead.
    void chkAndGoIngame();

    int startAttempts() const { return _attempts; }
    float pulseAngle() const { return _ang; }
    const char* className() const override { return "Intro"; }

private:
    void drawScreen();
    void onBackgroundTouch();
    void onEnterFrame();

    engine::Context& _context;
    Game& _game;
    Main* _main = nullptr;
    float _ang = 0;
    int _attempts = 0;

    engine::Image* bg = nullptr;
    engine::TextField* verTxt = nullptr;
    engine::MovieClip* title = nullptr;
    engine::Image* tapToStart = nullptr;
    engine::Button* onSoundBtn = nullptr;
    engine::Button* offSoundBtn = nullptr;
    engine::Button* moreGamesBtn = nullptr;

    engine::ListenerScope _input;
    engine::ListenerScope::Id _bgTouch = 0;
};

}  // namespace screens
