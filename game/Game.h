#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Image;
}  // namespace engine
class Main;
namespace screens {
class Intro;
class InGame;
}  // namespace screens
namespace manager {
class HouseAdMgr;
}
namespace events {
class NavigationEvent;
}

/// Root of the game stage: holds the title and in-game screens for the whole run, switches between them on
/// "changeScreen", puts the house-ad layer above both and covers the ad banner's strip.
class Game : public engine::Sprite {
public:
    explicit Game(engine::Context& context);
    ~Game() override;

    void setMain(Main* main);
    /// Shows the title screen.
    void init();
    void pauseGame();
    void continueGame();

    /// Height of the bottom strip covered by the ad mask: 0, 44 or 64 units.
    int adMaskY() const { return _adMaskY; }
    /// The mask strip for a density size: 44 for 1..400 dp, 64 otherwise.
    static int maskHeightForDp(int dp);

    screens::Intro* intro() const { return _intro; }
    screens::InGame* inGame() const { return _inGame; }
    Main* main() const { return _main; }
    const char* className() const override { return "Game"; }

private:
    void build();
    void onChangeScreen(events::NavigationEvent& nav);

    engine::Context& _context;
    Main* _main = nullptr;
    int _adMaskY = 0;
    screens::Intro* _intro = nullptr;
    screens::InGame* _inGame = nullptr;
    manager::HouseAdMgr* houseAd = nullptr;
    engine::Image* adMask = nullptr;
};
