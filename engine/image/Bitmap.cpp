/*
 * Decodes, edits and encodes pictures held as one array of RGBA bytes, where pixel (x, y) starts
 * at (y * width + x) * 4. Encoded bytes are told apart by their first bytes and size-checked
 * before pixel memory is taken; JPEG goes to its own codec, PNG to stb. The editing methods clip
 * to the bitmap first and then index without further checks, so the clipping is what keeps the
 * writes inside the array. On an opaque bitmap they also force alpha to 255 as they write. Blended
 * writes from copying and drawing meet in one source-over helper.
 */
#include "engine/image/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/image/JpegCodec.h"

namespace engine {

namespace {

// Floats, so a bilinear sample reaches the blend without being rounded to bytes first.
struct Rgba {
    float r, g, b, a;  // straight, 0..255
};

// Turns 0xAARRGGBB into the byte order of the pixel array: 0x80FF4020 becomes FF 40 20 80.
inline void unpackArgb(std::uint32_t argb, std::uint8_t* p) {
    p[0] = std::uint8_t(argb >> 16);
    p[1] = std::uint8_t(argb >> 8);
    p[2] = std::uint8_t(argb);
    p[3] = std::uint8_t(argb >> 24);
}

// Source-over of a straight-alpha colour onto a straight-alpha pixel.
inline void blendOver(std::uint8_t* d, float sr, float sg, float sb, float sa, bool keepOpaque) {
    // A source without alpha changes nothing, and leaving here keeps the division by outA below
    // away from zero.
    if (sa <= 0.f) return;
    float a = sa / 255.f;
    float da = d[3] / 255.f;
    float outA = a + da * (1.f - a);
    // An opaque destination counts as fully covered whatever the source alpha is.
    if (keepOpaque) outA = 1.f;
    if (outA <= 0.f) {
        d[0] = d[1] = d[2] = d[3] = 0;
        return;
    }
    // Straight alpha needs the weighted sum divided by the resulting alpha. Colour 200 at alpha
    // 128 over a clear pixel gives 200 * a / a = 200, stored with alpha 128, so the colour does
    // not darken.
    auto mix = [&](float s, std::uint8_t dc) {
        float v = (s * a + dc * da * (1.f - a)) / outA;
        return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
    };
    if (keepOpaque) {
        // With full coverage the division drops out: 200 at alpha 128 over 100 gives about 100.4 +
        // 49.8, stored as 150.
        auto mixOpaque = [&](float s, std::uint8_t dc) {
            return std::uint8_t(std::clamp(std::lround(s * a + dc * (1.f - a)), 0L, 255L));
        };
        d[0] = mixOpaque(sr, d[0]);
        d[1] = mixOpaque(sg, d[1]);
        d[2] = mixOpaque(sb, d[2]);
        d[3] = 255;
        return;
    }
    d[0] = mix(sr, d[0]);
    d[1] = mix(sg, d[1]);
    d[2] = mix(sb, d[2]);
    d[3] = std::uint8_t(std::clamp(std::lround(outA * 255.f), 0L, 255L));
}

bool isPng(const std::uint8_t* p, std::size_t n) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return n >= 8 && std::memcmp(p, signature, 8) == 0;
}

// The size in a PNG's IHDR chunk, which must come first; false when the bytes do not start so.
bool pngHeaderSize(const std::uint8_t* p, std::size_t n, std::uint32_t& width, std::uint32_t& height) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type at
    // 12, then width at 16 and height at 20, both big-endian.
    if (!isPng(p, n) || n < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(p[at]) << 24 | std::uint32_t(p[at + 1]) << 16 | std::uint32_t(p[at + 2]) << 8 | p[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Both limits must hold: 8192 x 2048 is exactly kMaxPixels and passes, 8192 x 8192 passes on its
// sides but fails on its area. Zero passes here, so a caller that minds must test for it.
bool withinLimits(std::uint32_t width, std::uint32_t height) {
    return width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide && std::size_t(width) * height <= Bitmap::kMaxPixels;
}

bool isJpeg(const std::uint8_t* p, std::size_t n) { return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF; }

// Callback for the stb writer; it appends, so output handed over in several pieces still joins up
// in order.
void writeToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Negative sides become 0, which gives an empty bitmap with no pixel bytes.
Bitmap::Bitmap(int width, int height, bool transparent, std::uint32_t fillArgb)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    pixels_.resize(std::size_t(width_) * height_ * 4);
    if (!transparent_) fillArgb |= 0xFF000000u;
    std::uint8_t px[4];
    unpackArgb(fillArgb, px);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

// The checks run from cheap to costly, and each refusal returns null with a reason if `error` is
// given.
std::unique_ptr<Bitmap> Bitmap::decode(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Bitmap> {
        if (error) *error = why;
        return nullptr;
    };
    if (!bytes || size == 0) return fail("empty picture data");
    // The stb call below takes the length as an int, so a larger size would not survive the cast.
    if (size > std::size_t(INT32_MAX)) return fail("picture data too large");
    // The JPEG codec applies the size limits itself and fills `error`.
    if (isJpeg(bytes, size)) return decodeJpeg(bytes, size, error);
    if (!isPng(bytes, size)) return fail("not a PNG or JPEG picture");
    // The size is read from the header before the decoder sees the file.
    std::uint32_t headerW = 0, headerH = 0;
    if (!pngHeaderSize(bytes, size, headerW, headerH)) return fail("cannot decode picture: PNG without IHDR");
    if (!withinLimits(headerW, headerH))
        return fail("picture of " + std::to_string(headerW) + " x " + std::to_string(headerH) +
                    " pixels is too large (at most " + std::to_string(kMaxSide) + " a side and " +
                    std::to_string(kMaxPixels) + " pixels)");
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey, palette or RGB files to RGBA, which the memcpy
    // below relies on.
    stbi_uc* decoded = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    if (!decoded) return fail(std::string("cannot decode picture: ") + stbi_failure_reason());
    // The limits were tested on the header's numbers, so a decoded size that differs was never
    // checked.
    if (std::uint32_t(w) != headerW || std::uint32_t(h) != headerH) {
        stbi_image_free(decoded);
        return fail("cannot decode picture: its size changed while decoding");
    }
    // The result is a transparent bitmap even when the PNG had no alpha channel.
    auto bitmap = std::make_unique<Bitmap>(w, h, true, 0);
    std::memcpy(bitmap->pixels_.data(), decoded, std::size_t(w) * h * 4);
    stbi_image_free(decoded);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    // Read in blocks: a character at a time was a tenth of decoding the atlases under the sanitizers.
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kBlock = std::size_t(1) << 16;
    while (in) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kBlock);
        in.read(reinterpret_cast<char*>(bytes.data() + at), std::streamsize(kBlock));
        // Trims the block to what was really read. A 70000-byte file gives 65536 and then 4464;
        // that short read sets the stream's fail state and ends the loop. An empty file leaves no
        // bytes, which decode() refuses.
        bytes.resize(at + std::size_t(in.gcount()));
    }
    std::string why;
    auto bitmap = decode(bytes, &why);
    if (!bitmap && error) *error = path + ": " + why;
    return bitmap;
}

// Reads just the 24 bytes the header check needs, so a shorter file fails at once. `width` and
// `height` are written only on success.
bool Bitmap::pngSize(const std::string& path, int& width, int& height) {
    std::uint8_t head[24];
    std::ifstream in(path, std::ios::binary);
    std::uint32_t w = 0, h = 0;
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || !pngHeaderSize(head, sizeof head, w, h)) return false;
    if (w == 0 || h == 0 || !withinLimits(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

std::vector<std::uint8_t> Bitmap::encodePNG() const {
    std::vector<std::uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    // The last argument is the row stride in bytes; rows are stored without padding.
    stbi_write_png_to_func(writeToVector, &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

bool Bitmap::savePNG(const std::string& path, std::string* error) const {
    auto bytes = encodePNG();
    std::ofstream out(path, std::ios::binary);
    if (bytes.empty() || !out) {
        if (error) *error = bytes.empty() ? "cannot encode an empty bitmap" : "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out && error) *error = "cannot write " + path;
    return bool(out);
}

// The 0 for a point outside is also what a cleared pixel returns, so callers cannot tell them
// apart by value.
std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    unpackArgb(argb, &pixels_[(std::size_t(y) * width_ + x) * 4]);
}

void Bitmap::fillRect(const Rect& rect, std::uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    // Both edges are floored: a rect from 1.5 to 3.5 fills columns 1 and 2. A rect wholly outside
    // leaves an empty range, so the loops do not run.
    int x0 = std::max(0, int(std::floor(rect.x))), y0 = std::max(0, int(std::floor(rect.y)));
    int x1 = std::min(width_, int(std::floor(rect.right()))), y1 = std::min(height_, int(std::floor(rect.bottom())));
    std::uint8_t px[4];
    unpackArgb(argb, px);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::memcpy(&pixels_[(std::size_t(y) * width_ + x) * 4], px, 4);
}

// Works in whole pixels. Cutting from the left or top of one rectangle must move the other by the
// same amount, or the picture would shift. With source x -2, width 10, destination x 0, a source 6
// wide and a destination 7 wide: the width goes to 8 and the destination to 2, then the source
// limits it to 6 and the destination to 5.
void Bitmap::copyPixels(const Bitmap& src, const Rect& srcRect, Point dest, bool mergeAlpha) {
    int sx0 = int(std::floor(srcRect.x)), sy0 = int(std::floor(srcRect.y));
    int w = int(std::floor(srcRect.width)), h = int(std::floor(srcRect.height));
    int dx0 = int(std::floor(dest.x)), dy0 = int(std::floor(dest.y));
    // Clip against the source, then the destination.
    if (sx0 < 0) {
        w += sx0;
        dx0 -= sx0;
        sx0 = 0;
    }
    if (sy0 < 0) {
        h += sy0;
        dy0 -= sy0;
        sy0 = 0;
    }
    w = std::min(w, src.width_ - sx0);
    h = std::min(h, src.height_ - sy0);
    // The mirror case: a destination of -3 drops three columns and starts three further into the
    // source.
    if (dx0 < 0) {
        w += dx0;
        sx0 -= dx0;
        dx0 = 0;
    }
    if (dy0 < 0) {
        h += dy0;
        sy0 -= dy0;
        dy0 = 0;
    }
    w = std::min(w, width_ - dx0);
    h = std::min(h, height_ - dy0);
    if (w <= 0 || h <= 0) return;
    const bool self = &src == this;
    std::vector<std::uint8_t> copy;
    const std::uint8_t* base = src.pixels_.data();
    // Copying within one bitmap reads from a snapshot, since overlapping rows would otherwise read
    // pixels already written, and memcpy does not allow overlap.
    if (self) {
        copy = pixels_;
        base = copy.data();
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = base + (std::size_t(sy0 + y) * src.width_ + sx0) * 4;
        std::uint8_t* d = &pixels_[(std::size_t(dy0 + y) * width_ + dx0) * 4];
        // Replacing copies whole rows and then restores alpha 255 on an opaque destination, as the
        // source may carry less.
        if (!mergeAlpha) {
            std::memcpy(d, s, std::size_t(w) * 4);
            if (!transparent_)
                for (int x = 0; x < w; ++x) d[x * 4 + 3] = 255;
            continue;
        }
        for (int x = 0; x < w; ++x, s += 4, d += 4) blendOver(d, s[0], s[1], s[2], s[3], !transparent_);
    }
}

// Walks the destination pixels inside the transformed bounds and maps each centre back into the
// source, so enlarging leaves no holes. At scale 2, destination column 3 has its centre at 3.5,
// which maps to 1.75 and samples texel 1.
void Bitmap::draw(const Bitmap& src, const Matrix& matrix, float alpha, bool smoothing) {
    if (src.width_ == 0 || src.height_ == 0 || alpha <= 0.f) return;
    Rect bounds = matrix.transformRect({0, 0, float(src.width_), float(src.height_)});
    int x0 = std::max(0, int(std::floor(bounds.x))), y0 = std::max(0, int(std::floor(bounds.y)));
    int x1 = std::min(width_, int(std::ceil(bounds.right()))), y1 = std::min(height_, int(std::ceil(bounds.bottom())));
    Matrix inv = matrix.inverted();
    const float sw = float(src.width_), sh = float(src.height_);
    // Clamping repeats the border texels, because bilinear sampling near an edge asks for
    // neighbours one step outside.
    auto texel = [&](int x, int y) -> const std::uint8_t* {
        x = std::clamp(x, 0, src.width_ - 1);
        y = std::clamp(y, 0, src.height_ - 1);
        return &src.pixels_[(std::size_t(y) * src.width_ + x) * 4];
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Point p = inv.apply(x + 0.5f, y + 0.5f);
            // The bounds are an upright box, so under rotation its corners can map outside the
            // source.
            if (p.x < 0 || p.y < 0 || p.x >= sw || p.y >= sh) continue;
            Rgba c;
            if (smoothing) {
                // Bilinear over premultiplied values so transparent texels do not bleed their colour.
                float fx = p.x - 0.5f, fy = p.y - 0.5f;
                // Texel centres lie at half positions: 1.75 becomes 1.25, which takes 75% of texel
                // 1 and 25% of texel 2. Floor rather than a plain cast matters near the edge,
                // where -0.25 must give -1.
                int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                float tx = fx - ix, ty = fy - iy;
                float acc[4] = {0, 0, 0, 0};
                const float wts[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
                const std::uint8_t* t[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
                for (int k = 0; k < 4; ++k) {
                    float a = t[k][3] * wts[k];
                    acc[0] += t[k][0] * a;
                    acc[1] += t[k][1] * a;
                    acc[2] += t[k][2] * a;
                    acc[3] += a;
                }
                // Nothing visible was sampled, and the next line would divide by zero.
                if (acc[3] <= 0.f) continue;
                c = {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
            } else {
                // The coordinates are not negative here, so the cast rounds down to the texel that
                // holds the point.
                const std::uint8_t* t = texel(int(p.x), int(p.y));
                c = {float(t[0]), float(t[1]), float(t[2]), float(t[3])};
            }
            blendOver(&pixels_[(std::size_t(y) * width_ + x) * 4], c.r, c.g, c.b, c.a * alpha, !transparent_);
        }
    }
}

void Bitmap::eraseDisc(float cx, float cy, float radius) {
    int x0 = std::max(0, int(std::floor(cx - radius))), y0 = std::max(0, int(std::floor(cy - radius)));
    // The box may be a little too large; the distance test below decides which pixels go.
    int x1 = std::min(width_, int(std::ceil(cx + radius)) + 1), y1 = std::min(height_, int(std::ceil(cy + radius)) + 1);
    const float r2 = radius * radius;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Compares squares, so no root is needed. Radius 1 around (2, 2) clears the four
            // pixels whose centres are at 1.5 and 2.5, with a squared distance of 0.5.
            if (dx * dx + dy * dy <= r2) {
                std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
                p[0] = p[1] = p[2] = 0;
                // An opaque bitmap gets black here instead of a hole.
                p[3] = transparent_ ? 0 : 255;
            }
        }
}

// The new bitmap takes over this one's transparency. Parts of `rect` beyond the edges are clipped
// by the copy, which leaves the fill showing there.
std::unique_ptr<Bitmap> Bitmap::region(const Rect& rect, std::uint32_t fillArgb) const {
    auto out = std::make_unique<Bitmap>(int(rect.width), int(rect.height), transparent_, fillArgb);
    out->copyPixels(*this, rect, {0, 0});
    return out;
}

std::vector<std::uint8_t> Bitmap::premultiplied() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 is 100.9 and gives 101, where plain
        // division would give 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
        out[i] = std::uint8_t((pixels_[i] * a + 127) / 255);
        out[i + 1] = std::uint8_t((pixels_[i + 1] * a + 127) / 255);
        out[i + 2] = std::uint8_t((pixels_[i + 2] * a + 127) / 255);
        out[i + 3] = std::uint8_t(a);
    }
    return out;
}

}  // namespace engine
