#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontFace.h"

namespace engine {

std::u32string TextLayout::decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + std::size_t(k) >= s.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

TextLayout::Result TextLayout::layout(const std::string& utf8, FontFace& face, FontFace* fallback, int pixelSize,
                                      const Options& options) {
    Result result;
    const std::u32string text = decodeUtf8(utf8);
    // The fallback is used only if it has the glyph and the main face lacks it; when both lack it,
    // the main face draws its own substitute.
    auto faceFor = [&](char32_t cp) -> FontFace* {
        if (face.hasGlyph(cp) || !fallback || !fallback->hasGlyph(cp)) return &face;
        return fallback;
    };
    auto advance = [&](char32_t cp) { return faceFor(cp)->advance(cp, pixelSize); };
    auto width = [&](const std::u32string& s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += advance(s[i]);
            if (i + 1 < s.size()) w += face.kerning(s[i], s[i + 1], pixelSize);
        }
        return w;
    };

    // Break into lines.
    std::vector<std::u32string> lines;
    const float limit = options.boxWidth;
    std::u32string paragraph;
    auto wrapParagraph = [&](const std::u32string& para) {
        if (!options.wrap || limit <= 0) {
            lines.push_back(para);
            return;
        }
        std::u32string line;
        float lineWidth = 0;
        std::size_t i = 0;
        // Running to i == size() gives a trailing space one last empty word, so "ab " keeps its
        // space when it fits.
        while (i <= para.size()) {
            std::size_t j = para.find(U' ', i);
            if (j == std::u32string::npos) j = para.size();
            std::u32string word = para.substr(i, j - i);
            float ww = width(word);
            std::u32string joined = line.empty() ? word : line + U" " + word;
            float jw = line.empty() ? ww : lineWidth + advance(U' ') + ww;
            // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the
            // line is closed and the word is tried again. The empty line then accepts it whatever
            // its width, which guarantees the loop moves on.
            if (jw <= limit || line.empty()) {
                if (jw > limit && line.empty()) {
                    // A word wider than the box breaks between characters.
                    std::u32string piece;
                    float pw = 0;
                    for (char32_t cp : word) {
                        float a = advance(cp);
                        // With a limit of 100, five characters of 30 split into three (90) and two
                        // (60); the two stay open for the next word. A single character wider than
                        // the box still gets a line, since an empty piece is not pushed.
                        if (!piece.empty() && pw + a > limit) {
                            lines.push_back(piece);
                            piece.clear();
                            pw = 0;
                        }
                        piece.push_back(cp);
                        pw += a;
                    }
                    line = piece;
                    lineWidth = pw;
                } else {
                    line = joined;
                    lineWidth = jw;
                }
            } else {
                lines.push_back(line);
                line.clear();
                lineWidth = 0;
                continue;  // place the word again on the fresh line
            }
            i = j + 1;
        }
        lines.push_back(line);
    };
    for (char32_t cp : text) {
        // Dropping the carriage return makes "\r\n" one break.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            wrapParagraph(paragraph);
            paragraph.clear();
        } else {
            paragraph.push_back(cp == U'\t' ? U' ' : cp);
        }
    }
    // The last paragraph has no line feed to close it. Empty text therefore still yields one empty
    // line, and "a\n" yields two lines.
    wrapParagraph(paragraph);

    const FontFace::Metrics m = face.metrics(pixelSize);
    const float lineHeight = m.lineHeight > 0 ? m.lineHeight : float(pixelSize) * 1.2f;
    result.height = lineHeight * float(lines.size());
    float top = 0;
    // Text 48 high in a box of 100 starts at 26 when centred and at 52 at the bottom; text taller
    // than the box starts above it, at a negative top.
    if (options.vAlign == VAlign::Center) top = (options.boxHeight - result.height) / 2;
    if (options.vAlign == VAlign::Bottom) top = options.boxHeight - result.height;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        float lw = width(line);
        result.lineWidths.push_back(lw);
        result.width = std::max(result.width, lw);
        float x = 0;
        if (options.hAlign == HAlign::Center) x = (options.boxWidth - lw) / 2;
        if (options.hAlign == HAlign::Right) x = options.boxWidth - lw;
        float baseline = top + float(l) * lineHeight + m.ascender;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char32_t cp = line[i];
            // Rounding applies to the stored position while x keeps its fraction, so errors do not
            // add up: advances of 10.4 give 0, 10, 21.
            result.glyphs.push_back({cp, faceFor(cp), std::round(x), std::round(baseline)});
            x += advance(cp);
            if (i + 1 < line.size()) x += face.kerning(cp, line[i + 1], pixelSize);
        }
    }
    return result;
}

}  // namespace engine
