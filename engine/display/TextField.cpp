/*
 * Copies the definition into the field and passes drawing on to the painter.
 */
#include "engine/display/TextField.h"

#include "engine/display/Painter.h"

namespace engine {

TextField::TextField(const Def& def)
    : w_(def.width),
      h_(def.height),
      text_(def.text),
      fontName_(def.font),
      fontSize_(def.size),
      bold_(def.bold),
      hAlign_(def.hAlign),
      vAlign_(def.vAlign) {
    setColor(def.color);
}

void TextField::draw(Painter& painter, const RenderState& s) const {
    // An empty field makes no painter call, though its box still counts as its bounds.
    if (text_.empty()) return;
    painter.drawText(*this, s);
}

}  // namespace engine
