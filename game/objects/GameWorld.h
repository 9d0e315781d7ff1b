#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

class b2Body;
struct b2Vec2;
class b2World;
class b2MouseJoint;

namespace engine {
struct Context;
class Image;
class MovieClip;
class Timeline;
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
    static constexpr int EGG_PIECES = 20, ONION_PIECES = 60, MUSHROOM_PIECES = 8, POTATO_PIECES = 15,
                         BROCCOLI_PIECES = 10;
    /// Circles of the pan's wall and their radius.
    static constexpr int WALL_CIRCLES = 25;
    static constexpr float WALL_RADIUS = 20;
    /// Per-second drag every food and paddle body gets (the engine has no world-wide drag).
    static constexpr float LINEAR_DRAG = 10, ANGULAR_DRAG = 10;
    static constexpr float PADDLE_MASS = 10;
    /// The hand joint's spring: the engine's usual mouse-joint settings.
    static constexpr float HAND_HERTZ = 5, HAND_DAMPING_RATIO = 0.7f, HAND_FORCE_PER_KG = 1000;
    /// Starting points of the omelet, the egg pieces and the vegetables, in pixels.
    static constexpr float OMELET_X = 239, OMELET_Y = 320, EGG_X = 240, EGG_Y = 280, VEGETABLE_X = 240,
                           VEGETABLE_Y = 320;
    /// Pieces put in at one point are spread over this many pixels so the engine pushes them apart every way.
    static constexpr float SPREAD = 0.05f;
    /// Omelet shrinking per stirring step: the picture's scale less 0.005, the circle times 0.992; it
    /// vanishes at scale 0.3.
    static constexpr double OMELET_SCALE_STEP = 0.005, OMELET_CIRCLE_STEP = 0.992, OMELET_GONE_SCALE = 0.3;
    static constexpr double OMELET_GROW_FROM = 0.3, OMELET_GROW_SECONDS = 1;
    /// An egg piece drops in every 5 steps while fewer than 19 are in the pan.
    static constexpr int EGG_PIECE_EVERY = 5, EGG_PIECES_MAX = EGG_PIECES - 1;
    /// Vegetables are fried on this step; sound 9 on each multiple of 50 before it.
    static constexpr int FRIED_STEP = 180, VEGETABLE_SOUND_EVERY = 50;
    static constexpr int STIR_SOUND = 9;
    static constexpr double REPORT_DELAY = 2;
    /// The middle of the pan, in pixels.
    static constexpr float PAN_X = 240, PAN_Y = 315;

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
    /// Stirring steps since the last `add`.
    int count() const { return _cnt; }
    /// The live food pieces in the order they came (not the omelet, not the paddle).
    const std::vector<b2Body*>& pieces() const { return vBody; }
    b2Body* paddle() const { return paddleBody; }
    b2Body* omelet() const { return omeletBody; }
    /// The hand joint while it is active, else null.
    b2MouseJoint* hand() const { return handJoint; }
    /// The engine's world, in its own units (PIXELS_PER_METRE pixels to the metre).
    b2World& world() { return *_world; }
    static constexpr float PIXELS_PER_METRE = 30;

    const char* className() const override { return "GameWorld"; }

private:
    void drawScreen();
    void onEnterFrame();
    engine::Timeline timeline();
    b2Body* createPiece(float x, float y, float radius, engine::DisplayObject& picture, int index);
    void appearPaddle(int x, int y);
    /// (x, y) in pixels where the paddle's circle fits inside the wall, else the nearest such point toward
    /// the pan's middle.
    static b2Vec2 insidePan(float x, float y);
    void stirOmelet();
    void stirVegetable(const std::string& command);
    /// Calls `call` on the sequencer 2 s after this step.
    void report(std::function<void()> call);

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
    /// The omelet picture's scale and circle radius (pixels) as the stirring leaves them.
    double _omeletScale = 1, _omeletRadius = OMELET_SIZE / 2;

    std::vector<engine::Image*> vEgg;
    std::vector<engine::MovieClip*> vOnion, vMushroom, vPotato, vBroccoli;
    /// Made by each "egg" above the pieces and dropped by the next `add`.
    engine::Image* omeletImage = nullptr;

    engine::ListenerScope _frame;
};

}  // namespace objects
