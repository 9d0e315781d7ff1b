#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/TextField.h"

namespace engine {

/// An editable single-line text box: a background box, the text left-aligned in it, and a caret while
/// focused. Keyboard and IME input reach it through a TextInputFocus.
class TextInput : public DisplayObject {
public:
    TextInput(float width, float height, std::string fontName = {}, float fontSize = 20,
              std::uint32_t textColor = 0x000000, bool bold = false);

    const std::string& text() const { return text_; }
    /// Replaces the text, cut to the maximum length.
    void setText(const std::string& utf8);
    /// Maximum length in characters (not bytes); 0 for none.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);
    /// Characters of the text.
    int length() const;

    bool focused() const { return focused_; }
    /// What an input method is composing (shown after the text, not yet part of it).
    const std::string& composition() const { return composition_; }

    /// Opaque box behind the text (white by default); `hasBackground` false leaves it out.
    std::uint32_t backgroundColor() const { return background_; }
    void setBackgroundColor(std::uint32_t rgb) { background_ = rgb & 0xFFFFFF; }
    bool hasBackground() const { return hasBackground_; }
    void setHasBackground(bool v) { hasBackground_ = v; }
    TextField& field() { return field_; }

    // Editing, as the focus router forwards it.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void setComposition(const std::string& utf8) {
        composition_ = utf8;
        refresh();
    }
    void setFocused(bool f);

    const char* className() const override { return "TextInput"; }

protected:
    Rect localRect() const override { return {0, 0, w_, h_}; }
    void draw(Painter& painter, const RenderState& self) const override;

private:
    void refresh();

    float w_, h_;
    std::string text_, composition_;
    int maxChars_ = 0;
    bool focused_ = false;
    std::uint32_t background_ = 0xFFFFFF;
    bool hasBackground_ = true;
    TextField field_;
};

}  // namespace engine
