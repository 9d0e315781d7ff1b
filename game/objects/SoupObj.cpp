#include "objects/SoupObj.h"

namespace objects {

SoupObj::SoupObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

SoupObj::~SoupObj() = default;

void SoupObj::drawScreen() { setVisible(false); }

void SoupObj::init() { setVisible(true); }

void SoupObj::init(int /*taste*/) { setVisible(true); }

void SoupObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void SoupObj::destroyEvent() {}

void SoupObj::destroy() { setVisible(false); }

void SoupObj::rendering() {}

void SoupObj::setMoveEvent() {}

void SoupObj::removeMoveEvent() {}

}  // namespace objects
