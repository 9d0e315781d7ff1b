#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

class b2Body;
class b2World;
class b2MouseJoint;

namespace engine {
struct Context;
class Image;
class MovieClip;
class Touch;
}  // namespace engine
namespace screens {
class InGame;
}  // namespace screens

namespace objects {

/// The pan seen from above as a gravity-free physics world walled by a ring of circles, in which a paddle
/// pushes the omelet and vegetable pieces about. World coordinates are stage pixels (the world sits at the
/// pan's origin); angles are radians. Built hidden and not stepping, the first time it joins the display.
class GameWorld : public engine::Sprite {
public:
    /// Diameters in pixels; each shape is one circle of half that.
    static constexpr int EGG_SIZE = 40;
    static constexpr int ONION_SIZE = 18;
    static constexpr int MUSHROOM_SIZE = 60;
    static constexpr int POTATO_SIZE = 30;
    static constexpr int BROCCOLI_SIZE = 40;
    static constexpr int PADDLE_SIZE = 40;
    static constexpr int OMELET_SIZE = 240;
    static constexpr int EGG_PIECES = 20, ONION_PIECES = 60, MUSHROOM_PIECES = 8, POTATO_PIECES = 15, BROCCOLI_PIECES = 10;
    /// Circles of the pan's wall and their radius.
    static constexpr int WALL_CIRCLES = 25;
    static constexpr float WALL_RADIUS = 20;
    /// Per-second drag every food and paddle body gets (the engine has no world-wide drag).
    static constexpr float LINEAR_DRAG = 10, ANGULAR_DRAG = 10;

    explicit GameWorld(engine::Context& context);
    ~GameWorld() override;

    /// Shows the world, keeps `inGame` for the reports, hides every piece and starts stepping each frame.
    void init(screens::InGame& inGame);
    /// Takes the paddle out, releases the hand joint and stops stepping.
    void destroy();
    /// Empties the pan and puts `food` in ("egg", "onion", "mushroom", "potato", "broccoli"); any other
    /// text only empties it.
    void add(const std::string& food);
    /// One stirring step ("egg2", "onion2", "mushroom2", "potato2", "broccoli2") with the touch and the
    /// paddle's working point in world pixels.
    void act(const std::string& command, const engine::Touch* touch, int x, int y);

    bool stepping() const { return !_frame.empty(); }
    /// The engine's world, in its own units (PIXELS_PER_METRE pixels to the metre).
    b2World& world() { return *_world; }
    static constexpr float PIXELS_PER_METRE = 30;

    const char* className() const override { return "GameWorld"; }

private:
    void drawScreen();
    void onEnterFrame();

    engine::Context& _context;
    screens::InGame* _inGame = nullptr;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    b2Body* paddleBody = nullptr;
    b2Body* omeletBody = nullptr;
    b2MouseJoint* handJoint = nullptr;
    std::vector<b2Body*> vBody;
    int _cnt = 0;
    bool _clearFlag = false;

    std::vector<engine::Image*> vEgg;
    std::vector<engine::MovieClip*> vOnion, vMushroom, vPotato, vBroccoli;

    engine::ListenerScope _frame;
};

}  // namespace objects
