#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"
#include "engine/display/Texture.h"

namespace engine {

class Bitmap;
class DisplayObject;
class Renderer;

/// A texture that display objects are drawn into, shown by an Image like any other texture
/// (`Image(renderTexture.texture())`). Its content lives on the GPU; the renderer keeps a CPU copy
/// across a lost context. Without a renderer (no GPU) drawing does nothing and it stays transparent.
class RenderTexture {
public:
    /// `renderer` must outlive every draw and clear; it may be null.
    RenderTexture(int width, int height, Renderer* renderer, std::string name = "renderTexture");

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    int width() const { return source_->width; }
    int height() const { return source_->height; }

    /// Draws `object` with its tint, alpha (times `alpha`) and blend mode. Placed by its own transform,
    /// or by `matrix` (object space to texture pixels) in its place. `blend` other than Auto is used for
    /// an object whose own mode is Auto (Erase stamps holes, for instance).
    void draw(const DisplayObject& object, const Matrix* matrix = nullptr, float alpha = 1.f,
              BlendMode blend = BlendMode::Auto);
    /// Fills the texture with `rgb` at `alpha`; the default empties it.
    void clear(std::uint32_t rgb = 0, float alpha = 0.f);
    /// Straight-alpha copy of the content.
    std::unique_ptr<Bitmap> toBitmap() const;

private:
    Renderer* renderer_;
    std::shared_ptr<TextureSource> source_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
