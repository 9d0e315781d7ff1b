#include "objects/EggObj.h"

namespace objects {

EggObj::EggObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EggObj::~EggObj() = default;

void EggObj::drawScreen() { setVisible(false); }

void EggObj::init() { setVisible(true); }

void EggObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void EggObj::destroyEvent() {}

void EggObj::destroy() { setVisible(false); }

void EggObj::rendering() {}

void EggObj::setMoveEvent() {}

void EggObj::removeMoveEvent() {}

}  // namespace objects
