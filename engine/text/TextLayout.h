#pragma once
#include <string>
#include <vector>

#include "engine/display/TextField.h"

namespace engine {

class FontFace;

/// Places the characters of a text inside a box, in pixels: explicit "\n" breaks, word wrap at the box
/// width (a word longer than a line is broken between characters), horizontal and vertical alignment.
class TextLayout {
public:
    struct Glyph {
        char32_t codepoint;
        FontFace* face;  // the font's face, or the fallback when the font lacks the character
        float x, y;      // pen position on the baseline, pixels from the box's top-left
    };
    struct Options {
        float boxWidth = 0, boxHeight = 0;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
        bool wrap = true;
    };
    struct Result {
        std::vector<Glyph> glyphs;
        std::vector<float> lineWidths;
        float width = 0, height = 0;
    };

    static Result layout(const std::string& utf8, FontFace& face, FontFace* fallback, int pixelSize,
                         const Options& options);
    /// Invalid bytes become U+FFFD; never throws.
    static std::u32string decodeUtf8(const std::string& utf8);
    /// Number of characters (not bytes) of a UTF-8 text.
    static std::size_t length(const std::string& utf8) { return decodeUtf8(utf8).size(); }
};

}  // namespace engine
