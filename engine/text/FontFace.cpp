#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path, std::string* error) {
    FT_Face face = nullptr;
    // Index 0 picks the first face when a file holds several.
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0 || !face) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::unique_ptr<FontFace>(new FontFace(face, path));
}

// The library must still be running here, so faces have to be destroyed before it is shut down.
FontFace::~FontFace() { FT_Done_Face(face_); }

void FontFace::setSize(int pixelSize) {
    // Sizes below 1 are raised to 1, so size_ = 0 can stand for "not set yet".
    pixelSize = std::max(1, pixelSize);
    if (pixelSize == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    size_ = pixelSize;
}

bool FontFace::hasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(face_, FT_ULong(codepoint)) != 0; }

FontFace::Metrics FontFace::metrics(int pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType gives these in 1/64 pixel: 1216 becomes 19.
    return {float(m.ascender) / 64.f, float(m.descender) / 64.f, float(m.height) / 64.f};
}

float FontFace::advance(char32_t codepoint, int pixelSize) {
    // Size in the upper 32 bits, character in the lower: size 20 with 'A' (65) gives 20 * 2^32 +
    // 65, so two pairs cannot share a key.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(pixelSize)) << 32) | std::uint32_t(codepoint);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    setSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(codepoint));
    // A glyph that fails to load counts as 0 wide, and that 0 is cached too.
    float a = FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0 ? float(face_->glyph->advance.x) / 64.f : 0.f;
    return advances_[key] = a;
}

float FontFace::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(face_)) return 0;
    setSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, FT_ULong(left)), FT_Get_Char_Index(face_, FT_ULong(right)),
                   FT_KERNING_DEFAULT, &k);
    return float(k.x) / 64.f;
}

FontFace::Glyph FontFace::render(char32_t codepoint, int pixelSize) {
    setSize(pixelSize);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(codepoint));
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = float(slot->advance.x) / 64.f;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.coverage.resize(std::size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        std::memcpy(&g.coverage[std::size_t(y) * g.width], bm.buffer + std::ptrdiff_t(y) * bm.pitch,
                    std::size_t(g.width));
    return g;
}

}  // namespace engine
