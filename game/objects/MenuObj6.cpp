#include "objects/MenuObj6.h"

namespace objects {

MenuObj6::MenuObj6(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj6::~MenuObj6() = default;

void MenuObj6::drawScreen() { setVisible(false); }

void MenuObj6::init() { setVisible(true); }

void MenuObj6::destroy() { setVisible(false); }

}  // namespace objects
