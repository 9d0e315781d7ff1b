#pragma once
#include "engine/display/DisplayObject.h"

namespace engine {

/// A solid rectangle from (0, 0) to (width, height) in local space, filled with `color()`.
class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

    void setSize(float w, float h) {
        w_ = w;
        h_ = h;
    }
    float quadWidth() const { return w_; }
    float quadHeight() const { return h_; }

    const char* className() const override { return "Quad"; }

protected:
    Rect localRect() const override { return {0, 0, w_, h_}; }
    void draw(Painter& painter, const RenderState& self) const override;

private:
    float w_, h_;
};

}  // namespace engine
