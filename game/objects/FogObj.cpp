/*
 * Runs a few steam clips through the shared juggler and starts or halts them together. The clips
 * are built when the object first reaches the stage, so starting it earlier only makes it visible,
 * with no steam to play.
 */
#include "objects/FogObj.h"

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"

namespace objects {

namespace {
constexpr float kPuffPos[FogObj::PUFFS][2] = {{0, 5}, {110, -30}, {70, 40}, {180, 30}};
// Out of step, so the four puffs never rise together.
constexpr int kStartFrame[FogObj::PUFFS] = {16, 3, 20, 8};
}  // namespace

FogObj::FogObj(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

FogObj::~FogObj() = default;

void FogObj::drawScreen() {
    auto frames = Assets::frames(Assets::getAtlas(), "fog", 21);
    for (int i = 0; i < PUFFS; ++i) {
        auto* puff = make<engine::MovieClip>(engine::Label("vFog", i), frames, 24.f);
        puff->setPosition(kPuffPos[i][0], kPuffPos[i][1]);
        puff->setTouchable(false);
        puff->stop();
        // The puff is never taken out of the juggler; play and stop alone decide whether it moves.
        _context.juggler.add(*puff);
        vFog[size_t(i)] = puff;
    }
    setTouchable(false);
    setVisible(false);
}

void FogObj::init() {
    setVisible(true);
    for (int i = 0; i < PUFFS; ++i) {
        if (!vFog[size_t(i)]) continue;
        vFog[size_t(i)]->setVisible(true);
        vFog[size_t(i)]->play();
        // Set after play, so a puff that ran before jumps back to its own start frame instead of
        // going on from where it stopped.
        vFog[size_t(i)]->setCurrentFrame(kStartFrame[i]);
    }
}

void FogObj::destroy() {
    setVisible(false);
    for (auto* puff : vFog) {
        if (!puff) continue;
        puff->setVisible(false);
        puff->stop();
    }
}

}  // namespace objects
