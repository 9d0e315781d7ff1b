#include "objects/MenuObj9.h"

namespace objects {

MenuObj9::MenuObj9(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj9::~MenuObj9() = default;

void MenuObj9::drawScreen() { setVisible(false); }

void MenuObj9::init() { setVisible(true); }

void MenuObj9::destroy() { setVisible(false); }

}  // namespace objects
