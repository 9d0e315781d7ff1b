#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace engine {

/// Shows a texture, stretched over its local rectangle (0, 0, w, h), which starts at the texture's size.
/// A trimmed texture keeps its logical frame: the visible region is drawn at its place inside the frame.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Changes the picture but keeps the current size (call readjustSize to take the new texture's).
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    /// Local size := the texture's logical size.
    void readjustSize();
    /// The local rectangle's size, before any scale.
    float imageWidth() const { return w_; }
    float imageHeight() const { return h_; }

    const char* className() const override { return "Image"; }

protected:
    Rect localRect() const override { return {0, 0, w_, h_}; }
    void draw(Painter& painter, const RenderState& self) const override;

private:
    std::shared_ptr<Texture> texture_;
    float w_ = 0, h_ = 0;
};

}  // namespace engine
