#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

/// One font file opened with FreeType.
class FontFace {
public:
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender negative
    };
    /// Coverage of one rendered glyph (one byte per pixel) and its placement.
    struct Glyph {
        int width = 0, height = 0;
        int bearingX = 0, bearingY = 0;  // from the pen position to the top-left, y up
        float advance = 0;
        std::vector<std::uint8_t> coverage;
    };

    /// Null when the file cannot be opened as a font (reason in `error`).
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    bool hasGlyph(char32_t codepoint) const;
    Metrics metrics(int pixelSize);
    float advance(char32_t codepoint, int pixelSize);
    /// Kerning between two characters, pixels (0 when the font has none).
    float kerning(char32_t left, char32_t right, int pixelSize);
    Glyph render(char32_t codepoint, int pixelSize);

private:
    FontFace(FT_FaceRec_* face, std::string path) : face_(face), path_(std::move(path)) {}
    void setSize(int pixelSize);

    FT_FaceRec_* face_;
    std::string path_;
    int size_ = 0;
    // Layout asks for advances every frame; FreeType would load the glyph each time.
    std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace engine
