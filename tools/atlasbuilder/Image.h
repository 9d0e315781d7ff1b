#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

/// CPU picture in cairo's native layout: 32-bit ARGB, premultiplied, one uint32 per pixel, row-major.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0u) {}

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint8_t alpha(int x, int y) const { return std::uint8_t(at(x, y) >> 24); }
};

/// Smallest rectangle holding every pixel with non-zero alpha; {0,0,0,0} when the picture is empty.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width == 0 || height == 0; }
};
PixelBox opaqueBounds(const Image& img);

/// Writes a PNG with straight alpha (cairo un-premultiplies); throws std::runtime_error naming `path`.
void writePng(const Image& img, const std::string& path);
/// Reads any PNG into premultiplied ARGB; throws std::runtime_error naming `path`.
Image readPng(const std::string& path);

}  // namespace atlas
