#include "objects/MenuObj14.h"

namespace objects {

MenuObj14::MenuObj14(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj14::~MenuObj14() = default;

void MenuObj14::drawScreen() { setVisible(false); }

void MenuObj14::init() { setVisible(true); }

void MenuObj14::destroy() { setVisible(false); }

}  // namespace objects
