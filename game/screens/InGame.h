#pragma once
#include "engine/display/Sprite.h"

namespace engine {
struct Context;
class Image;
}  // namespace engine
class Game;
class Main;

namespace screens {

/// The in-game screen: the kitchen in which the recipes run, scene by scene.
class InGame : public engine::Sprite {
public:
    InGame(engine::Context& context, Game& game);
    ~InGame() override;

    void setMain(Main* main) { _main = main; }
    /// Starts a new game.
    void initialize();
    void disposeTemporarily();
    void pauseGame();
    void continueGame();
    /// The player chose a snack (0 popcorn, 1 hotdog, 2 egg dish, 3 soup): its first scene starts.
    void select(int kind);
    /// Goes to scene `scene` (0 to 15).
    void moveScene(int scene);

    int currentScene() const { return _cScene; }
    int kind() const { return _kind; }
    int taste() const { return _taste; }
    const char* className() const override { return "InGame"; }

private:
    void drawScreen();

    engine::Context& _context;
    Game& _game;
    Main* _main = nullptr;
    int _cScene = 0;
    int _kind = 0;
    int _taste = 0;

    engine::Image* bg = nullptr;
    engine::Image* table = nullptr;
};

}  // namespace screens
