/*
 * Copies the bound framebuffer into bitmaps, either forcing full alpha or undoing
 * premultiplication. Binding the right framebuffer, and drawing what is pending, is up to the
 * caller.
 */
#include "engine/render/PixelReadback.h"

#include <algorithm>

#include <GLES2/gl2.h>

#include "engine/image/Bitmap.h"

namespace engine {

void PixelReadback::read(int width, int height, std::vector<std::uint8_t>& out) {
    out.resize(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

std::unique_ptr<Bitmap> PixelReadback::opaque(int width, int height) {
    auto bitmap = std::make_unique<Bitmap>(width, height, false);
    std::vector<std::uint8_t> px;
    read(width, height, px);
    auto& out = bitmap->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        out[i] = px[i];
        out[i + 1] = px[i + 1];
        out[i + 2] = px[i + 2];
        out[i + 3] = 255;
    }
    return bitmap;
}

std::unique_ptr<Bitmap> PixelReadback::straight(const std::vector<std::uint8_t>& px, int width, int height) {
    auto bitmap = std::make_unique<Bitmap>(width, height, true, 0);
    // The bitmap is still fully transparent here, and the loop below relies on equal sizes.
    if (px.size() != bitmap->pixels().size()) return bitmap;
    auto& out = bitmap->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // handles colour above alpha, and zero alpha skips the division.
        for (int k = 0; k < 3; ++k) out[i + k] = a ? std::uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a)) : 0;
        out[i + 3] = std::uint8_t(a);
    }
    return bitmap;
}

}  // namespace engine
