#include "objects/MenuObj8.h"

namespace objects {

MenuObj8::MenuObj8(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj8::~MenuObj8() = default;

void MenuObj8::drawScreen() { setVisible(false); }

void MenuObj8::init() { setVisible(true); }

void MenuObj8::destroy() { setVisible(false); }

}  // namespace objects
