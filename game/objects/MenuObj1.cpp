#include "objects/MenuObj1.h"

namespace objects {

MenuObj1::MenuObj1(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj1::~MenuObj1() = default;

void MenuObj1::drawScreen() { setVisible(false); }

void MenuObj1::init() { setVisible(true); }

void MenuObj1::destroy() { setVisible(false); }

void MenuObj1::readyCorn() {}

}  // namespace objects
