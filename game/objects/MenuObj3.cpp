#include "objects/MenuObj3.h"

namespace objects {

MenuObj3::MenuObj3(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj3::~MenuObj3() = default;

void MenuObj3::drawScreen() { setVisible(false); }

void MenuObj3::init() { setVisible(true); }

void MenuObj3::destroy() { setVisible(false); }

}  // namespace objects
