/*
 * Owns the TextureSource behind a render texture and forwards drawing, clearing and reading to the
 * renderer, with a path for a null renderer in all three.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, Renderer* renderer, std::string name)
    : renderer_(renderer), source_(std::make_shared<TextureSource>()) {
    source_->width = std::max(1, width);
    source_->height = std::max(1, height);
    source_->renderTarget = true;
    source_->smoothing = true;
    source_->debugName = std::move(name);
    // The name has been moved from by now, so the label is read from the source.
    texture_ = Texture::fromSource(source_, source_->debugName);
}

// With a matrix, an object at x = 10 and a matrix moving by 50 give -10 + 50 = 40 as
// parentToTarget; the walk adds the object's own 10, so it lands at 50.
void RenderTexture::draw(const DisplayObject& object, const Matrix* matrix, float alpha, BlendMode blend) {
    if (!renderer_) return;
    // The walk applies the object's own transform; to place it by `matrix` instead, undo that first.
    Matrix parentToTarget = matrix ? object.transformationMatrix().inverted().then(*matrix) : Matrix{};
    renderer_->drawToTarget(source_, object, parentToTarget, alpha, blend);
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    if (renderer_) renderer_->clearTarget(source_, rgb, alpha);
}

std::unique_ptr<Bitmap> RenderTexture::toBitmap() const {
    if (!renderer_) return Bitmap::cleared(source_->width, source_->height);
    return renderer_->readTarget(source_);
}

}  // namespace engine
