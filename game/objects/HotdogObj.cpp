#include "objects/HotdogObj.h"

namespace objects {

HotdogObj::HotdogObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

HotdogObj::~HotdogObj() = default;

void HotdogObj::drawScreen() { setVisible(false); }

void HotdogObj::init() { setVisible(true); }

void HotdogObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void HotdogObj::destroyEvent() {}

void HotdogObj::destroy() { setVisible(false); }

void HotdogObj::rendering() {}

void HotdogObj::setMoveEvent() {}

void HotdogObj::removeMoveEvent() {}

}  // namespace objects
