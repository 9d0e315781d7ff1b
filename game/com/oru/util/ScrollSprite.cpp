/*
 * Lets a finger drag a strip of items and carries the motion on after release. Touches move the
 * inner container at once, while tick() measures the speed once per frame and then glides,
 * rebounds or eases back. Both go through moveTo(), which keeps _pos and the container's
 * coordinate in step.
 */
#include "com/oru/util/ScrollSprite.h"

#include <cmath>

#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"

namespace com::oru::util {

namespace {
// Share of the speed kept per frame. A last dragged frame of 20 pixels stores 19, so the first
// glide step moves 19 and the next 18.05.
constexpr double kDecay = 0.95;
constexpr double kReturn = 0.2;    // share of the gap closed per frame past an end
constexpr double kRebound = -0.2;  // speed kept, reversed, when a glide hits an end
// In pixels: a slower glide stops, and a smaller gap snaps shut instead of shrinking by ever
// smaller steps.
constexpr double kStop = 1;
}  // namespace

ScrollSprite::ScrollSprite() { _sp = make<engine::Sprite>(engine::Label("_sp")); }

ScrollSprite::~ScrollSprite() = default;

std::vector<std::unique_ptr<engine::DisplayObject>> ScrollSprite::initData(
    std::vector<std::unique_ptr<engine::DisplayObject>> items, engine::Rect rect, int direction, float spacing,
    bool clip) {
    std::vector<std::unique_ptr<engine::DisplayObject>> previous;
    for (auto* item : _data)
        if (auto owned = _sp->removeChild(item)) previous.push_back(std::move(owned));
    _data.clear();

    setClipRect(clip ? std::optional<engine::Rect>(rect) : std::nullopt);
    _rect = rect;
    _direction = direction == COL ? COL : ROW;
    _pos = _direction == ROW ? _sp->x() : _sp->y();

    engine::DisplayObject* before = nullptr;
    for (auto& item : items) {
        if (!item) continue;
        if (before) {
            // Spacing runs from coordinate to coordinate and is not a gap: 100 puts items at 0,
            // 100 and 200 whatever their widths.
            if (_direction == ROW)
                item->setX(before->x() + (spacing > -1 ? spacing : before->width()));
            else
                item->setY(before->y() + (spacing > -1 ? spacing : before->height()));
        }
        before = _sp->addChild(std::move(item));
        _data.push_back(before);
    }
    update();
    return previous;
}

void ScrollSprite::init() {
    _input.clear();
    _input.on<engine::TouchEvent>(*_sp, engine::Event::TOUCH, [this](engine::TouchEvent& e) { onTouch(e); });
    _input.onEnterFrame(*this, [this](double) { tick(); });
    _dragSpeed = 0;
    _dragBack = 0;
}

void ScrollSprite::destroy() { _input.clear(); }

void ScrollSprite::update() {
    const double content = _direction == ROW ? _sp->width() : _sp->height();
    const double viewport = _direction == ROW ? _rect.width : _rect.height;
    _dragMax = 0;
    // Positions run from a negative minimum up to 0: content of 1000 in a viewport of 400 gives
    // -600. Content shorter than the viewport gets 0 for both ends.
    _dragMin = -(content - viewport);
    if (_dragMin > 0) _dragMin = 0;
}

void ScrollSprite::onTouch(const engine::TouchEvent& e) {
    if (e.getTouch(_sp, engine::TouchPhase::Began)) {
        _dragSpeed = 0;
        _dragBack = _pos;  // the first tick measures this drag only, not the glide since the last one
        _drag = true;
    } else if (e.getTouch(_sp, engine::TouchPhase::Ended)) {
        _drag = false;
    } else if (const engine::Touch* t = e.getTouch(_sp, engine::TouchPhase::Moved); t && _drag) {
        const engine::Point m = t->getMovement(this);
        moveTo(_pos + (_direction == ROW ? m.x : m.y));
    }
}

void ScrollSprite::tick() {
    double p = _pos;
    const bool row = _direction == ROW;
    if (_drag) {
        // Sums up the moves since the last tick; a finger held still gives 0, so its release
        // starts no glide.
        _dragSpeed = p - _dragBack;
        _dragBack = p;
    } else if (p < _dragMin) {
        if (row) _dragSpeed = 0;
        p += (_dragMin - p) * kReturn;
        if (std::abs(_dragMin - p) < kStop) p = _dragMin;
    } else if (p > _dragMax) {
        if (row) _dragSpeed = 0;
        p += (_dragMax - p) * kReturn;
        if (std::abs(_dragMax - p) < kStop) p = _dragMax;
    } else {
        p += _dragSpeed;
        if (p > _dragMax) {
            p = _dragMax;
            // A row arriving at speed 30 leaves with -6, which the decay below makes -5.7; a
            // column just stops.
            _dragSpeed = row ? _dragSpeed * kRebound : 0;
        } else if (p < _dragMin) {
            p = _dragMin;
            _dragSpeed = row ? _dragSpeed * kRebound : 0;
        }
    }
    if (_dragSpeed != 0) {
        _dragSpeed *= kDecay;
        if (std::abs(_dragSpeed) < kStop) _dragSpeed = 0;
    }
    if (p != _pos) moveTo(p);
}

void ScrollSprite::moveTo(double p) {
    _pos = p;
    if (_direction == ROW)
        _sp->setX(float(p));
    else
        _sp->setY(float(p));
}

}  // namespace com::oru::util
