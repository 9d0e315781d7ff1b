#include "objects/GuideObj.h"

namespace objects {

GuideObj::GuideObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

GuideObj::~GuideObj() = default;

void GuideObj::drawScreen() { setVisible(false); }

void GuideObj::show(int /*index*/) {}

void GuideObj::hide() {}

}  // namespace objects
