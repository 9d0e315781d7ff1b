/*
 * Lays a field's text out in framebuffer pixels, then maps the glyph quads back through the
 * field's matrix into target space. Faces come from the font registry, texture regions from the
 * glyph atlas that all fields share. That atlas can empty itself in the middle of a draw, so a
 * draw compares its reset count before and after and builds the quads again if it moved.
 */
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

TextPainter::TextPainter(Log* log)
    : fonts_(std::make_unique<FontRegistry>(log)), glyphs_(std::make_unique<GlyphAtlas>()) {}

// Defined here, where both owned types are complete: unique_ptr cannot delete a type that is only
// declared.
TextPainter::~TextPainter() = default;

void TextPainter::setBeforeReset(std::function<void()> f) { glyphs_->setBeforeReset(std::move(f)); }

void TextPainter::draw(const TextField& field, const RenderState& state, float pixelsX, float pixelsY,
                       Painter& painter) {
    const Matrix& toTarget = state.toTarget;
    const float alpha = state.alpha;
    if (field.text().empty() || alpha <= 0.f) return;
    float det = std::fabs(toTarget.a * toTarget.d - toTarget.b * toTarget.c) * pixelsX * pixelsY;
    // One size for both axes, from the area scale: a matrix doubling x and y at 1.5 pixels per
    // unit gives det 9, scale 3.
    float scale = std::sqrt(det);
    // Negated so that NaN returns as well; `inv` below divides by this value.
    if (!(scale > 1e-4f)) return;
    FontFace* face = fonts_->face(field.fontName(), field.bold());
    if (!face) return;
    FontFace* fallback = fonts_->fallback(field.bold());
    TextLayout::Options options;
    options.boxWidth = field.boxWidth() * scale;
    options.boxHeight = field.boxHeight() * scale;
    options.hAlign = field.hAlign();
    options.vAlign = field.vAlign();
    int px = std::clamp(int(std::lround(field.fontSize() * scale)), 1, 512);
    TextLayout::Result laid = TextLayout::layout(field.text(), *face, fallback, px, options);
    // Truncation lowers any px above 4 (64, 57, 51 and so on), so the loop ends at 4 at the
    // latest, even if the text still overflows.
    while (field.autoScale() && px > 4 && (laid.height > options.boxHeight || laid.width > options.boxWidth)) {
        px = std::max(4, int(px * 0.9f));
        laid = TextLayout::layout(field.text(), *face, fallback, px, options);
    }
    const float r = state.color.r, g = state.color.g, b = state.color.b;
    std::vector<PaintVertex> quads;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int resets = glyphs_->resets();
        quads.clear();
        const float inv = 1.f / scale, texSize = float(glyphs_->texture()->width);
        for (const auto& glyph : laid.glyphs) {
            const GlyphAtlas::Entry& e = glyphs_->glyph(*glyph.face, glyph.codepoint, px);
            if (e.region.empty()) continue;
            // Layout counts in pixels, but `toTarget` scales too: without `inv` the scale would
            // apply twice.
            float x0 = (glyph.x + e.left) * inv, y0 = (glyph.y + e.top) * inv;
            float x1 = x0 + e.region.width * inv, y1 = y0 + e.region.height * inv;
            float u0 = e.region.x / texSize, v0 = e.region.y / texSize;
            float u1 = e.region.right() / texSize, v1 = e.region.bottom() / texSize;
            Point p[4] = {toTarget.apply(x0, y0), toTarget.apply(x1, y0), toTarget.apply(x0, y1),
                          toTarget.apply(x1, y1)};
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            for (int k = 0; k < 4; ++k) quads.push_back({p[k].x, p[k].y, uv[k][0], uv[k][1], r, g, b, alpha});
        }
        if (glyphs_->resets() == resets) break;  // regions fetched before an overflow are stale: redo
    }
    painter.drawQuads(quads.data(), int(quads.size() / 4), glyphs_->texture().get(), state.blend);
}

}  // namespace engine
