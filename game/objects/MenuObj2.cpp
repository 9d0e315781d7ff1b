#include "objects/MenuObj2.h"

namespace objects {

MenuObj2::MenuObj2(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj2::~MenuObj2() = default;

void MenuObj2::drawScreen() { setVisible(false); }

void MenuObj2::init() { setVisible(true); }

void MenuObj2::destroy() { setVisible(false); }

}  // namespace objects
