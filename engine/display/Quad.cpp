/*
 * Draws one untextured rectangle: the local corners are mapped to the target in the order
 * drawQuads expects, and the four vertices share one colour and alpha.
 */
#include "engine/display/Quad.h"

#include "engine/display/Painter.h"

namespace engine {

Quad::Quad(float width, float height, std::uint32_t color) : w_(width), h_(height) { setColor(color); }

void Quad::draw(Painter& painter, const RenderState& s) const {
    const Matrix& m = s.toTarget;
    Point p[4] = {m.apply(0, 0), m.apply(w_, 0), m.apply(0, h_), m.apply(w_, h_)};
    PaintVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, 0, 0, s.color.r, s.color.g, s.color.b, s.alpha};
    painter.drawQuads(v, 1, nullptr, s.blend);
}

}  // namespace engine
