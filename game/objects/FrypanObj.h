#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "objects/UnknownCommands.h"

namespace engine {
struct Context;
class Image;
class MovieClip;
class Quad;
class RenderTexture;
class Timeline;
class Touch;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

class FogObj;
class GameWorld;

/// The frying pan on the gas range, driven by its scene through `act`: oil, butter to spread by dragging,
/// 78 kernels that pop, salt, a lid, bubbling, steam and the physics world of the omelet and vegetables.
/// Sits at its scene's origin, so pan, scene and stage coordinates are the same.
class FrypanObj : public engine::Sprite {
public:
    static constexpr int CORNS = 78;
    static constexpr int CELLS_X = 8, CELLS_Y = 8, CELLS = CELLS_X * CELLS_Y;
    static constexpr float CELL_LEFT = 119, CELL_TOP = 250, CELL_WIDTH = 30, CELL_HEIGHT = 20;
    /// Cells that may stay bare when the coating counts as complete.
    static constexpr int UNCOATED_ALLOWED = 20;
    /// Kernel and popcorn spots (kernel i and popcorn i share spot i).
    static const std::array<std::array<float, 2>, CORNS> posArr;

    explicit FrypanObj(engine::Context& context);
    ~FrypanObj() override;

    /// Shows the pan and resets it for a new run; starts the physics world.
    void init(screens::InGame& inGame);
    /// Hides the pan, stops the steam and the physics world; scheduled steps still run.
    void destroy();
    /// A command of the scene ("oil", "butter", "corn", "boil", "salt", "potlid", "popCorn", "potlid2", the
    /// foods and their stirring commands). Only the stirring commands use the touch and x, y (pan
    /// coordinates). Anything else is ignored.
    void act(const std::string& command, const engine::Touch* touch = nullptr, int x = 0, int y = 0);
    /// Whether a scene point lies inside the bounds of any of the pan's pictures, shown or hidden.
    bool hitTestPan(float x, float y) const;

    /// One coating step at `x`, `y` (pan coordinates, whole numbers): marks the cell there, and reports the
    /// coating complete on the first step that finds 44 cells marked before it.
    void coating(int x, int y);
    bool cellMarked(int cell) const { return _marked[size_t(cell)]; }
    int markedCells() const;
    bool coatingPending() const { return _coatingFlag; }
    engine::RenderTexture& renderButter() const { return *_renderButter; }
    GameWorld& world() const { return *gameWorld; }
    FogObj& fog() const { return *fogObj; }

    const char* className() const override { return "FrypanObj"; }

private:
    void drawScreen();
    void onButterDrag(const engine::Drag& drag);
    void stampButter();
    void completeCoating();
    void changeCorn(int i);
    engine::Timeline timeline();

    engine::Context& _context;
    UnknownCommands _unknown{"FrypanObj"};
    screens::InGame* _inGame = nullptr;
    bool _coatingFlag = true;
    std::array<bool, CELLS> _marked{};
    /// Butter scale while it is spread: set by "butter", smaller by 0.01 per marked cell.
    double _butterScale = 1;
    float _potlidTy = 170;
    std::unique_ptr<engine::RenderTexture> _renderButter;

    engine::Image* body = nullptr;
    engine::Sprite* oilMask = nullptr;
    engine::Image* maskedOil = nullptr;
    engine::Image* oil = nullptr;
    std::array<engine::MovieClip*, 2> vBoil{};
    engine::MovieClip* butter = nullptr;
    std::array<engine::Image*, CORNS> vCorn{};
    std::array<engine::Image*, CORNS> vPopCorn{};
    engine::Image* salt = nullptr;
    GameWorld* gameWorld = nullptr;
    engine::Image* cover = nullptr;
    engine::Image* handle = nullptr;
    engine::Image* potlid = nullptr;
    FogObj* fogObj = nullptr;
    std::array<engine::Quad*, CELLS> vHit{};

    engine::ListenerScope _input;
};

}  // namespace objects
