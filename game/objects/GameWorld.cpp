/*
 * Runs a small Box2D simulation of a pan and copies the body positions back onto display pictures
 * once per frame. `drawScreen` builds the wall and a fixed stock of hidden pictures; `add` pairs
 * some of them with new bodies, and `act` turns a touch into a paddle pulled by a mouse joint.
 * Each body's user data points to its picture, which is how `onEnterFrame` knows what to move.
 * Every `Moved` touch with a known command also counts one step in `_cnt`, which drives the
 * shrinking, frying, sounds and reports. `add` resets that count, whereas `init` resets the clear
 * flag and the raw frames.
 */
#include "objects/GameWorld.h"

#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "Assets.h"
#include "engine/anim/Timeline.h"
#include "engine/core/FrameClock.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/events/Touch.h"
#include "engine/runtime/Context.h"
#include "manager/SoundMgr.h"
#include "screens/InGame.h"

namespace objects {

namespace {
// Centres of the wall circles in pixels, in order around the ring, because `insidePan` also reads
// them as the corners of a polygon. The widest gap between neighbouring centres is about 46
// pixels, from (410, 265) to (420, 310). Circles of radius 20 leave some 6 pixels open there, too
// narrow for the smallest piece, which is 18 across. Keep that in mind when moving a point or
// shrinking a piece.
constexpr float kWall[GameWorld::WALL_CIRCLES][2] = {
    {60, 310},  {70, 270},  {90, 232},  {120, 200}, {160, 180}, {200, 170}, {240, 168}, {280, 170}, {320, 180},
    {355, 200}, {385, 230}, {410, 265}, {420, 310}, {413, 350}, {395, 390}, {363, 420}, {328, 443}, {288, 457},
    {248, 460}, {210, 460}, {170, 453}, {135, 433}, {100, 408}, {75, 375},  {65, 340}};

// Only the scale changes, the axes are not flipped, so body angles can go to the pictures
// unchanged. Pixel (240, 315) becomes (8, 10.5) in metres.
b2Vec2 toWorld(float x, float y) { return {x / GameWorld::PIXELS_PER_METRE, y / GameWorld::PIXELS_PER_METRE}; }
float toMetres(double pixels) { return float(pixels / GameWorld::PIXELS_PER_METRE); }

// Null for the wall and the paddle, whose user data is never set.
engine::DisplayObject* pictureOf(b2Body* body) {
    return reinterpret_cast<engine::DisplayObject*>(body->GetUserData().pointer);
}

// Reads the first fixture only, so it suits bodies made with a single circle, not the ground body
// that carries the whole wall.
b2CircleShape& circleOf(b2Body* body) { return *static_cast<b2CircleShape*>(body->GetFixtureList()->GetShape()); }

bool isVegetableStir(const std::string& command) {
    return command == "onion2" || command == "mushroom2" || command == "potato2" || command == "broccoli2";
}

// The pivot goes to the middle because a circle body's position is its centre, so both can share
// one coordinate. It is rounded down to a whole pixel: a width of 41 gives 20. Pictures come out
// hidden and must be shown by whoever puts them in the pan.
template <class T>
T* centred(T* picture) {
    picture->setPivot(std::floor(picture->width() * 0.5f), std::floor(picture->height() * 0.5f));
    picture->setTouchable(false);
    picture->setVisible(false);
    return picture;
}
}  // namespace

// Building waits for the stage, so `_world` is null until then; `add`, `act` and `onEnterFrame`
// return early in that state.
GameWorld::GameWorld(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

// Defined here rather than in the header, where `b2World` is only declared: the `unique_ptr` needs
// the complete type to delete it.
GameWorld::~GameWorld() = default;

engine::Timeline GameWorld::timeline() { return {_context.juggler, *this}; }

void GameWorld::drawScreen() {
    _world = std::make_unique<b2World>(b2Vec2(0, 0));

    b2BodyDef groundDef;
    // A default body definition is static, so the wall never moves. The same body later serves as
    // the fixed end of the hand joint.
    _ground = _world->CreateBody(&groundDef);
    for (const auto& c : kWall) {
        b2CircleShape circle;
        circle.m_p = toWorld(c[0], c[1]);
        circle.m_radius = WALL_RADIUS / PIXELS_PER_METRE;
        _ground->CreateFixture(&circle, 0);
    }

    auto& atlas = Assets::getAtlas2();
    // The pictures are made once and reused by every later `add`; four egg looks take turns, so
    // pieces 0, 4 and 8 look alike.
    for (int i = 0; i < EGG_PIECES; ++i) {
        const std::string piece = "pOmelet" + std::to_string(i % 4) + "0000";  // "pOmelet00000" to "pOmelet30000"
        vEgg.push_back(centred(make<engine::Image>(engine::Label("vEgg", i), Assets::frame(atlas, piece))));
    }
    for (int i = 0; i < ONION_PIECES; ++i)
        vOnion.push_back(centred(make<engine::MovieClip>(engine::Label("vOnion", i),
                                                         Assets::frames(atlas, "ppOnion" + std::to_string(i % 3), 2))));
    for (int i = 0; i < MUSHROOM_PIECES; ++i)
        vMushroom.push_back(
            centred(make<engine::MovieClip>(engine::Label("vMushroom", i), Assets::frames(atlas, "ppMushroom", 2))));
    for (int i = 0; i < POTATO_PIECES; ++i)
        vPotato.push_back(centred(make<engine::MovieClip>(
            engine::Label("vPotato", i), Assets::frames(atlas, "ppPotato" + std::to_string(i % 3), 2))));
    for (int i = 0; i < BROCCOLI_PIECES; ++i)
        vBroccoli.push_back(centred(make<engine::MovieClip>(
            engine::Label("vBroccoli", i), Assets::frames(atlas, "ppBroccoli" + std::to_string(i % 3), 2))));
    // Frame 0 raw, frame 1 fried: chosen by the stirring, never played.
    for (auto* list : {&vOnion, &vMushroom, &vPotato, &vBroccoli})
        for (auto* clip : *list) clip->pause();
    // Hidden until `init`, so an `init` made before the first time on stage would have its
    // visibility undone here.
    setTouchable(false);
    setVisible(false);
}

void GameWorld::init(screens::InGame& inGame) {
    setVisible(true);
    _inGame = &inGame;
    _clearFlag = false;
    for (auto* picture : vEgg) picture->setVisible(false);
    for (auto* list : {&vOnion, &vMushroom, &vPotato, &vBroccoli})
        for (auto* clip : *list) {
            clip->setVisible(false);
            // Back to the raw look. `add` leaves the frame alone, so this is where fried pieces
            // turn raw again.
            clip->setCurrentFrame(0);
        }
    // Clearing first keeps a repeated `init` from registering a second listener, which would step
    // the world twice per frame.
    _frame.clear();
    _frame.onEnterFrame(*this, [this](double) { onEnterFrame(); });
}

// The joint goes before the paddle because destroying a body in Box2D also destroys its joints,
// which would leave `handJoint` dangling. Food bodies stay in the world until the next `add`.
void GameWorld::destroy() {
    if (handJoint) {
        _world->DestroyJoint(handJoint);
        handJoint = nullptr;
    }
    if (paddleBody) {
        _world->DestroyBody(paddleBody);
        paddleBody = nullptr;
    }
    _frame.clear();
}

// Old food is removed whatever `food` says, so an unknown name leaves an empty pan. Vegetable and
// egg pictures are merely hidden for reuse, while the omelet picture is taken out and made anew
// for each "egg".
void GameWorld::add(const std::string& food) {
    if (!_world) return;
    for (b2Body* body : vBody) {
        if (auto* picture = pictureOf(body)) picture->setVisible(false);
        _world->DestroyBody(body);
    }
    vBody.clear();
    if (omeletBody) {
        removeChild(omeletImage);
        omeletImage = nullptr;
        _world->DestroyBody(omeletBody);
        omeletBody = nullptr;
    }
    // The egg branch of the stirring relies on the count and `vBody` starting from zero together,
    // since the count chooses the next picture.
    _cnt = 0;

    if (food == "egg") {
        omeletImage =
            make<engine::Image>(engine::Label("omeletImage"), Assets::frame(Assets::getAtlas2(), "omelet00000"));
        centred(omeletImage)->setVisible(true);
        omeletImage->setPosition(OMELET_X, OMELET_Y);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toWorld(OMELET_X, OMELET_Y);
        // The omelet may be pushed about but does not turn.
        def.fixedRotation = true;
        def.linearDamping = LINEAR_DRAG;
        def.angularDamping = ANGULAR_DRAG;
        def.userData.pointer = reinterpret_cast<uintptr_t>(omeletImage);
        omeletBody = _world->CreateBody(&def);
        // The circle has its full radius of 120 pixels at once, even though the picture is still
        // growing from scale 0.3.
        _omeletRadius = OMELET_SIZE / 2;
        b2CircleShape circle;
        circle.m_radius = toMetres(_omeletRadius);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        omeletBody->CreateFixture(&fixture);
        _omeletScale = 1;  // where the grow tween ends
        omeletImage->setScale(float(OMELET_GROW_FROM));
        timeline().tween(*omeletImage, OMELET_GROW_SECONDS).scaleTo(1);
        return;
    }

    struct Vegetable {
        const char* name;
        std::vector<engine::MovieClip*>* pictures;
        int size;
    };
    for (const Vegetable& v :
         {Vegetable{"onion", &vOnion, ONION_SIZE}, Vegetable{"mushroom", &vMushroom, MUSHROOM_SIZE},
          Vegetable{"potato", &vPotato, POTATO_SIZE}, Vegetable{"broccoli", &vBroccoli, BROCCOLI_SIZE}}) {
        if (food != v.name) continue;
        for (size_t i = 0; i < v.pictures->size(); ++i) {
            engine::MovieClip& picture = *(*v.pictures)[i];
            vBody.push_back(createPiece(VEGETABLE_X, VEGETABLE_Y, float(v.size) / 2, picture, int(i)));
            picture.setVisible(true);
        }
    }
}

// `radius` is in pixels, and the picture stays hidden until the caller shows it. The offset always
// has length `SPREAD`; only its angle changes, by about 137.5 degrees per index. Index 0 lands at
// x + 0.05, index 1 at about x - 0.037, y + 0.034. Exactly coinciding centres would give the
// solver no direction to separate them.
b2Body* GameWorld::createPiece(float x, float y, float radius, engine::DisplayObject& picture, int index) {
    // A golden-angle spiral a fraction of a pixel wide: pieces put in at one point get pushed apart every
    // way instead of along one line.
    const double angle = index * std::numbers::pi * (3 - std::sqrt(5.0));
    const float px = x + SPREAD * float(std::cos(angle)), py = y + SPREAD * float(std::sin(angle));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toWorld(px, py);
    def.linearDamping = LINEAR_DRAG;
    def.angularDamping = ANGULAR_DRAG;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&picture);
    b2Body* body = _world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius / PIXELS_PER_METRE;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    body->CreateFixture(&fixture);
    // Placed right away, so the picture is correct before the first simulation step.
    picture.setPosition(px, py);
    picture.setRotation(0);
    return body;
}

// One grip runs from `Began` to `Ended`. Between grips the paddle stays in the pan without a
// joint, and its drag brings it to rest.
void GameWorld::act(const std::string& command, const engine::Touch* touch, int x, int y) {
    if (!_world || !touch) return;
    switch (touch->phase) {
    case engine::TouchPhase::Began: {
        // A new grip starts with the body under the paddle's point (kept inside the wall), standing still:
        // a paddle let go outside the pan or against its rim would otherwise push food where it is not drawn.
        const b2Vec2 at = insidePan(float(x), float(y));
        if (!paddleBody) appearPaddle(int(std::lround(at.x)), int(std::lround(at.y)));
        paddleBody->SetTransform(toWorld(at.x, at.y), 0);
        paddleBody->SetLinearVelocity({0, 0});
        paddleBody->SetAngularVelocity(0);
        // A resting body falls asleep, and `SetTransform` does not wake it.
        paddleBody->SetAwake(true);
        // Covers a second `Began` without an `Ended` between: two joints would pull the paddle at
        // once.
        if (handJoint) _world->DestroyJoint(handJoint);
        b2MouseJointDef def;
        def.bodyA = _ground;
        def.bodyB = paddleBody;
        def.target = toWorld(at.x, at.y);  // also the paddle's own anchor: no pull yet
        // With the mass of 10 set in `appearPaddle`, this allows a force of 10000.
        def.maxForce = HAND_FORCE_PER_KG * paddleBody->GetMass();
        def.collideConnected = true;  // the fixed frame is the wall's body: the paddle must still meet the wall
        b2LinearStiffness(def.stiffness, def.damping, HAND_HERTZ, HAND_DAMPING_RATIO, _ground, paddleBody);
        handJoint = static_cast<b2MouseJoint*>(_world->CreateJoint(&def));
        break;
    }
    case engine::TouchPhase::Moved:
        if (!handJoint) return;
        // Unlike the grip point, the target is not kept inside the wall. The paddle is pulled
        // toward it and the wall circles hold it back. Every event counts as one stirring step,
        // however short the move; an unknown command moves the paddle without counting.
        handJoint->SetTarget(toWorld(float(x), float(y)));
        if (command == "egg2")
            stirOmelet();
        else if (isVegetableStir(command))
            stirVegetable(command);
        break;
    case engine::TouchPhase::Ended:
        if (handJoint) {
            _world->DestroyJoint(handJoint);
            handJoint = nullptr;
        }
        break;
    default:
        break;
    }
}

// Returns the point unchanged when the paddle fits there. Otherwise it bisects the line from the
// pan's middle, which must itself be free for the search to hold.
b2Vec2 GameWorld::insidePan(float x, float y) {
    // Room for the paddle's circle: inside the ring of wall centres and clear of every wall circle.
    auto free = [](float px, float py) {
        bool in = false;
        // Even-odd test: each polygon edge crossed by a ray from the point flips `in`, so an odd
        // number of crossings means inside.
        for (int i = 0, j = WALL_CIRCLES - 1; i < WALL_CIRCLES; j = i++) {
            const float xi = kWall[i][0], yi = kWall[i][1], xj = kWall[j][0], yj = kWall[j][1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        if (!in) return false;
        // 20 for the wall circle plus 20 for the paddle: centres closer than 40 pixels would
        // overlap.
        const float room = WALL_RADIUS + PADDLE_SIZE / 2.f;
        for (const auto& c : kWall)
            if ((c[0] - px) * (c[0] - px) + (c[1] - py) * (c[1] - py) < room * room) return false;
        return true;
    };
    if (free(x, y)) return {x, y};
    // The farthest free point on the way from the pan's middle to (x, y).
    float lo = 0, hi = 1;
    // `lo` stays on a free point and `hi` on a blocked one, so returning `lo` gives a place that
    // passed the test. Halving 24 times narrows the gap to far below a pixel.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (free(PAN_X + (x - PAN_X) * mid, PAN_Y + (y - PAN_Y) * mid) ? lo : hi) = mid;
    }
    return {PAN_X + (x - PAN_X) * lo, PAN_Y + (y - PAN_Y) * lo};
}

void GameWorld::appearPaddle(int x, int y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toWorld(float(x), float(y));
    def.fixedRotation = true;
    def.linearDamping = LINEAR_DRAG;
    def.angularDamping = ANGULAR_DRAG;
    paddleBody = _world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = toMetres(PADDLE_SIZE / 2.0);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    paddleBody->CreateFixture(&fixture);
    // Must follow `CreateFixture`, which recomputes the mass from the density. That alone would
    // give about 1.4 for a 20 pixel radius; the override makes it 10.
    b2MassData mass;
    paddleBody->GetMassData(&mass);
    mass.mass = PADDLE_MASS;
    paddleBody->SetMassData(&mass);
}

void GameWorld::stirOmelet() {
    if (!omeletBody) return;
    ++_cnt;
    // The grow tween may still own the scale: a step then counts from what it shows.
    if (timeline().isTweening(*omeletImage)) _omeletScale = omeletImage->scaleX();
    _omeletScale -= OMELET_SCALE_STEP;
    _omeletRadius *= OMELET_CIRCLE_STEP;
    // From scale 1 this is reached at step 140, since 140 × 0.005 = 0.7. The small margin absorbs
    // rounding in the repeated subtraction, which could otherwise cost one more step. The circle
    // has shrunk to about 39 pixels by then.
    if (_omeletScale <= OMELET_GONE_SCALE + 1e-9) {
        _omeletScale = 0;
        _omeletRadius = 0;
        omeletImage->setScale(0);
        // A circle of no size that meets nothing: the omelet takes no room in the pan.
        b2Fixture* fixture = omeletBody->GetFixtureList();
        circleOf(omeletBody).m_radius = 0;
        b2Filter none;
        none.maskBits = 0;
        fixture->SetFilterData(none);
        omeletBody->ResetMassData();
        // Later steps keep landing in this branch, so the flag limits the report to one per
        // `init`.
        if (!_clearFlag) {
            _clearFlag = true;
            report([this] { _inGame->clearScene(); });
        }
        return;
    }
    omeletImage->setScale(float(_omeletScale));
    circleOf(omeletBody).m_radius = toMetres(_omeletRadius);
    // Changing the radius in place does not update the mass, so it is recomputed from the smaller
    // circle.
    omeletBody->ResetMassData();
    // Steps 5, 10, … 95 bring in pictures 1 to 19, so picture 0 is not used and the index stays
    // within `vEgg`. The sound plays with pieces 5, 10 and 15, that is at steps 25, 50 and 75.
    if (int(vBody.size()) < EGG_PIECES_MAX && _cnt % EGG_PIECE_EVERY == 0) {
        const int n = _cnt / EGG_PIECE_EVERY;
        engine::Image& picture = *vEgg[size_t(n)];
        vBody.push_back(createPiece(EGG_X, EGG_Y, EGG_SIZE / 2.f, picture, n));
        picture.setVisible(true);
        if (n % 5 == 0) manager::SoundMgr::getInstance().playSound(STIR_SOUND);
    }
}

// Does nothing before the first `init`, when there is no screen to tell.
void GameWorld::report(std::function<void()> call) {
    if (!_inGame) return;
    timeline().at(REPORT_DELAY, std::move(call));
}

void GameWorld::stirVegetable(const std::string& command) {
    ++_cnt;
    // The count only rises until the next `add`, so the equality holds once per filling and needs
    // no flag. Onions lead to `readyVegetable`; the other three vegetables end the scene.
    if (_cnt == FRIED_STEP) {
        for (b2Body* body : vBody)
            if (auto* clip = dynamic_cast<engine::MovieClip*>(pictureOf(body))) clip->setCurrentFrame(1);
        if (command == "onion2")
            report([this] { _inGame->readyVegetable(); });
        else
            report([this] { _inGame->clearScene(); });
    } else if (_cnt < FRIED_STEP && _cnt % VEGETABLE_SOUND_EVERY == 0) {
        manager::SoundMgr::getInstance().playSound(STIR_SOUND);
    }
}

void GameWorld::onEnterFrame() {
    if (!_world) return;
    // The 8 and 3 are the solver's velocity and position iterations. The step length follows the
    // frame time.
    _world->Step(float(_context.clock.dt()), 8, 3);
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        // A sleeping body has not moved, so its picture is already in place.
        if (!body->IsAwake()) continue;
        auto* picture = pictureOf(body);
        if (!picture) continue;
        const b2Vec2 p = body->GetPosition();
        picture->setPosition(p.x * PIXELS_PER_METRE, p.y * PIXELS_PER_METRE);
        picture->setRotation(body->GetAngle());
    }
}

}  // namespace objects
