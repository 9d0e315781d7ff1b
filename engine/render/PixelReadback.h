#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Bitmap;

/// Pixels read back from the bound framebuffer, as the bitmaps callers get.
class PixelReadback {
public:
    /// `width` × `height` RGBA bytes from the bound framebuffer's origin, in GL row order (which is the
    /// picture's top row first for the renderer's offscreen targets).
    static void read(int width, int height, std::vector<std::uint8_t>& out);
    /// The bound framebuffer as an opaque bitmap: what a screen shows has no transparency.
    static std::unique_ptr<Bitmap> opaque(int width, int height);
    /// Premultiplied RGBA as a straight-alpha bitmap; a transparent one when the size does not match.
    static std::unique_ptr<Bitmap> straight(const std::vector<std::uint8_t>& premultiplied, int width, int height);
};

}  // namespace engine
