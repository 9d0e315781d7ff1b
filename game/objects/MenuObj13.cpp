#include "objects/MenuObj13.h"

namespace objects {

MenuObj13::MenuObj13(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj13::~MenuObj13() = default;

void MenuObj13::drawScreen() { setVisible(false); }

void MenuObj13::init(int /*taste*/) { setVisible(true); }

void MenuObj13::destroy() { setVisible(false); }

}  // namespace objects
