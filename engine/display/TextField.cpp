#include "engine/display/TextField.h"

#include "engine/display/Painter.h"

namespace engine {

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold)
    : w_(width), h_(height), text_(std::move(text)), fontName_(std::move(fontName)), fontSize_(fontSize), bold_(bold) {
    setColor(color);
}

void TextField::draw(Painter& painter, const RenderState& s) const {
    if (text_.empty()) return;
    painter.drawText(*this, s);
}

}  // namespace engine
