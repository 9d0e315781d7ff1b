#include "objects/MenuObj10.h"

namespace objects {

MenuObj10::MenuObj10(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj10::~MenuObj10() = default;

void MenuObj10::drawScreen() { setVisible(false); }

void MenuObj10::init() { setVisible(true); }

void MenuObj10::destroy() { setVisible(false); }

void MenuObj10::startAnimate(int /*index*/) {}

}  // namespace objects
