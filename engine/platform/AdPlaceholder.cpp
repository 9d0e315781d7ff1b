#include "engine/platform/AdPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/events/TouchEvent.h"

namespace engine {

namespace {

struct Colour {
    float r, g, b;
};

// Splits 0xRRGGBB into fractions: 0xFFC83D gives 1, 200/255 and 61/255. Bits above the lowest 24
// are ignored.
Colour rgb(std::uint32_t c) {
    return {float((c >> 16) & 255) / 255.f, float((c >> 8) & 255) / 255.f, float(c & 255) / 255.f};
}

// t is not clamped here; callers pass a clamped value or the result of cover(), both within 0 to
// 1.
Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour darker(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// Signed distance from a point to a rounded rectangle (negative inside), in pixels.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // A radius above half the shorter side is cut down to it, which turns the box into a pill.
    r = std::min({r, w * 0.5f, h * 0.5f});
    // abs folds the four corners into one. For a 10 by 10 box at the origin with r 2, the centre
    // (5, 5) gives qx = qy = -3, and the result is -3 - 2 = -5: five pixels inside.
    const float qx = std::abs(px - (x + w * 0.5f)) - (w * 0.5f - r);
    const float qy = std::abs(py - (y + h * 0.5f)) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float circleDistance(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

float segmentDistance(float px, float py, float x1, float y1, float x2, float y2, float halfWidth) {
    const float dx = x2 - x1, dy = y2 - y1;
    // t is the nearest point's place along the line, and clamping it to the two ends gives round
    // caps. The ends must differ, or this divides zero by zero.
    const float t = std::clamp(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy)) - halfWidth;
}

// One pixel of anti-aliasing at every edge.
float cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Premultiplied RGBA floats, painted shape by shape and sampled at pixel centres.
class Canvas {
public:
    // Rounds to whole pixels, at least 1 by 1, and starts fully transparent. px_ is sized from w_
    // and h_, so it has to stay declared after them. The layouts read width() and height() back so
    // that their shapes match the real pixels.
    Canvas(float w, float h)
        : w_(std::max(1, int(std::lround(w)))), h_(std::max(1, int(std::lround(h)))), px_(std::size_t(w_) * h_ * 4) {}

    int width() const { return w_; }
    int height() const { return h_; }

    // coverage returns 0 to 1 for a pixel centre, and colourAt is asked for a colour where that is
    // positive. box must enclose the shape, since pixels outside it are not visited.
    template <class Coverage, class Paint>
    void paint(Rect box, Coverage coverage, Paint colourAt, float alpha = 1) {
        // One extra pixel on each side leaves room for the soft edge. Clipping to the canvas lets
        // shapes hang over its border, as the background discs in fullScreen do.
        const int x0 = std::max(0, int(std::floor(box.x - 1))), x1 = std::min(w_, int(std::ceil(box.right() + 1)));
        const int y0 = std::max(0, int(std::floor(box.y - 1))), y1 = std::min(h_, int(std::ceil(box.bottom() + 1)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                const float a = coverage(fx, fy) * alpha;
                if (a <= 0) continue;
                const Colour c = colourAt(fx, fy);
                float* p = &px_[(std::size_t(y) * w_ + x) * 4];
                // Source-over blending on premultiplied values: white at 0.5 over opaque black
                // gives 0.5 in each colour and alpha 1. Alpha follows the same formula, which
                // keeps the pixel premultiplied.
                p[0] = c.r * a + p[0] * (1 - a);
                p[1] = c.g * a + p[1] * (1 - a);
                p[2] = c.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
        }
    }

    // The colour runs from top to bottom over the height, which must not be 0; passing the same
    // colour twice gives a flat fill. Radius 0 gives square corners.
    void roundRect(Rect r, float radius, std::uint32_t top, std::uint32_t bottom, float alpha = 1) {
        const Colour a = rgb(top), b = rgb(bottom);
        paint(
            r, [&](float x, float y) { return cover(roundRectDistance(x, y, r.x, r.y, r.width, r.height, radius)); },
            [&](float, float y) { return mix(a, b, std::clamp((y - r.y) / r.height, 0.f, 1.f)); }, alpha);
    }

    void circle(float cx, float cy, float radius, std::uint32_t colour, float alpha = 1) {
        const Colour c = rgb(colour);
        paint(
            {cx - radius, cy - radius, radius * 2, radius * 2},
            [&](float x, float y) { return cover(circleDistance(x, y, cx, cy, radius)); },
            [&](float, float) { return c; }, alpha);
    }

    // abs turns the distance from the disc's edge into the distance from its outline, so radius 20
    // with halfWidth 1 fills the band from 19 to 21.
    void ring(float cx, float cy, float radius, float halfWidth, std::uint32_t colour, float alpha = 1) {
        const Colour c = rgb(colour);
        const float outer = radius + halfWidth;
        paint(
            {cx - outer, cy - outer, outer * 2, outer * 2},
            [&](float x, float y) { return cover(std::abs(circleDistance(x, y, cx, cy, radius)) - halfWidth); },
            [&](float, float) { return c; }, alpha);
    }

    // min and abs accept the ends in either order, so both diagonals of a cross work. The box
    // grows by halfWidth to hold the round caps.
    void segment(float x1, float y1, float x2, float y2, float halfWidth, std::uint32_t colour, float alpha = 1) {
        const Colour c = rgb(colour);
        paint(
            {std::min(x1, x2) - halfWidth, std::min(y1, y2) - halfWidth, std::abs(x2 - x1) + halfWidth * 2,
             std::abs(y2 - y1) + halfWidth * 2},
            [&](float x, float y) { return cover(segmentDistance(x, y, x1, y1, x2, y2, halfWidth)); },
            [&](float, float) { return c; }, alpha);
    }

    // The stock picture of an ad: a sky, a sun and two hills, inside a rounded frame.
    void picture(Rect r, float radius, const AdPlaceholder::Look& look) {
        const Colour skyTop = rgb(0xBFE4FF), skyBottom = rgb(0xF2FAFF), sun = rgb(look.accent);
        const Colour hill = rgb(look.hill), farHill = darker(rgb(look.hill), 0.82f);
        const float sunX = r.x + r.width * 0.72f, sunY = r.y + r.height * 0.34f;
        // Taken from the shorter side, so the sun stays in proportion in wide and in square
        // frames.
        const float sunR = std::min(r.width, r.height) * 0.15f;
        paint(
            r, [&](float x, float y) { return cover(roundRectDistance(x, y, r.x, r.y, r.width, r.height, radius)); },
            [&](float x, float y) {
                // Sky, sun, far hill and near hill are mixed in that order, each covering the ones
                // before it. The mixing happens inside the colour function, so the rounded frame
                // is applied once to the finished scene.
                Colour c = mix(skyTop, skyBottom, std::clamp((y - r.y) / r.height, 0.f, 1.f));
                c = mix(c, sun, cover(circleDistance(x, y, sunX, sunY, sunR)));
                // The hills are tops of circles centred below the frame. In a frame 100 high this
                // one has its centre at 145 and radius 85, so it rises to 60; the near hill rises
                // to 135 - 72 = 63.
                c = mix(c, farHill,
                        cover(circleDistance(x, y, r.x + r.width * 0.88f, r.y + r.height * 1.45f, r.height * 0.85f)));
                c = mix(c, hill,
                        cover(circleDistance(x, y, r.x + r.width * 0.22f, r.y + r.height * 1.35f, r.height * 0.72f)));
                return c;
            });
    }

    // Copies the pixels, still premultiplied, into a new source, so the canvas itself is left
    // unchanged.
    std::shared_ptr<Texture> texture(const std::string& name) const {
        auto source = std::make_shared<TextureSource>();
        source->width = w_;
        source->height = h_;
        source->pixels.resize(px_.size());
        // Clamped before scaling so that rounding error cannot wrap a byte; 0.5 becomes 128.
        for (std::size_t i = 0; i < px_.size(); ++i)
            source->pixels[i] = std::uint8_t(std::lround(std::clamp(px_[i], 0.f, 1.f) * 255.f));
        source->debugName = name;
        return Texture::fromSource(std::move(source), name);
    }

private:
    int w_, h_;
    std::vector<float> px_;
};

// Adds a label that fills box, given in the parent's coordinates. It is made untouchable so that
// it is not a touch target of its own above the ad or the button it labels.
TextField* text(Sprite& parent, Rect box, const std::string& s, float size, std::uint32_t colour, bool bold,
                HAlign align = HAlign::Center) {
    auto* t = parent.make<TextField>(box.width, box.height, s);
    t->setFontSize(size);
    t->setColor(colour);
    t->setBold(bold);
    t->setHAlign(align);
    t->setAutoScale(true);
    t->setPosition(box.x, box.y);
    t->setTouchable(false);
    return t;
}

constexpr std::uint32_t kBadge = 0xFFC83D;
constexpr std::uint32_t kBadgeInk = 0x3A2A00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The wide layout: picture at the left, action pill at the right, and the badge, headline and
// detail between them. Nearly all sizes are fractions of the height, so it keeps its look on any
// width.
std::unique_ptr<Sprite> strip(float w, float h, const AdPlaceholder::Look& look) {
    auto view = std::make_unique<Sprite>();
    Canvas c(w, h);
    // From here on the layout uses the canvas's whole-pixel size, not the requested one.
    w = float(c.width());
    h = float(c.height());
    c.roundRect({0, 0, w, h}, 0, look.backTop, look.backBottom);
    c.roundRect({0, 0, w, std::max(1.f, h * 0.04f)}, 0, kWhite, kWhite, 0.35f);
    const float pad = std::round(h * 0.12f), icon = h - pad * 2;
    // A white plate 1.5 pixels larger on each side, with its radius enlarged to match. It is
    // painted before the picture, so an even border remains.
    c.roundRect({pad - 1.5f, pad - 1.5f, icon + 3, icon + 3}, icon * 0.22f + 1.5f, kWhite, kWhite, 0.9f);
    c.picture({pad, pad, icon, icon}, icon * 0.22f, look);
    // At 320 by 50 the pad is 6 and the pill is 70.4 by 27, starting at x = 240.6. The width limit
    // keeps it from crowding out the text on narrow strips.
    const float pillH = h * 0.54f, pillW = std::min(w * 0.22f, h * 1.9f);
    const Rect pill{w - pad * 1.5f - pillW, (h - pillH) * 0.5f, pillW, pillH};
    c.roundRect(pill, pillH * 0.5f, kWhite, 0xEEF2F7);
    const float textX = pad * 2 + icon, textW = pill.x - pad - textX;
    // The minimum size keeps the badge readable on low strips: 24 by 15 at height 50, but 18 by 11
    // at height 32, where the fractions alone would give 15.4 by 9.6.
    const Rect tag{textX, h * 0.16f, std::max(18.f, h * 0.48f), std::max(11.f, h * 0.3f)};
    c.roundRect(tag, tag.height * 0.28f, kBadge, kBadge);
    view->make<Image>(c.texture("adBanner"));
    text(*view, tag, "Ad", tag.height * 0.72f, kBadgeInk, true);
    // The headline starts after the badge and the detail line below starts at textX, under the
    // badge. Both end one pad before the pill.
    const float headX = tag.right() + pad * 0.6f;
    text(*view, {headX, h * 0.08f, pill.x - pad - headX, h * 0.46f}, look.headline, h * 0.3f, kWhite, true,
         HAlign::Left);
    text(*view, {textX, h * 0.52f, textW, h * 0.4f}, look.detail, h * 0.22f, 0xEAF6FF, false, HAlign::Left);
    text(*view, pill, look.action, pillH * 0.46f, look.backTop, true);
    return view;
}

// The boxy layout: picture on top, two text lines, then a pill across the bottom. At 300 by 250
// the picture ends at 138.5, the text runs from 143.5 to 193.5 and the pill starts at 201.5.
std::unique_ptr<Sprite> rectangle(float w, float h, const AdPlaceholder::Look& look) {
    auto view = std::make_unique<Sprite>();
    Canvas c(w, h);
    w = float(c.width());
    h = float(c.height());
    const float r = w * 0.045f, pad = w * 0.045f, picH = h * 0.5f;
    c.roundRect({0, 0, w, h}, r, look.backTop, look.backBottom);
    c.picture({pad, pad, w - pad * 2, picH}, r * 0.7f, look);
    // Lies over the picture's top left corner, so it has to be painted after the picture.
    const Rect tag{pad * 1.5f, pad * 1.5f, std::max(20.f, w * 0.1f), std::max(12.f, w * 0.06f)};
    c.roundRect(tag, tag.height * 0.28f, kBadge, kBadge);
    const Rect pill{pad, h - pad - h * 0.14f, w - pad * 2, h * 0.14f};
    c.roundRect(pill, pill.height * 0.5f, kWhite, 0xEEF2F7);
    view->make<Image>(c.texture("adRectangle"));
    text(*view, tag, "Ad", tag.height * 0.72f, kBadgeInk, true);
    const float below = pad + picH + h * 0.02f;
    text(*view, {pad, below, w - pad * 2, h * 0.12f}, look.headline, h * 0.085f, kWhite, true);
    text(*view, {pad, below + h * 0.12f, w - pad * 2, h * 0.08f}, look.detail, h * 0.052f, 0xEAF6FF, false);
    text(*view, pill, look.action, h * 0.062f, look.backTop, true);
    return view;
}

}  // namespace

// The width must be more than twice the height for the strip: 320 by 50 is a strip, while 300 by
// 250 and exactly 100 by 50 are rectangles.
std::unique_ptr<Sprite> AdPlaceholder::banner(float w, float h, const Look& look) {
    return w > h * 2 ? strip(w, h, look) : rectangle(w, h, look);
}

// view holds everything, and closeBtn points at a child inside it, so it must not be used after
// view is gone.
AdPlaceholder::FullScreen AdPlaceholder::fullScreen(float w, float h, const Look& look) {
    FullScreen out;
    out.view = std::make_unique<Sprite>();
    Sprite& view = *out.view;
    Canvas c(w, h);
    w = float(c.width());
    h = float(c.height());
    const float unit = std::min(w, h);
    c.roundRect({0, 0, w, h}, 0, look.backTop, look.backBottom);
    c.circle(w * 0.08f, h * 0.14f, w * 0.28f, kWhite, 0.08f);
    c.circle(w * 0.98f, h * 0.72f, w * 0.36f, kWhite, 0.07f);
    c.circle(w * 0.3f, h * 0.98f, w * 0.2f, kWhite, 0.06f);

    // The height limits keep the card on a landscape screen: 1024 by 768 gives about 422 by 549.
    // On 600 by 1000 the width decides, giving 492 by about 640.
    const float cw = std::min(w * 0.82f, h * 0.55f);
    const float ch = std::min(cw * 1.3f, h * 0.78f);
    const Rect card{(w - cw) * 0.5f, (h - ch) * 0.5f + h * 0.02f, cw, ch};
    const float r = cw * 0.05f, p = cw * 0.06f;
    // The card's shadow, moved down slightly and painted first so that just its lower rim shows.
    c.roundRect({card.x, card.y + cw * 0.025f, cw, ch}, r, 0x000000, 0x000000, 0.18f);
    c.roundRect(card, r, kWhite, 0xF2F5F9);
    const float picH = ch * 0.5f;
    c.picture({card.x + p, card.y + p, cw - p * 2, picH}, r * 0.7f, look);
    const Rect pill{card.x + p, card.bottom() - p - ch * 0.12f, cw - p * 2, ch * 0.12f};
    c.roundRect(pill, pill.height * 0.5f, look.backTop, look.backBottom);

    const float margin = std::max(8.f, unit * 0.03f);
    const Rect tag{margin, margin, std::max(26.f, unit * 0.075f), std::max(16.f, unit * 0.045f)};
    c.roundRect(tag, tag.height * 0.28f, kBadge, kBadge);
    view.make<Image>(c.texture("adFullScreen"));

    text(view, tag, "Ad", tag.height * 0.72f, kBadgeInk, true);
    text(view, {tag.right() + margin * 0.6f, tag.y, w * 0.5f, tag.height}, "Test ad", tag.height * 0.7f, kWhite, true,
         HAlign::Left);
    // The text fits between picture and pill. On a card of 400 by 520, measured from its top, the
    // headline starts at 299.6, the detail ends at 408.8 and the pill starts at 433.6.
    const float below = card.y + p + picH + ch * 0.03f;
    text(view, {card.x + p, below, cw - p * 2, ch * 0.11f}, look.headline, ch * 0.075f, 0x26323D, true);
    text(view, {card.x + p, below + ch * 0.11f, cw - p * 2, ch * 0.1f}, look.detail, ch * 0.042f, 0x5B6770, false);
    text(view, pill, look.action, pill.height * 0.42f, kWhite, true);

    // Close: a dark disc with a white ring and cross, large enough for a child's finger.
    const float d = std::max(40.f, unit * 0.1f);
    // A canvas of its own, because the button is a separate object that takes touches apart from
    // the ad behind it.
    Canvas x(d, d);
    // Taken from the rounded canvas size so that the disc sits in the middle of the real pixels;
    // the radius m - 1 leaves a pixel for its soft edge.
    const float m = float(x.width()) * 0.5f;
    x.circle(m, m, m - 1, 0x000000, 0.5f);
    x.ring(m, m, m - d * 0.08f, d * 0.025f, kWhite, 0.9f);
    const float a = d * 0.34f, b = d * 0.66f;
    x.segment(a, a, b, b, d * 0.045f, kWhite);
    x.segment(a, b, b, a, d * 0.045f, kWhite);
    auto* close = view.make<Sprite>();
    close->make<Image>(x.texture("adClose"));
    // Mirrors the badge: the same margin from the top and from the opposite side.
    close->setPosition(w - margin - d, margin);
    out.closeBtn = close;
    return out;
}

// Calls tapped when a touch ends on target. tapped must not be empty, since calling an empty
// std::function throws.
void AdPlaceholder::onTap(DisplayObject& target, std::function<void()> tapped) {
    DisplayObject* self = &target;
    target.addEventListener(Event::TOUCH, [self, tapped = std::move(tapped)](Event& e) {
        auto* touch = dynamic_cast<TouchEvent*>(&e);
        if (!touch) return;
        const Touch* t = touch->getTouch(self, TouchPhase::Ended);
        // A cancelled touch does not count, nor does one released outside the target, so a finger
        // can slide off to change its mind. The bounds are taken with nullptr to compare them with
        // the touch's global position.
        if (t && !t->cancelled && self->getBounds(nullptr).contains(t->globalX, t->globalY)) tapped();
    });
}

}  // namespace engine
