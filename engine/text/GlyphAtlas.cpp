/*
 * Packs glyph bitmaps left to right on shelves in one square texture and caches where each landed.
 * A lookup that misses renders the glyph, finds room and copies it in, raising the texture version
 * when pixels change. A reset clears the cache, so a returned reference is good only until a later
 * glyph() call triggers one.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/text/FontFace.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : size_(size), texture_(std::make_shared<TextureSource>()) {
    texture_->width = size_;
    texture_->height = size_;
    texture_->pixels.assign(std::size_t(size_) * size_ * 4, 0);
    texture_->smoothing = true;
    texture_->debugName = "glyphs";
}

void GlyphAtlas::reset() {
    // Runs while the old pixels and entries are still in place.
    if (beforeReset_) beforeReset_();
    entries_.clear();
    std::fill(texture_->pixels.begin(), texture_->pixels.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    ++texture_->version;
    ++resets_;
}

const GlyphAtlas::Entry& GlyphAtlas::glyph(FontFace& face, char32_t codepoint, int pixelSize) {
    Key key{&face, codepoint, pixelSize};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    FontFace::Glyph g = face.render(codepoint, pixelSize);
    Entry e;
    e.advance = g.advance;
    e.left = float(g.bearingX);
    e.top = float(-g.bearingY);
    if (g.width > 0 && g.height > 0 && g.width < size_ - 2 && g.height < size_ - 2) {
        // One pixel stays free between glyphs. At size 1024, x 1000 and width 30, 1000 + 30 + 1
        // exceeds 1024, so a new shelf starts.
        if (shelfX_ + g.width + 1 > size_) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + g.height + 1 > size_) {
            reset();
            // Repeats once at most, since the size check above ensures the glyph fits an empty
            // atlas.
            return glyph(face, codepoint, pixelSize);
        }
        for (int y = 0; y < g.height; ++y) {
            std::uint8_t* row = &texture_->pixels[(std::size_t(shelfY_ + y) * size_ + shelfX_) * 4];
            for (int x = 0; x < g.width; ++x) {
                std::uint8_t c = g.coverage[std::size_t(y) * g.width + x];
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = row[x * 4 + 3] = c;
            }
        }
        e.region = {float(shelfX_), float(shelfY_), float(g.width), float(g.height)};
        shelfX_ += g.width + 1;
        shelfHeight_ = std::max(shelfHeight_, g.height);
        ++texture_->version;
    }
    return entries_.emplace(key, e).first->second;
}

}  // namespace engine
