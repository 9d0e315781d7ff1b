#include "objects/EffectClear.h"

namespace objects {

EffectClear::EffectClear(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EffectClear::~EffectClear() = default;

void EffectClear::drawScreen() { setVisible(false); }

void EffectClear::init() {}

}  // namespace objects
