/*
 * Turns an object's position, pivot, scale and rotation into a cached matrix, on which bounds, hit
 * tests, coordinate conversion and drawing all rest. Matrices are chained up the parent links to
 * move between spaces, while render() passes resolved state the other way, from parent to child.
 * Events sent to a subtree go through a list collected beforehand, with lifetime tokens guarding
 * against handlers that change the tree.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Painter.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float radians) {
    // A NaN would fail both range comparisons below and spread into the matrix, so non-finite
    // angles become 0.
    if (!std::isfinite(radians)) radians = 0;
    if (radians > kPi || radians <= -kPi) {
        // fmod keeps the sign and leaves less than one full turn, so a single correction is
        // enough: 3.5 pi becomes 1.5 pi, then -0.5 pi.
        radians = std::fmod(radians, 2 * kPi);
        if (radians > kPi) radians -= 2 * kPi;
        if (radians <= -kPi) radians += 2 * kPi;
    }
    rotation_ = radians;
    dirty_ = true;
}

// The cast yields null when the topmost ancestor is not a Stage, as in a detached subtree.
Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(const_cast<DisplayObject*>(base())); }

const DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

float DisplayObject::width() const { return getBounds(parent_, true).width; }
float DisplayObject::height() const { return getBounds(parent_, true).height; }

void DisplayObject::setWidth(float w) {
    // Measuring at scale 1 makes the quotient the new scale: content 50 wide set to 100 gets 2.
    // Content of zero width stays at 1.
    setScaleX(1);
    float actual = width();
    if (actual != 0) setScaleX(w / actual);
}

void DisplayObject::setHeight(float h) {
    setScaleY(1);
    float actual = height();
    if (actual != 0) setScaleY(h / actual);
}

const Matrix& DisplayObject::transformationMatrix() const {
    // Rebuilt only after a setter has marked it dirty; a later rebuild overwrites the same object
    // that earlier callers hold by reference.
    if (dirty_) {
        Matrix m;
        if (rotation_ == 0) {
            m = {scaleX_, 0, 0, scaleY_, 0, 0};
        } else {
            float c = std::cos(rotation_), s = std::sin(rotation_);
            m = {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, 0, 0};
        }
        // Chosen so that the pivot lands on (x_, y_): with scale 2, pivot 10 and x 100, tx is 80,
        // and local 10 maps to 20 + 80 = 100.
        m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
        m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
        matrix_ = m;
        dirty_ = false;
    }
    return matrix_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace == parent_ && parent_) return transformationMatrix();
    // Up the chain; done if the target is an ancestor.
    Matrix toAncestor;
    // A null target never matches in here, so the walk then includes the topmost object's own
    // transform too.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == targetSpace) return toAncestor;
        toAncestor = toAncestor.then(o->transformationMatrix());
    }
    if (!targetSpace) return toAncestor;
    // Otherwise through stage coordinates.
    return toAncestor.then(targetSpace->getTransformationMatrix(nullptr).inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace, bool includeHidden) const {
    return boundsIn(getTransformationMatrix(targetSpace), includeHidden);
}

Rect DisplayObject::boundsIn(const Matrix& toSpace, bool) const { return toSpace.transformRect(localRect()); }

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).apply(local.x, local.y);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().apply(global.x, global.y);
}

DisplayObject* DisplayObject::hitTest(Point localPoint) {
    if (!visible_ || !touchable_) return nullptr;
    return hitTestContent(localPoint);
}

DisplayObject* DisplayObject::hitTestContent(Point p) { return localRect().contains(p.x, p.y) ? this : nullptr; }

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    if (!parent_) return nullptr;
    return parent_->removeChild(this);
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

void DisplayObject::collectListeners(const std::string& type, std::vector<DisplayObject*>& out) {
    if (hasEventListener(type)) out.push_back(this);
}

void DisplayObject::onFirstAddedToStage(std::function<void()> build) {
    if (stage()) {
        build();
        return;
    }
    // The id exists only once addEventListener returns, so the handler reads it through this
    // shared box.
    auto id = std::make_shared<ListenerId>(0);
    *id = addEventListener(Event::ADDED_TO_STAGE, [this, id, build = std::move(build)](Event&) {
        // Unregistering first keeps a build() that re-adds the object from running twice.
        removeEventListener(Event::ADDED_TO_STAGE, *id);
        build();
    });
}

void DisplayObject::broadcastEvent(Event& event) {
    std::vector<DisplayObject*> targets;
    collectListeners(event.type(), targets);
    if (targets.empty()) return;
    std::vector<std::weak_ptr<void>> lives;
    lives.reserve(targets.size());
    for (auto* t : targets) lives.push_back(t->lifetime());
    const DisplayObject* root = base();
    std::weak_ptr<void> rootLife = root->lifetime();
    for (size_t i = 0; i < targets.size(); ++i) {
        // Tokens are checked before the pointers are used, since a handler may have destroyed a
        // target or the root.
        if (lives[i].expired() || rootLife.expired()) continue;
        // An object taken out of this tree by an earlier handler no longer hears the broadcast.
        if (targets[i]->base() != root) continue;
        targets[i]->invokeListeners(event, targets[i]);
        if (event.isPropagationStopped()) break;
    }
}

void DisplayObject::render(Painter& painter, const RenderState& parent) const {
    if (alpha_ <= 0) return;
    RenderState self;
    self.alpha = parent.alpha * alpha_;
    if (self.alpha <= 0) return;
    self.toTarget = transformationMatrix().then(parent.toTarget);
    // White means no tint, so the parent's colour passes through unmultiplied.
    self.color = color_ == 0xFFFFFF ? parent.color : parent.color * ColorState::fromRgb(color_);
    self.blend = blendMode_ == BlendMode::Auto ? parent.blend : blendMode_;
    // Auto left over at the top of the chain has nothing to inherit and resolves to Normal.
    if (self.blend == BlendMode::Auto) self.blend = BlendMode::Normal;
    // The push and pop must bracket draw() so that the filter covers this object's content and
    // nothing drawn after it.
    if (filter_) painter.pushColorMatrix(filter_->matrix());
    draw(painter, self);
    if (filter_) painter.popColorMatrix();
}

void DisplayObject::draw(Painter&, const RenderState&) const {}

void renderObject(Painter& painter, const DisplayObject& object, const Matrix& toTarget) {
    RenderState root;
    root.toTarget = toTarget;
    object.render(painter, root);
}

}  // namespace engine
