/*
 * Paints brush, sticker and eraser strokes into a bitmap and shows it through an image on the
 * overlay. Touches are converted to canvas pixels, joined into lines by linePoints() and applied
 * by stampAt(), which records the changed area in _dirty. refreshHolder() later copies that area,
 * premultiplied, into the texture source. The canvas has the viewport's resolution, while
 * getCanvas() returns a copy scaled to 480 × 800. Everything is built when the layer first joins
 * the stage.
 */
#include "objects/DrawTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "Assets.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/events/TouchEvent.h"
#include "engine/image/Bitmap.h"
#include "engine/runtime/Context.h"

namespace objects {

namespace {
constexpr int kStageWidth = 480;
constexpr int kStageHeight = 800;

// Pads the index to four digits, so penObj and 3 give penObj0003, the form in which the sheet's
// regions are looked up.
std::string regionName(const char* prefix, int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%04d", prefix, index);
    return buf;
}

int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

DrawTest::DrawTest(engine::Context& context) : _context(context) {
    onFirstAddedToStage([this] { drawScreen(); });
}

DrawTest::~DrawTest() {
    // The holder lives on the overlay, which may outlast this layer.
    if (!_holderLife.expired() && canvasHolder) canvasHolder->removeFromParent();
}

void DrawTest::drawScreen() {
    // The eraser: a filled disc of radius 10 centred at (10, 10), in a bitmap of its bounds.
    const int d = ERASER_RADIUS * 2;
    _eraseData = std::make_unique<engine::Bitmap>(d, d, true, 0);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // Measures from the pixel's centre. Pixel (0, 0) is 9.5 away on both axes, 180.5
            // squared against 100, so it stays clear; pixel (0, 9) gives 90.5 and is filled.
            float dx = x + 0.5f - ERASER_RADIUS, dy = y + 0.5f - ERASER_RADIUS;
            if (dx * dx + dy * dy <= float(ERASER_RADIUS * ERASER_RADIUS)) _eraseData->setPixel(x, y, 0xFF000000);
        }
    _rect2 = {0, 0, float(d), float(d)};
    _EOffset = d / 2;

    readViewport();
    _canvas = engine::Bitmap::cleared(_viewW, _viewH);
    _canvasSource = std::make_shared<engine::TextureSource>();
    _canvasSource->width = _viewW;
    _canvasSource->height = _viewH;
    _canvasSource->pixels.assign(std::size_t(_viewW) * _viewH * 4, 0);
    _canvasSource->mipmaps = false;
    _canvasSource->smoothing = true;
    _canvasSource->debugName = "drawCanvas";
    // Under every pop-up of the overlay, above everything the game stage draws.
    auto holder = std::make_unique<engine::Image>(engine::Texture::fromSource(_canvasSource, "drawCanvas"));
    holder->setLabel("canvasHolder");
    holder->setTouchable(false);
    holder->setVisible(false);
    canvasHolder = static_cast<engine::Image*>(_context.overlay.addChildAt(std::move(holder), 0));
    // The overlay owns the image and canvasHolder is a plain pointer, so this token is how the
    // destructor learns whether the image still exists.
    _holderLife = canvasHolder->lifetime();

    // At least the whole stage, whatever the viewport.
    hitzone = make<engine::Quad>(engine::Label("hitzone"), float(_viewW), float(_viewH), 0xFFFFFF);
    hitzone->setAlpha(0);

    _imageBitmap = Assets::getBitmap("StickerSheetImage");
    _imageXml = Assets::getXml("StickerSheetXml");
    for (auto sub : _imageXml->document_element().children("SubTexture")) {
        _imageDic[sub.attribute("name").as_string()] = {sub.attribute("x").as_float(), sub.attribute("y").as_float(),
                                                        sub.attribute("width").as_float(),
                                                        sub.attribute("height").as_float()};
    }
    _shapeData = engine::Bitmap::cleared(0, 0);

    _input.on<engine::TouchEvent>(*this, engine::Event::TOUCH, [this](engine::TouchEvent& e) { onTouch(e); });
    // Stamps merely mark areas as changed; copying once per frame merges however many stamps the
    // touches made.
    _input.onEnterFrame(*this, [this](double) { refreshHolder(); });

    // From here on makeBrush() has the sheet and the matrices it needs. Setters called earlier
    // store their value, which a later brush build picks up.
    _built = true;
    setVisible(false);
    setTouchable(false);
}

void DrawTest::readViewport() {
    // The minimum of 1 keeps the divisions below from dividing by zero. On a 960 × 1600 overlay
    // both scales are 0.5: _matrix halves canvas pixels to stage units and _matrix2 doubles stage
    // units to canvas pixels.
    _viewW = std::max(1, int(_context.overlay.stageWidth()));
    _viewH = std::max(1, int(_context.overlay.stageHeight()));
    _scaleX = double(kStageWidth) / _viewW;
    _scaleY = double(kStageHeight) / _viewH;
    _matrix = {float(_scaleX), 0, 0, float(_scaleY), 0, 0};
    _matrix2 = _matrix.inverted();
}

void DrawTest::init(int mode) {
    setVisible(true);
    _type = mode;
    // Saved before readViewport() overwrites them, since the resize needs the ratio of new to old
    // size.
    const int oldW = _viewW, oldH = _viewH;
    readViewport();
    if (_viewW != oldW || _viewH != oldH) {
        // The screen changed size (a resized window): the strokes follow it onto a canvas of the new size.
        auto resized = engine::Bitmap::cleared(_viewW, _viewH);
        resized->draw(*_canvas, {float(_viewW) / oldW, 0, 0, float(_viewH) / oldH, 0, 0}, 1.f, true);
        _canvas = std::move(resized);
        _canvasSource->width = _viewW;
        _canvasSource->height = _viewH;
        _canvasSource->pixels.assign(std::size_t(_viewW) * _viewH * 4, 0);
        canvasHolder->setTexture(engine::Texture::fromSource(_canvasSource, "drawCanvas"));
        canvasHolder->readjustSize();
        hitzone->setSize(float(_viewW), float(_viewH));
        // The source was just filled with zeros, so the whole canvas must be copied again or the
        // earlier strokes would stay invisible.
        markDirty({0, 0, float(_viewW), float(_viewH)});
    }
    // The eraser works with its own mask and needs no brush bitmap.
    if (mode != ERASER) makeBrush();
    showCanvas();
}

void DrawTest::setColor(std::uint32_t colour) {
    _color = colour & 0xFFFFFF;
    // The colour is written into the brush's pixels, so a new colour takes effect only through a
    // rebuild.
    makeBrush();
}

void DrawTest::setBrush(int index) {
    _pen = index;
    makeBrush();
}

void DrawTest::setSticker(int index) {
    _sticker = index;
    makeBrush();
}

void DrawTest::makeBrush() {
    if (!_built) return;
    _shapeData.reset();
    const std::string name = _type == STICKER ? regionName("stickerObj", _sticker) : regionName("penObj", _pen);
    auto found = _imageDic.find(name);
    if (found == _imageDic.end()) {
        _context.log.warn("[DrawTest] the sticker sheet has no region " + name);
        _shapeData = engine::Bitmap::cleared(0, 0);
        // An empty rectangle makes stampAt() return early, so a missing region draws nothing
        // instead of the previous brush.
        _rect = {};
        return;
    }
    const engine::Rect& region = found->second;
    auto temp = _imageBitmap->region(region);
    // floor(width / _scaleX) without the rounding of the division.
    const int w = int(region.width) * _viewW / kStageWidth;
    const int h = int(region.height) * _viewH / kStageHeight;
    _shapeData = engine::Bitmap::cleared(w, h);
    _shapeData->draw(*temp, _matrix2, 1.f, true);
    _rect = {0, 0, float(w), float(h)};

    if (_type == BRUSH) {
        // The brush shape is a mask: its colour is the chosen one, its alpha its own.
        const std::uint32_t rgb = _color & 0xFFFFFF;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t argb = _shapeData->getPixel(x, y);
                // Pixels that are entirely zero are skipped and stay so. A half-transparent
                // 0x80FFFFFF with colour 0xFF0000 becomes 0x80FF0000, keeping soft edges.
                if (argb != 0) _shapeData->setPixel(x, y, (argb & 0xFF000000) | rgb);
            }
    }
}

std::unique_ptr<engine::Bitmap> DrawTest::getCanvas() const {
    if (!_canvas) return engine::Bitmap::cleared(kStageWidth, kStageHeight);
    // Rounds because the scale is a fraction and the product may fall just under 480 or 800. The
    // scales must belong to the canvas's current size, which is why init() changes both together.
    auto out = engine::Bitmap::cleared(int(std::lround(_canvas->width() * _scaleX)),
                                       int(std::lround(_canvas->height() * _scaleY)));
    out->draw(*_canvas, _matrix, 1.f, true);
    return out;
}

void DrawTest::showCanvas() {
    setTouchable(true);
    if (canvasHolder) canvasHolder->setVisible(true);
    // Comes after the image is made visible, because refreshHolder() does nothing while it is
    // hidden; changes made meanwhile are copied now.
    refreshHolder();
}

void DrawTest::hideCanvas() {
    setTouchable(false);
    if (canvasHolder) canvasHolder->setVisible(false);
}

bool DrawTest::canvasShown() const { return canvasHolder && canvasHolder->visible(); }

void DrawTest::clear() {
    if (!_canvas) return;
    _canvas->fill(0);
    markDirty({0, 0, float(_canvas->width()), float(_canvas->height())});
    refreshHolder();
}

void DrawTest::destory() {
    setVisible(false);
    // Hiding first means the refresh inside clear() is skipped. The whole canvas stays marked as
    // changed, and the next showCanvas() copies the emptied pixels.
    hideCanvas();
    clear();
}

// Walks from start to end in whole pixels, adding each axis's distance to an error term and
// stepping once it exceeds the longer distance n. The strict comparison delays the first step, so
// the start appears twice and n + 2 points are needed to reach the end. From (0, 0) to (3, 1) it
// yields (0, 0), (0, 0), (1, 0), (2, 0), (3, 1). With no movement it yields the start twice, so a
// still touch leaves a mark.
std::vector<engine::Point> DrawTest::linePoints(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = sign(dx), sy = sign(dy);
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int n = std::max(ax, ay);
    std::vector<engine::Point> points;
    points.reserve(std::size_t(n) + 2);
    int x = x0, y = y0, ex = 0, ey = 0;
    for (int i = 0; i < n + 2; ++i) {
        points.push_back({float(x), float(y)});
        ex += ax;
        ey += ay;
        if (ex > n) {
            ex -= n;
            x += sx;
        }
        if (ey > n) {
            ey -= n;
            y += sy;
        }
    }
    return points;
}

void DrawTest::onTouch(const engine::TouchEvent& e) {
    for (const engine::Touch* t : e.getTouches(this)) {
        if (t->phase == engine::TouchPhase::Hover || t->phase == engine::TouchPhase::Ended) continue;
        // Stickers react to the finger coming down; otherwise a drag would leave a trail of them.
        if (_type == STICKER && t->phase != engine::TouchPhase::Began) continue;
        // Dividing by the scale turns stage units into canvas pixels: 240 at a scale of 0.5 is
        // 480.
        const int x1 = int(t->globalX / _scaleX), y1 = int(t->globalY / _scaleY);
        const int x0 = int(t->previousGlobalX / _scaleX), y0 = int(t->previousGlobalY / _scaleY);
        if (_type == STICKER) {
            stampAt(x0, y0);
            return;  // one sticker per event, however many fingers came down
        }
        for (const engine::Point& p : linePoints(x0, y0, x1, y1)) stampAt(int(p.x), int(p.y));
    }
}

void DrawTest::stampAt(int x, int y) {
    if (_type == ERASER) {
        // The mask's opaque pixels become transparent canvas pixels.
        const int left = x - _EOffset, top = y - _EOffset;
        const int d = int(_rect2.width);
        for (int j = 0; j < d; ++j)
            for (int i = 0; i < d; ++i)
                if (_eraseData->getPixel(i, j) >> 24) _canvas->setPixel(left + i, top + j, 0);
        markDirty({float(left), float(top), _rect2.width, _rect2.height});
        return;
    }
    if (_rect.empty()) return;
    const int w = int(_rect.width), h = int(_rect.height);
    // Centres the brush on the point; an odd width of 61 puts 30 pixels to the left.
    const engine::Point dest{float(x - w / 2), float(y - h / 2)};
    _canvas->copyPixels(*_shapeData, _rect, dest, true);
    markDirty({dest.x, dest.y, _rect.width, _rect.height});
}

void DrawTest::markDirty(const engine::Rect& r) {
    if (!_canvas) return;
    // Clipping matters because refreshHolder() indexes the pixel buffers directly from this
    // rectangle. Separate marks merge into one bounding box: 0 to 10 and 20 to 30 become 0 to 30,
    // gap included.
    engine::Rect clipped = r.intersected({0, 0, float(_canvas->width()), float(_canvas->height())});
    if (clipped.empty()) return;
    _dirty = _dirty.empty() ? clipped : _dirty.united(clipped);
}

void DrawTest::refreshHolder() {
    if (_dirty.empty() || !canvasShown()) return;
    // Only the changed rows and columns are premultiplied again; the texture is uploaded once per frame.
    const int x0 = int(_dirty.x), y0 = int(_dirty.y);
    const int x1 = int(_dirty.right()), y1 = int(_dirty.bottom());
    const int w = _canvas->width();
    const std::uint8_t* src = _canvas->data();
    std::uint8_t* dst = _canvasSource->pixels.data();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (std::size_t(y) * w + x) * 4;
            const unsigned a = src[i + 3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.89 and gives 101,
            // where plain division would give 100. Alpha 255 leaves a channel unchanged and alpha
            // 0 makes it zero.
            dst[i] = std::uint8_t((src[i] * a + 127) / 255);
            dst[i + 1] = std::uint8_t((src[i + 1] * a + 127) / 255);
            dst[i + 2] = std::uint8_t((src[i + 2] * a + 127) / 255);
            dst[i + 3] = std::uint8_t(a);
        }
    // The pixels were changed in place, so the version is raised once they are all written.
    ++_canvasSource->version;
    _dirty = {};
}

}  // namespace objects
