#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"
#include "engine/display/RenderState.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

class Sprite;
class Stage;
class Painter;
class ColorMatrixFilter;

/// Base of everything on a display list. Units are the stage's (logical units on the game stage, device
/// pixels on the overlay); rotation is in radians, clockwise on screen (y points down).
///
/// Ownership: a Sprite owns its children (std::unique_ptr); `parent()` and every field naming an object
/// elsewhere are non-owning pointers. Removing a child hands its ownership back to the caller.
///
/// The lifetime token (`lifetime()`, from EventDispatcher) expires with the object, so tweens, touches and
/// delayed work bound to it are dropped instead of touching a dead object.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) {
        x_ = v;
        dirty_ = true;
    }
    void setY(float v) {
        y_ = v;
        dirty_ = true;
    }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
        dirty_ = true;
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) {
        pivotX_ = v;
        dirty_ = true;
    }
    void setPivotY(float v) {
        pivotY_ = v;
        dirty_ = true;
    }
    void setPivot(float x, float y) {
        pivotX_ = x;
        pivotY_ = y;
        dirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) {
        scaleX_ = v;
        dirty_ = true;
    }
    void setScaleY(float v) {
        scaleY_ = v;
        dirty_ = true;
    }
    void setScale(float v) {
        scaleX_ = scaleY_ = v;
        dirty_ = true;
    }
    /// Radians; kept in (-pi, pi].
    float rotation() const { return rotation_; }
    void setRotation(float radians);
    /// 0..1 (clamped).
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    /// An untouchable object (and its whole subtree) lets touches pass to what lies below.
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }

    /// Free data of the game's objects.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    /// Inspection name: the field that holds the object (shown in the dump).
    const std::string& label() const { return label_; }
    void setLabel(std::string l) { label_ = std::move(l); }

    /// 0xRRGGBB multiplied into the object's pixels (and, for a container, into all its children).
    /// For a Quad it is the fill colour; for a TextField the text colour.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    /// Auto takes the parent's mode.
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    /// Colour matrix applied to the object's drawing (null for none). Shared, so one filter may serve
    /// several objects and a tween may animate it.
    const std::shared_ptr<ColorMatrixFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<ColorMatrixFilter> f) { filter_ = std::move(f); }

    Sprite* parent() const { return parent_; }
    /// The stage this object is on, or null.
    Stage* stage() const;
    /// Topmost ancestor (this object when it has no parent).
    const DisplayObject* base() const;

    /// Size of the bounds in the parent's space, hidden children included. Setting one scales the object.
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    /// Local space to the parent's space: pivot, scale, rotation, then position.
    const Matrix& transformationMatrix() const;
    /// Local space to `targetSpace` (null: the topmost ancestor's parent space, i.e. stage coordinates).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    /// Bounding rectangle in `targetSpace` (null: stage coordinates). Hidden children count only when
    /// `includeHidden`; the object's own visibility never matters here.
    Rect getBounds(const DisplayObject* targetSpace, bool includeHidden = false) const;
    /// Bounds of this object's content mapped by `toSpace` (its local space to some space).
    virtual Rect boundsIn(const Matrix& toSpace, bool includeHidden) const;

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    /// Topmost visible, touchable object under `localPoint` (this object's coordinates), by bounding
    /// rectangles; null when none. An invisible or untouchable object hides its whole subtree.
    virtual DisplayObject* hitTest(Point localPoint);

    /// Takes this object off its parent and hands ownership to the caller (null when it had no parent).
    std::unique_ptr<DisplayObject> removeFromParent();

    /// Class name for the dump.
    virtual const char* className() const { return "DisplayObject"; }

    /// Runs `build` once: at once when the object is on a stage already, else on its first "addedToStage".
    /// Objects build their children this way, the first time they are shown anywhere.
    void onFirstAddedToStage(std::function<void()> build);

    /// Sends `event` to this object and to every object below it that listens for its type (listeners are
    /// collected first; objects that leave the tree or die meanwhile are skipped). Returns when done or
    /// when a handler stopped propagation.
    void broadcastEvent(Event& event);

    /// Drawing walk: combines this object's transform, alpha, tint and blend with `parent` and draws.
    /// Containers skip their invisible children; the object's own `visible` is the caller's business, so a
    /// hidden stamp can still be drawn into a render texture. Fully transparent objects draw nothing.
    void render(Painter& painter, const RenderState& parent) const;

    EventDispatcher* bubbleParent() const override;

protected:
    /// Draws the content with the object's resolved state (filter handled by render()).
    virtual void draw(Painter& painter, const RenderState& self) const;
    /// The object's own rectangle in local space (leaves); containers override boundsIn instead.
    virtual Rect localRect() const { return {}; }
    /// Hit test of an object already known visible and touchable.
    virtual DisplayObject* hitTestContent(Point localPoint);

    virtual void collectListeners(const std::string& type, std::vector<DisplayObject*>& out);

private:
    friend class Sprite;
    void setParent(Sprite* p) { parent_ = p; }

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    std::uint32_t color_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Auto;
    std::shared_ptr<ColorMatrixFilter> filter_;
    std::string name_, label_;
    Sprite* parent_ = nullptr;
    mutable Matrix matrix_;
    mutable bool dirty_ = true;
};

/// Draws `object` with its own transform, tint, alpha and blend mode, its local space then mapped by
/// `toTarget` (identity: the object's parent space is the target's space). Used by render textures; the
/// object is drawn even when it is itself hidden (its hidden children are not).
void renderObject(Painter& painter, const DisplayObject& object, const Matrix& toTarget);

}  // namespace engine
