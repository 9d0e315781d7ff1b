#include "objects/GameWorld.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Assets.h"
#include "engine/core/FrameClock.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"

namespace objects {

namespace {
constexpr float kWall[GameWorld::WALL_CIRCLES][2] = {
    {60, 310},  {70, 270},  {90, 232},  {120, 200}, {160, 180}, {200, 170}, {240, 168}, {280, 170}, {320, 180},
    {355, 200}, {385, 230}, {410, 265}, {420, 310}, {413, 350}, {395, 390}, {363, 420}, {328, 443}, {288, 457},
    {248, 460}, {210, 460}, {170, 453}, {135, 433}, {100, 408}, {75, 375},  {65, 340}};

b2Vec2 toWorld(float x, float y) { return {x / GameWorld::PIXELS_PER_METRE, y / GameWorld::PIXELS_PER_METRE}; }

template <class T>
T* centred(T* picture) {
    picture->setPivot(std::floor(picture->width() * 0.5f), std::floor(picture->height() * 0.5f));
    picture->setTouchable(false);
    picture->setVisible(false);
    return picture;
}
}  // namespace

GameWorld::GameWorld(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

GameWorld::~GameWorld() = default;

void GameWorld::drawScreen() {
    _world = std::make_unique<b2World>(b2Vec2(0, 0));

    b2BodyDef groundDef;
    _ground = _world->CreateBody(&groundDef);
    for (const auto& c : kWall) {
        b2CircleShape circle;
        circle.m_p = toWorld(c[0], c[1]);
        circle.m_radius = WALL_RADIUS / PIXELS_PER_METRE;
        _ground->CreateFixture(&circle, 0);
    }

    auto& atlas = Assets::getAtlas2();
    for (int i = 0; i < EGG_PIECES; ++i) {
        const std::string piece = "pOmelet" + std::to_string(i % 4) + "0000";  // "pOmelet00000" to "pOmelet30000"
        vEgg.push_back(centred(make<engine::Image>(engine::Label("vEgg", i), Assets::frame(atlas, piece))));
    }
    for (int i = 0; i < ONION_PIECES; ++i)
        vOnion.push_back(centred(make<engine::MovieClip>(engine::Label("vOnion", i),
                                                         Assets::frames(atlas, "ppOnion" + std::to_string(i % 3), 2))));
    for (int i = 0; i < MUSHROOM_PIECES; ++i)
        vMushroom.push_back(centred(make<engine::MovieClip>(engine::Label("vMushroom", i), Assets::frames(atlas, "ppMushroom", 2))));
    for (int i = 0; i < POTATO_PIECES; ++i)
        vPotato.push_back(centred(make<engine::MovieClip>(engine::Label("vPotato", i),
                                                          Assets::frames(atlas, "ppPotato" + std::to_string(i % 3), 2))));
    for (int i = 0; i < BROCCOLI_PIECES; ++i)
        vBroccoli.push_back(centred(make<engine::MovieClip>(engine::Label("vBroccoli", i),
                                                            Assets::frames(atlas, "ppBroccoli" + std::to_string(i % 3), 2))));
    // Frame 0 raw, frame 1 fried: chosen by the stirring, never played.
    for (auto* list : {&vOnion, &vMushroom, &vPotato, &vBroccoli})
        for (auto* clip : *list) clip->pause();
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
            clip->setCurrentFrame(0);
        }
    _frame.clear();
    _frame.onEnterFrame(*this, [this](double) { onEnterFrame(); });
}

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

// The food, the paddle and the reports come with the egg and vegetable frying scenes.
void GameWorld::add(const std::string&) {}

void GameWorld::act(const std::string&, const engine::Touch*, int, int) {}

void GameWorld::onEnterFrame() {
    if (!_world) return;
    _world->Step(float(_context.clock.dt()), 8, 3);
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsAwake()) continue;
        auto* picture = reinterpret_cast<engine::DisplayObject*>(body->GetUserData().pointer);
        if (!picture) continue;
        const b2Vec2 p = body->GetPosition();
        picture->setPosition(p.x * PIXELS_PER_METRE, p.y * PIXELS_PER_METRE);
        picture->setRotation(body->GetAngle());
    }
}

}  // namespace objects
