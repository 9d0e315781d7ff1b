#pragma once
#include <array>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class DisplayObject;
class Image;
class MovieClip;
class Quad;
class RenderTexture;
class Texture;
class Timeline;
class TouchEvent;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens
namespace com::oru::util {
class ScrollSprite;
}  // namespace com::oru::util

namespace objects {

/// Scene 11, soup: on the cutting board the onion is sliced and chopped, the child picks the soup's taste
/// from three pictures, and the chosen vegetable is prepared: a mushroom cut, a potato peeled then sliced
/// and chopped, or broccoli cut. Each cut piece is drawn once onto one canvas.
class MenuObj11 : public engine::Sprite {
public:
    /// Indexes of `vVegetable` (and of `cutArr`).
    static constexpr int ONION = 0, MUSHROOM = 1, POTATO = 2, BROCCOLI = 3, POTATO_SKIN = 4, FOODS = 5;
    /// Cuts per vegetable and step (0 slicing, 1 chopping); a slicing count of 0 starts with chopping.
    static constexpr int cutArr[FOODS][2] = {{5, 4}, {0, 5}, {5, 5}, {0, 4}, {0, 0}};
    static constexpr int TASTES = 3;
    static constexpr int PEEL_COLS = 6, PEEL_CELLS = PEEL_COLS * PEEL_COLS;
    /// Marked peel cells that count as a peeled potato.
    static constexpr int PEELED_CELLS = PEEL_CELLS / 2;
    static constexpr float ERASER_WIDTH = 70, ERASER_HEIGHT = 20;
    /// A taste picture counts as tapped when the finger moved less than this sideways.
    static constexpr float TAP_SLOP = 5;
    static constexpr float KNIFE_X = 415, KNIFE_Y = 370;
    /// Least downward movement of a knife move that cuts.
    static constexpr float CUT_STROKE = 2;

    MenuObj11(engine::Context& context, screens::InGame& inGame);
    ~MenuObj11() override;

    void init();
    void destroy();

    int kind() const { return _kind; }
    int step() const { return _step; }
    int cutCount() const { return _cutCnt; }
    bool cutArmed() const { return _cutFlag; }
    bool peeling() const { return _peelFlag; }
    /// Whether peel cell `i` (row by row, PEEL_COLS a row) has been under the peeler's eraser.
    bool cellPeeled(int i) const { return _peeledCells[size_t(i)]; }
    /// Left edge of the whole vegetables' clip, in panel units.
    float clipLeft() const;
    engine::DisplayObject* curFood() const { return _curFood; }
    engine::RenderTexture& pieces() const { return *_pieces; }
    /// The potato's skin where it is left: erased under the peeler.
    engine::RenderTexture& skinCanvas() const { return *_skinCanvas; }
    const char* className() const override { return "MenuObj11"; }

private:
    void drawScreen();
    engine::Timeline timeline();
    void showFood(int k, int step);
    void showLine(int k, int step);
    void showKnife();
    void hideKnife();
    void setClipLeft(float left);
    void onKnife(const engine::Drag& d);
    void onPeeler(const engine::Drag& d);
    void cut();
    void chkFinish();
    void peel();
    void offerTastes();
    void touchHandler2(const engine::TouchEvent& e);
    void chooseTaste(int i);
    void clearPieces();
    void drawPiece(const std::shared_ptr<engine::Texture>& texture, float x, float y);

    engine::Context& _context;
    screens::InGame& _inGame;

    int _kind = 0;
    int _step = 0;
    engine::DisplayObject* _curFood = nullptr;
    int _cutCnt = 0;
    bool _cutFlag = true;
    bool _peelFlag = false;
    std::array<bool, PEEL_CELLS> _peeledCells{};
    float _touchX = 0;
    std::unique_ptr<engine::RenderTexture> _pieces;
    std::unique_ptr<engine::RenderTexture> _skinCanvas;
    /// Stamps drawn into the canvases, never on the display list.
    std::unique_ptr<engine::Image> _piece;
    std::unique_ptr<engine::Image> _skinFill;
    std::unique_ptr<engine::Quad> _eraser;

    engine::Image* cboard = nullptr;
    engine::Image* piecesImg = nullptr;
    engine::Sprite* mClip = nullptr;
    engine::MovieClip* onion = nullptr;
    engine::Image* mushroom = nullptr;
    engine::MovieClip* potato = nullptr;
    engine::Image* broccoli = nullptr;
    engine::Sprite* potatoObj = nullptr;
    engine::Image* peeled = nullptr;
    engine::Image* skin = nullptr;
    std::array<engine::Quad*, PEEL_CELLS> vHit{};
    engine::Image* line = nullptr;
    engine::MovieClip* peeler = nullptr;
    engine::MovieClip* knife = nullptr;
    com::oru::util::ScrollSprite* sp = nullptr;
    std::array<engine::Image*, TASTES> vImg{};
    std::array<engine::DisplayObject*, FOODS> vVegetable{};

    engine::ListenerScope _knifeInput;
    engine::ListenerScope _peelerInput;
    engine::ListenerScope _tasteInput;
};

}  // namespace objects
