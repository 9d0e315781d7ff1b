/*
 * Gives rendering tests one shared offscreen renderer, small solid textures and ways to read and
 * compare pixels. A test fills the `game` stage, calls frame() to draw it with the overlay and
 * read the result back as a bitmap, then inspects that with rgbaAt() and near(). The stages belong
 * to the single test, while the renderer and its state carry over between tests.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureLoader.h"

namespace engine::test {

/// One offscreen renderer for the whole program (a GL context per test would only cost time),
/// 480 × 800 so one stage unit is one pixel.
inline GLRenderer& sharedRenderer() {
    // Created on the first call and reused by later ones.
    static std::unique_ptr<GLRenderer> renderer = [] {
        RendererOptions o;
        o.headless = true;
        o.width = 480;
        o.height = 800;
        return std::make_unique<GLRenderer>(o);
    }();
    return *renderer;
}

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline Rgba rgbaAt(const Bitmap& bm, int x, int y) {
    // Pixels are packed as ARGB with alpha in the top byte: 0xFF336699 becomes 51, 102, 153, 255.
    std::uint32_t p = bm.getPixel(x, y);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)};
}

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

/// Colours equal within `tolerance` per channel (GPU rounding).
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream os;
    os << actual << " expected " << expected;
    return ::testing::AssertionFailure() << os.str();
}

/// A solid-colour texture of `w` × `h` (straight ARGB).
inline std::shared_ptr<Texture> solidTexture(int w, int h, std::uint32_t argb, bool smoothing = false) {
    Bitmap bm(w, h, true, argb);
    auto source = TextureLoader::sourceFromBitmap(bm, false, "solid");
    source->smoothing = smoothing;
    return Texture::fromSource(source, "solid");
}

class RenderTest : public ::testing::Test {
protected:
    GLRenderer& renderer = sharedRenderer();
    // GoogleTest builds a new fixture for each test, so both stages start out empty.
    Stage game{480, 800, 0x000000};
    Stage overlay{480, 800, 0x000000};

    std::unique_ptr<Bitmap> frame() {
        // Must come before readFrame(), which returns what was drawn here.
        renderer.renderFrame(game, overlay);
        return renderer.readFrame();
    }
};

}  // namespace engine::test
