#include "objects/MenuObj5.h"

namespace objects {

MenuObj5::MenuObj5(engine::Context& context, screens::InGame& inGame) : _context(context), _inGame(inGame) {
    onFirstAddedToStage([this] { drawScreen(); });
}

MenuObj5::~MenuObj5() = default;

void MenuObj5::drawScreen() { setVisible(false); }

void MenuObj5::init(int /*kind*/) { setVisible(true); }

void MenuObj5::destroy() { setVisible(false); }

}  // namespace objects
