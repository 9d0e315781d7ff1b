#include "objects/PopCornObj.h"

namespace objects {

PopCornObj::PopCornObj(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PopCornObj::~PopCornObj() = default;

void PopCornObj::drawScreen() { setVisible(false); }

void PopCornObj::init() { setVisible(true); }

void PopCornObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void PopCornObj::destroyEvent() {}

void PopCornObj::destroy() { setVisible(false); }

void PopCornObj::rendering() {}

void PopCornObj::setMoveEvent() {}

void PopCornObj::removeMoveEvent() {}

}  // namespace objects
