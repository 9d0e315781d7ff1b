#include "objects/MenuObj11.h"

namespace objects {

MenuObj11::MenuObj11(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj11::~MenuObj11() = default;

void MenuObj11::drawScreen() { setVisible(false); }

void MenuObj11::init() { setVisible(true); }

void MenuObj11::destroy() { setVisible(false); }

}  // namespace objects
