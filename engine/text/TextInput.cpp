#include "engine/text/TextInput.h"

#include "engine/display/Painter.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

constexpr float kPadding = 4;

// The first `count` characters of a UTF-8 text.
std::string firstChars(const std::string& utf8, std::size_t count) {
    // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. Stray bytes
    // count as one character, and min() keeps a cut-off sequence from running past the end.
    std::size_t i = 0, chars = 0;
    while (i < utf8.size() && chars < count) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i = std::min(utf8.size(), i + n);
        ++chars;
    }
    return utf8.substr(0, i);
}

}  // namespace

TextInput::TextInput(float width, float height, std::string fontName, float fontSize, std::uint32_t textColor,
                     bool bold)
    : w_(width),
      h_(height),
      field_(TextField::Def{.width = width - 2 * kPadding,
                            .height = height,
                            .font = std::move(fontName),
                            .size = fontSize,
                            .color = textColor,
                            .bold = bold,
                            .hAlign = HAlign::Left}) {
    field_.setX(kPadding);
}

int TextInput::length() const { return int(TextLayout::length(text_)); }

void TextInput::setText(const std::string& utf8) {
    text_ = maxChars_ > 0 ? firstChars(utf8, std::size_t(maxChars_)) : utf8;
    refresh();
}

void TextInput::setMaxChars(int n) {
    // A negative limit becomes 0, meaning none; the current text is then cut to the new limit.
    maxChars_ = std::max(0, n);
    setText(text_);
}

void TextInput::insertText(const std::string& utf8) {
    // Committed text takes the place of what was being composed, even when there is no room for
    // it.
    composition_.clear();
    if (maxChars_ > 0) {
        int room = maxChars_ - length();
        if (room <= 0) {
            refresh();
            return;
        }
        // With a limit of 10 and 8 characters present, inserting 5 adds the first 2.
        text_ += firstChars(utf8, std::size_t(room));
    } else {
        text_ += utf8;
    }
    refresh();
}

void TextInput::deleteBackward() {
    if (text_.empty()) return;
    // Drop the last character: step back over UTF-8 continuation bytes.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    // Erases from the lead byte to the end, so no partial character remains.
    text_.erase(i);
    refresh();
}

void TextInput::setFocused(bool f) {
    focused_ = f;
    if (!f) composition_.clear();
    refresh();
}

void TextInput::refresh() {
    // The caret follows the last character, so it is drawn as part of the text.
    field_.setText(text_ + composition_ + (focused_ ? "|" : ""));
}

void TextInput::draw(Painter& painter, const RenderState& self) const {
    if (hasBackground_) {
        const Matrix& m = self.toTarget;
        // Each 8-bit channel is scaled to 0..1 and tinted: 0xFF8000 gives 1, about 0.5 and 0
        // before the tint.
        float r = float((background_ >> 16) & 255) / 255.f * self.color.r;
        float g = float((background_ >> 8) & 255) / 255.f * self.color.g;
        float b = float(background_ & 255) / 255.f * self.color.b;
        // Corners are transformed one by one, so the box follows rotation and scaling. Their order
        // is top left, top right, bottom left, bottom right.
        Point p[4] = {m.apply(0, 0), m.apply(w_, 0), m.apply(0, h_), m.apply(w_, h_)};
        PaintVertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {p[k].x, p[k].y, 0, 0, r, g, b, self.alpha};
        painter.drawQuads(v, 1, nullptr, self.blend);
    }
    field_.render(painter, self);
}

}  // namespace engine
