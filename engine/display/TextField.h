#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// Text laid out inside a fixed box (0, 0, width, height); its bounds are the box. `color()` is the text
/// colour. The renderer's font system draws it (Painter::drawText).
class TextField : public DisplayObject {
public:
    /// Everything a text field starts with: `make<TextField>(TextField::Def{.width = 400, .height = 150,
    /// .font = "GodoB", .size = 20, .color = 0xFFFFFF, .bold = true})`.
    struct Def {
        float width = 0, height = 0;
        std::string text{};
        std::string font{};
        float size = 12;
        std::uint32_t color = 0x000000;
        bool bold = false;
        HAlign hAlign = HAlign::Center;
        VAlign vAlign = VAlign::Center;
    };
    explicit TextField(const Def& def);
    TextField(float width, float height, std::string text = {}) : TextField(Def{width, height, std::move(text)}) {}

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f) { fontName_ = std::move(f); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a) { hAlign_ = a; }
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a) { vAlign_ = a; }
    /// Shrinks the font until the text fits the box.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool v) { autoScale_ = v; }
    float boxWidth() const { return w_; }
    float boxHeight() const { return h_; }
    void setBoxSize(float w, float h) {
        w_ = w;
        h_ = h;
    }

    const char* className() const override { return "TextField"; }

protected:
    Rect localRect() const override { return {0, 0, w_, h_}; }
    void draw(Painter& painter, const RenderState& self) const override;

private:
    float w_, h_;
    std::string text_, fontName_;
    float fontSize_;
    bool bold_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool autoScale_ = false;
};

}  // namespace engine
