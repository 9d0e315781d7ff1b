#include "objects/MenuObj4.h"

namespace objects {

MenuObj4::MenuObj4(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj4::~MenuObj4() = default;

void MenuObj4::drawScreen() { setVisible(false); }

void MenuObj4::init(int /*kind*/) { setVisible(true); }

void MenuObj4::destroy() { setVisible(false); }

}  // namespace objects
