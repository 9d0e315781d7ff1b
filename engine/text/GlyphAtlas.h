#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/display/Texture.h"

namespace engine {

class FontFace;

/// Rendered glyphs packed on shelves into one dynamic texture (premultiplied white, alpha = coverage),
/// so text is tinted by vertex colour and batched like any other quad. When full it starts over.
class GlyphAtlas {
public:
    struct Entry {
        Rect region;              // texture pixels; empty for blank glyphs (space)
        float left = 0, top = 0;  // offset of the region from the pen position, y down
        float advance = 0;
    };

    explicit GlyphAtlas(int size = 1024);

    /// The glyph of `codepoint` in `face` at `pixelSize`, rendered on first use.
    const Entry& glyph(FontFace& face, char32_t codepoint, int pixelSize);
    const std::shared_ptr<TextureSource>& texture() const { return texture_; }
    /// Called just before the atlas empties itself, so queued quads can be drawn while they are valid.
    void setBeforeReset(std::function<void()> f) { beforeReset_ = std::move(f); }
    int resets() const { return resets_; }

private:
    struct Key {
        const FontFace* face;
        char32_t codepoint;
        int size;
        bool operator==(const Key& o) const { return face == o.face && codepoint == o.codepoint && size == o.size; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.face) ^ (std::size_t(k.codepoint) * 2654435761u) ^
                   (std::size_t(k.size) << (sizeof(std::size_t) * 4));
        }
    };
    void reset();

    int size_;
    std::shared_ptr<TextureSource> texture_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int resets_ = 0;
    std::function<void()> beforeReset_;
};

}  // namespace engine
