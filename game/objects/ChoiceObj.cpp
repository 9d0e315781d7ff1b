#include "objects/ChoiceObj.h"

namespace objects {

ChoiceObj::ChoiceObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

ChoiceObj::~ChoiceObj() = default;

void ChoiceObj::drawScreen() { setVisible(false); }

void ChoiceObj::init() {}

void ChoiceObj::destroy() {}

}  // namespace objects
