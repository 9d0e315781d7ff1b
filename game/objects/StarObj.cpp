/*
 * Runs a group of sparkles that advance only while they are on the juggler: init adds them and
 * destroy takes them off. Neither rewinds a clip, so each goes on from the frame it had reached.
 */
#include "objects/StarObj.h"

#include <cmath>
#include <string>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextureAtlas.h"
#include "engine/runtime/Context.h"

namespace objects {

namespace {
// Offsets from this object's origin; negative values lie left of it or above it.
constexpr float kSparklePos[StarObj::SPARKLES][2] = {{-3, -45}, {186, -53}, {73, -90}, {213, 20}, {30, 50}, {160, 60}};
}  // namespace

StarObj::StarObj(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

StarObj::~StarObj() = default;

void StarObj::drawScreen() {
    auto frames = Assets::frames(Assets::getAtlas(), "starEff", 10);
    for (int i = 0; i < SPARKLES; ++i) {
        // Labels count from 1 while the array counts from 0, so starEff1 is element 0.
        auto* s = make<engine::MovieClip>(engine::Label("starEff" + std::to_string(i + 1)), frames, 24.f);
        s->setPosition(kSparklePos[i][0], kSparklePos[i][1]);
        s->setTouchable(false);
        // Drawn once per object, so the sparkles twinkle out of step.
        s->setCurrentFrame(int(std::floor(10 * _context.random.next())));
        starEff[size_t(i)] = s;
    }
    setTouchable(false);
    setVisible(false);
}

void StarObj::init() {
    setVisible(true);
    // The entries are null until drawScreen has run, so an earlier call only sets the visibility.
    for (auto* s : starEff)
        if (s) _context.juggler.add(*s);
}

void StarObj::destroy() {
    for (auto* s : starEff)
        if (s) _context.juggler.remove(*s);
    setVisible(false);
}

}  // namespace objects
