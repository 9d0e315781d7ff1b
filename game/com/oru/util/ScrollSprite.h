#pragma once
#include <memory>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
class TouchEvent;
}  // namespace engine

namespace com::oru::util {

/// A row (or column) of items the player drags along its axis; released, it glides on with decaying
/// momentum and eases back elastically when pulled past an end. It only moves its items: callers put
/// their own handlers on the items and tell a tap from a drag themselves.
class ScrollSprite : public engine::Sprite {
public:
    static constexpr int ROW = 0;  ///< moves along x
    static constexpr int COL = 1;  ///< moves along y

    ScrollSprite();
    ~ScrollSprite() override;

    /// Lays `items` out along the axis in the inner container: item 0 keeps its position, each next one
    /// goes at the previous one's coordinate plus `spacing` (when > -1) or plus the previous one's size.
    /// The strip becomes their parent; the items given last time are taken out and handed back. With
    /// `clip` only `rect` (the viewport) is drawn. The scroll position is kept.
    std::vector<std::unique_ptr<engine::DisplayObject>> initData(
        std::vector<std::unique_ptr<engine::DisplayObject>> items, engine::Rect rect, int direction = ROW,
        float spacing = -1, bool clip = true);
    /// Starts taking touches and frames; the row stays where it was.
    void init();
    /// Stops both.
    void destroy();
    /// Recomputes the bounds from the items' current sizes and places.
    void update();
    /// True while a finger that began on the strip is down.
    bool drag() const { return _drag; }

    engine::Sprite& content() const { return *_sp; }
    const std::vector<engine::DisplayObject*>& items() const { return _data; }
    /// Where the inner container is along the axis.
    double position() const { return _pos; }
    double dragSpeed() const { return _dragSpeed; }
    double dragMin() const { return _dragMin; }
    double dragMax() const { return _dragMax; }
    const char* className() const override { return "ScrollSprite"; }

private:
    void onTouch(const engine::TouchEvent& e);
    void tick();
    void moveTo(double p);

    engine::Sprite* _sp = nullptr;
    std::vector<engine::DisplayObject*> _data;
    engine::Rect _rect;
    int _direction = ROW;
    bool _drag = false;
    double _pos = 0;  // kept in double so the glide's steps are exact; the container mirrors it
    double _dragSpeed = 0;
    double _dragBack = 0;  // the row at the previous dragged tick, or where it was when the finger came down
    double _dragMin = 0;
    double _dragMax = 0;
    engine::ListenerScope _input;
};

}  // namespace com::oru::util
