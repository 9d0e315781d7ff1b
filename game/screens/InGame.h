#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class Quad;
class Texture;
}  // namespace engine
namespace objects {
class ChoiceObj;
class DishObj;
class DisplayObj;
class EffectChange;
class EffectClear;
class EggObj;
class EndingScreen;
class GuideObj;
class HotdogObj;
class MenuObj1;
class MenuObj2;
class MenuObj3;
class MenuObj4;
class MenuObj5;
class MenuObj6;
class MenuObj7;
class MenuObj8;
class MenuObj9;
class MenuObj10;
class MenuObj11;
class MenuObj12;
class MenuObj13;
class MenuObj14;
class PomiObj;
class PopCornObj;
class SoupObj;
}  // namespace objects
class Game;
class Main;

namespace screens {

/// The in-game screen: the kitchen in which a recipe runs as a chain of numbered scenes, 0 (the snack
/// choice) to 15 (the ending). It owns every panel, dish and effect for the whole run; they call back here.
class InGame : public engine::Sprite {
public:
    /// Kinds: 0 popcorn, 1 hotdog, 2 egg dish, 3 soup.
    static constexpr int FIRST_SCENE[4] = {1, 3, 8, 11};
    /// The decoration scene that ends each recipe.
    static constexpr int LAST_SCENE[4] = {2, 7, 10, 14};
    static constexpr int ENDING_SCENE = 15;

    InGame(engine::Context& context, Game& game);
    ~InGame() override;

    void setMain(Main* main) { _main = main; }
    /// Starts a new game at the snack choice.
    void initialize();
    void disposeTemporarily();
    void pauseGame();
    void continueGame();

    /// The player chose snack `kind`: its first scene starts.
    void select(int kind);
    /// The current scene's step is done: the celebration, and 2.2 s later the next scene.
    void clearScene();
    void nextScene();
    /// Goes to `scene` (0 to 15).
    void moveScene(int scene);
    /// Ends the panel of `scene` (0 to 14) as leaving that scene does.
    void endScene(int scene);

    /// Shows hint arrow `type` (0 or 1) at (x, y), turned by `angle` degrees about its top-left corner.
    void showArrow(int type, int x, int y, int angle = 0);
    void hideArrow();
    void showGuide(int index);
    void hideGuide();
    /// Opens the decoration pop-up on `category` (0 to 8).
    void showDisplayPop(int category);
    /// Applies a decoration ("deco" and the category number, the item) to the current snack's dish.
    void setDeco(const std::string& name, int index);
    /// The soup's vegetable: 0 mushroom, 1 potato, 2 broccoli.
    void setTaste(int taste) { _taste = taste; }
    void readyCorn();
    void readyVegetable();
    /// A new background, centred; an 800-wide (landscape) picture is turned by 90° to fill the stage.
    void setBg(std::shared_ptr<engine::Texture> texture);
    /// Removes the background image; its texture stays with whoever holds it.
    void unsetBg();

    int currentScene() const { return _cScene; }
    int kind() const { return _kind; }
    int taste() const { return _taste; }
    objects::DishObj& dish(int kind) const;
    const char* className() const override { return "InGame"; }

private:
    void drawScreen();
    void nextBtnOn();
    void gotoEnding();

    engine::Context& _context;
    Game& _game;
    Main* _main = nullptr;
    int _cScene = 0;
    int _kind = 0;
    int _taste = 0;

    engine::Image* bg = nullptr;
    objects::PomiObj* pomiObj = nullptr;
    engine::Image* table = nullptr;
    objects::PopCornObj* popCornObj = nullptr;
    objects::HotdogObj* hotdogObj = nullptr;
    objects::EggObj* eggObj = nullptr;
    objects::SoupObj* soupObj = nullptr;
    objects::ChoiceObj* choiceObj = nullptr;
    objects::MenuObj1* menuObj1 = nullptr;
    objects::MenuObj2* menuObj2 = nullptr;
    objects::MenuObj3* menuObj3 = nullptr;
    objects::MenuObj4* menuObj4 = nullptr;
    objects::MenuObj5* menuObj5 = nullptr;
    objects::MenuObj6* menuObj6 = nullptr;
    objects::MenuObj7* menuObj7 = nullptr;
    objects::MenuObj8* menuObj8 = nullptr;
    objects::MenuObj9* menuObj9 = nullptr;
    objects::MenuObj10* menuObj10 = nullptr;
    objects::MenuObj11* menuObj11 = nullptr;
    objects::MenuObj12* menuObj12 = nullptr;
    objects::MenuObj13* menuObj13 = nullptr;
    objects::MenuObj14* menuObj14 = nullptr;
    engine::Image* nextBtn = nullptr;
    engine::MovieClip* arrow[2] = {nullptr, nullptr};
    objects::DisplayObj* displayObj = nullptr;
    objects::GuideObj* guideObj = nullptr;
    objects::EffectClear* effectClear = nullptr;
    objects::EndingScreen* endingScreen = nullptr;
    objects::EffectChange* effectChange = nullptr;
    engine::Sprite* adfreeBtn = nullptr;
    engine::Quad* clearShield = nullptr;

    engine::ListenerScope _nextBtnInput;
};

}  // namespace screens
