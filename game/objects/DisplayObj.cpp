#include "objects/DisplayObj.h"

namespace objects {

DisplayObj::DisplayObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

DisplayObj::~DisplayObj() = default;

void DisplayObj::drawScreen() { setVisible(false); }

void DisplayObj::init(int /*category*/) { setVisible(true); }

void DisplayObj::destroy() { setVisible(false); }

}  // namespace objects
