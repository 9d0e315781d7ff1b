#pragma once
#include <functional>
#include <memory>

#include "engine/display/Painter.h"
#include "engine/display/RenderState.h"

namespace engine {

class FontRegistry;
class GlyphAtlas;
class Log;
class TextField;

/// Text fields as quads of glyphs from one glyph atlas. Glyphs are rasterised at the size they cover in
/// framebuffer pixels, so text stays sharp at any scale.
class TextPainter {
public:
    explicit TextPainter(Log* log);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    FontRegistry& fonts() { return *fonts_; }
    /// Called just before the glyph atlas empties itself, so quads queued from it can still be drawn.
    void setBeforeReset(std::function<void()> f);

    /// Draws `field` through `painter`; `pixelsX` and `pixelsY` are framebuffer pixels per target unit.
    void draw(const TextField& field, const RenderState& state, float pixelsX, float pixelsY, Painter& painter);

private:
    std::unique_ptr<FontRegistry> fonts_;
    std::unique_ptr<GlyphAtlas> glyphs_;
};

}  // namespace engine
