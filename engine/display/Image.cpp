/*
 * Draws a texture as one textured quad: the corners are found in local space, mapped through the
 * render state's matrix and handed to the painter with the state's colour, alpha and blend mode.
 */
#include "engine/display/Image.h"

#include "engine/display/Painter.h"

namespace engine {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) { readjustSize(); }

void Image::readjustSize() {
    w_ = texture_ ? texture_->width() : 0;
    h_ = texture_ ? texture_->height() : 0;
}

void Image::draw(Painter& painter, const RenderState& s) const {
    if (!texture_ || !texture_->source()) return;
    const TextureSource& src = *texture_->source();
    const Rect& r = texture_->region();
    const Rect& f = texture_->frame();
    // A trimmed region sits inside its logical frame; both scale with the image's size.
    float x0 = 0, y0 = 0, x1 = w_, y1 = h_;
    // Frame offsets are negative, so -f.x is the left margin. With w_ 200, a frame of x -10 and
    // width 100, and a region 50 wide, sx is 2, x0 is 20 and x1 is 120.
    if (!f.empty()) {
        float sx = w_ / f.width, sy = h_ / f.height;
        x0 = -f.x * sx;
        y0 = -f.y * sy;
        x1 = x0 + r.width * sx;
        y1 = y0 + r.height * sy;
    }
    float iw = src.width > 0 ? 1.f / float(src.width) : 0, ih = src.height > 0 ? 1.f / float(src.height) : 0;
    float u0 = r.x * iw, v0 = r.y * ih, u1 = r.right() * iw, v1 = r.bottom() * ih;
    const Matrix& m = s.toTarget;
    Point p[4] = {m.apply(x0, y0), m.apply(x1, y0), m.apply(x0, y1), m.apply(x1, y1)};
    float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    PaintVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, uv[i][0], uv[i][1], s.color.r, s.color.g, s.color.b, s.alpha};
    painter.drawQuads(v, 1, &src, s.blend);
}

}  // namespace engine
