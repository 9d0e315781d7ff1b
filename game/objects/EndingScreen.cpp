#include "objects/EndingScreen.h"

namespace objects {

EndingScreen::EndingScreen(engine::Context& context, screens::InGame& inGame, PomiObj& chef, engine::Image& table) : _context(context), _inGame(inGame), _pomi(chef), _table(table) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EndingScreen::~EndingScreen() = default;

void EndingScreen::drawScreen() { setVisible(false); }

void EndingScreen::init(int /*kind*/, DishObj& /*dish*/) { setVisible(true); }

void EndingScreen::drawRender() {}

void EndingScreen::drawMode() {}

void EndingScreen::setColor(std::uint32_t /*colour*/) {}

void EndingScreen::setBrush(int /*index*/) {}

void EndingScreen::setSticker(int /*index*/) {}

}  // namespace objects
