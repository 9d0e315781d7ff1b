#include "objects/MenuObj12.h"

namespace objects {

MenuObj12::MenuObj12(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj12::~MenuObj12() = default;

void MenuObj12::drawScreen() { setVisible(false); }

void MenuObj12::init(int /*taste*/) { setVisible(true); }

void MenuObj12::destroy() { setVisible(false); }

void MenuObj12::readyVegetable() {}

}  // namespace objects
