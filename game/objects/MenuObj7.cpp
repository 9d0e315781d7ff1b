#include "objects/MenuObj7.h"

namespace objects {

MenuObj7::MenuObj7(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj7::~MenuObj7() = default;

void MenuObj7::drawScreen() { setVisible(false); }

void MenuObj7::init() { setVisible(true); }

void MenuObj7::destroy() { setVisible(false); }

void MenuObj7::startAnimate(int /*index*/) {}

}  // namespace objects
