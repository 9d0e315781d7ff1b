#include "objects/EffectChange.h"

namespace objects {

EffectChange::EffectChange(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EffectChange::~EffectChange() = default;

void EffectChange::drawScreen() { setVisible(false); }

void EffectChange::init() {}

void EffectChange::destroy() {}

}  // namespace objects
