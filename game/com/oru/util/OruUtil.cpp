/*
 * Takes a picture of part of the game stage by handing the rectangle to the renderer; callers have
 * to expect null when there is none.
 */
#include "com/oru/util/OruUtil.h"

#include "engine/display/Stage.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"

namespace com::oru::util {

std::unique_ptr<engine::Bitmap> OruUtil::captureStage(engine::Renderer* renderer, engine::Stage& stage, int x, int y,
                                                      int width, int height) {
    if (!renderer) return nullptr;
    return renderer->captureStage(stage, {float(x), float(y), float(width), float(height)});
}

}  // namespace com::oru::util
