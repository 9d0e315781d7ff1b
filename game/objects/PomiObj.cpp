#include "objects/PomiObj.h"

namespace objects {

PomiObj::PomiObj(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

PomiObj::~PomiObj() = default;

void PomiObj::drawScreen() { setVisible(false); }

void PomiObj::init(int /*kind*/) {}

void PomiObj::setEyes(const std::string& /*mode*/) {}

}  // namespace objects
