/*
 * Covers the stage in black and clears it again over FADE seconds: drawScreen builds the cover
 * hidden, when the object first enters the stage, and each init replays the fade.
 */
#include "objects/EffectChange.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Timeline.h"
#include "engine/display/Quad.h"
#include "engine/runtime/Context.h"

namespace objects {

EffectChange::EffectChange(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EffectChange::~EffectChange() = default;

void EffectChange::drawScreen() {
    cover = make<engine::Quad>(engine::Label("cover"), 480.f, 800.f, 0x000000u);
    setVisible(false);
}

void EffectChange::init() {
    setVisible(true);
    // An earlier run leaves the cover at alpha 0.
    cover->setAlpha(1);
    engine::Timeline tl(_context.juggler, *this);
    tl.tween(*cover, FADE).fadeTo(0).ease(engine::Ease::circIn);
    tl.at(FADE, [this] { destroy(); });
}

void EffectChange::destroy() { setVisible(false); }

}  // namespace objects
