/*
 * Flushes GL whenever the running quad count reaches kPartQuads, dropping any excess.
 */
#include "engine/render/SubmitPacing.h"

#include <GLES2/gl2.h>

namespace engine {

void SubmitPacing::drew(int quads) {
    if (!cpuRaster_) return;
    unflushed_ += quads;
    if (unflushed_ < kPartQuads) return;
    glFlush();
    unflushed_ = 0;
}

}  // namespace engine
