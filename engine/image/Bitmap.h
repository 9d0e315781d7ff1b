#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

/// CPU pixels: RGBA8 with straight (not premultiplied) alpha, row-major, top row first.
/// Colours in the API are 32-bit ARGB (0xAARRGGBB). An opaque bitmap keeps every alpha at 255.
class Bitmap {
public:
    /// A `transparent` bitmap starts with `fillArgb`; an opaque one with its RGB at full alpha
    /// (white unless told otherwise).
    Bitmap(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);

    static std::unique_ptr<Bitmap> opaqueWhite(int width, int height) {
        return std::make_unique<Bitmap>(width, height, false, 0xFFFFFFFF);
    }
    static std::unique_ptr<Bitmap> cleared(int width, int height) {
        return std::make_unique<Bitmap>(width, height, true, 0);
    }

    /// The largest picture decode() takes: its header is checked before any pixel memory is taken.
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;

    /// PNG or JPEG bytes; null (and a reason in `error`) for anything else, a broken file or one larger
    /// than kMaxSide on a side or kMaxPixels in all.
    static std::unique_ptr<Bitmap> decode(const std::uint8_t* bytes, std::size_t size, std::string* error = nullptr);
    static std::unique_ptr<Bitmap> decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
        return decode(bytes.data(), bytes.size(), error);
    }
    static std::unique_ptr<Bitmap> load(const std::string& path, std::string* error = nullptr);
    /// The size a PNG file's header gives, read without decoding; false for anything else, or a picture
    /// decode() would refuse as too large.
    static bool pngSize(const std::string& path, int& width, int& height);

    /// PNG file bytes (empty only for an empty bitmap).
    std::vector<std::uint8_t> encodePNG() const;
    bool savePNG(const std::string& path, std::string* error = nullptr) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    /// ARGB at (x, y); 0 outside the bitmap.
    std::uint32_t getPixel(int x, int y) const;
    /// Ignored outside the bitmap; an opaque bitmap keeps alpha 255.
    void setPixel(int x, int y, std::uint32_t argb);

    /// Fills `rect` (clipped to the bitmap) with `argb`, replacing what is there.
    void fillRect(const Rect& rect, std::uint32_t argb);
    void fill(std::uint32_t argb) { fillRect({0, 0, float(width_), float(height_)}, argb); }

    /// Copies `srcRect` of `src` with its top-left at `dest`; clipped at both bitmaps' edges.
    /// `mergeAlpha` blends by the source alpha instead of replacing.
    void copyPixels(const Bitmap& src, const Rect& srcRect, Point dest, bool mergeAlpha = false);

    /// Draws `src` transformed by `matrix` (source pixels to this bitmap's pixels), blended over by
    /// its alpha times `alpha`; `smoothing` samples bilinearly.
    void draw(const Bitmap& src, const Matrix& matrix = {}, float alpha = 1.f, bool smoothing = false);

    /// Every pixel whose centre lies within `radius` of (cx, cy) becomes fully transparent (0).
    void eraseDisc(float cx, float cy, float radius);

    /// A new bitmap holding `rect` of this one; areas outside stay `fillArgb`.
    std::unique_ptr<Bitmap> region(const Rect& rect, std::uint32_t fillArgb = 0) const;

    /// Premultiplied RGBA copy of the pixels, ready for a TextureSource.
    std::vector<std::uint8_t> premultiplied() const;

private:
    int width_ = 0, height_ = 0;
    bool transparent_ = true;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
