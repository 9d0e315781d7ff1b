/*
 * Keeps an owned, ordered list of children and runs the tree's walks over it: drawing goes from
 * first to last, hit testing from last to first, so the topmost child answers. Adding and removing
 * dispatch events whose handlers may move or destroy the child, so both hold a weak lifetime token
 * and check the child again before going on. The clip rectangle and the mask limit drawing and hit
 * testing, while the bounds take account of the clip rectangle alone.
 */
#include "engine/display/Sprite.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/display/Painter.h"

namespace engine {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // The children are destroyed after this body has run; with the parent cleared first, their
    // destructors cannot walk up into a sprite that is going away.
    for (auto& c : children_) c->setParent(nullptr);
}

DisplayObject* Sprite::addChildAt(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    if (child.get() == this) return nullptr;
    POMI_ASSERT(!child->parent(), "a child is added once: it leaves its parent before it joins another");
    DisplayObject* raw = child.get();
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(child));
    raw->setParent(this);
    // Tells whether a handler destroyed the child. The stage event goes out only if the child is
    // alive and still here after "added", and a dead child is answered with null instead of a
    // dangling pointer.
    std::weak_ptr<void> life = raw->lifetime();
    raw->dispatchEventWith(Event::ADDED, true);
    if (!life.expired() && raw->parent() == this && stage()) {
        Event e(Event::ADDED_TO_STAGE);
        raw->broadcastEvent(e);
    }
    return life.expired() ? nullptr : raw;
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

std::unique_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    DisplayObject* raw = getChildAt(index);
    if (!raw) return nullptr;
    std::weak_ptr<void> life = raw->lifetime();
    // Dispatched while the child is still attached, so the event can bubble up through this sprite
    // and handlers can still see the parent.
    raw->dispatchEventWith(Event::REMOVED, true);
    if (!life.expired() && stage()) {
        Event e(Event::REMOVED_FROM_STAGE);
        raw->broadcastEvent(e);
    }
    // Handlers may have rearranged the children.
    if (life.expired()) return nullptr;
    // The index passed in may be stale: if a handler inserted a child at 0, the one at 2 is now at
    // 3. A result of -1 means a handler has already taken it out.
    int i = getChildIndex(raw);
    if (i < 0) return nullptr;
    std::unique_ptr<DisplayObject> out = std::move(children_[size_t(i)]);
    children_.erase(children_.begin() + i);
    out->setParent(nullptr);
    return out;
}

void Sprite::removeChildren() {
    while (!children_.empty()) {
        auto before = children_.size();
        removeChildAt(numChildren() - 1);
        if (children_.size() == before) children_.pop_back();  // a handler put it back; drop it anyway
    }
}

DisplayObject* Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[size_t(index)].get();
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Sprite::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    std::unique_ptr<DisplayObject> p = std::move(children_[size_t(old)]);
    children_.erase(children_.begin() + old);
    // Clamped after the erase, so the range is that of the shortened list: with three children,
    // moving the first to index 3 gives 2, the last place.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(p));
}

void Sprite::swapChildren(DisplayObject* a, DisplayObject* b) { swapChildrenAt(getChildIndex(a), getChildIndex(b)); }

void Sprite::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(children_[size_t(a)], children_[size_t(b)]);
}

bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect Sprite::boundsIn(const Matrix& toSpace, bool includeHidden) const {
    bool any = false;
    Rect r;
    for (auto& c : children_) {
        if (!includeHidden && !c->visible()) continue;
        Rect cr = c->boundsIn(c->transformationMatrix().then(toSpace), includeHidden);
        // The first child replaces r, since uniting with the initial rectangle would pull in the
        // origin: a child spanning x 100 to 150 would give 0 to 150.
        r = any ? r.united(cr) : cr;
        any = true;
    }
    if (!any) {
        // With no child to measure, the bounds are an empty rectangle at this sprite's own origin,
        // so its position is kept.
        Point o = toSpace.apply(0, 0);
        r = {o.x, o.y, 0, 0};
    }
    if (clipRect_) r = r.intersected(toSpace.transformRect(*clipRect_));
    return r;
}

void Sprite::draw(Painter& painter, const RenderState& self) const {
    if (clipRect_) painter.pushClipRect(self.toTarget.transformRect(*clipRect_));
    if (mask_) painter.pushMask(*mask_, mask_->transformationMatrix().then(self.toTarget));
    for (auto& c : children_)
        if (c->visible()) c->render(painter, self);
    // Popped in the reverse of the push order, so that each pop matches its push.
    if (mask_) painter.popMask();
    if (clipRect_) painter.popClipRect();
}

DisplayObject* Sprite::hitTestContent(Point p) {
    if (clipRect_ && !clipRect_->contains(p.x, p.y)) return nullptr;
    if (mask_) {
        Point mp = mask_->transformationMatrix().inverted().apply(p.x, p.y);
        // Tests the mask's bounding box, not its pixels, after taking the point into the mask's
        // own space.
        if (!mask_->boundsIn(Matrix{}, false).contains(mp.x, mp.y)) return nullptr;
    }
    for (size_t i = children_.size(); i-- > 0;) {
        DisplayObject* c = children_[i].get();
        if (!c->visible() || !c->touchable()) continue;
        const Matrix& m = c->transformationMatrix();
        // Without rotation or skew the inverse is a subtraction and a division per axis: with tx
        // 10 and a 2, x 30 becomes 10.
        Point cp = (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) ? Point{(p.x - m.tx) / m.a, (p.y - m.ty) / m.d}
                                                                  : m.inverted().apply(p.x, p.y);
        if (DisplayObject* hit = c->hitTestContent(cp)) return hit;
    }
    return nullptr;
}

void Sprite::collectListeners(const std::string& type, std::vector<DisplayObject*>& out) {
    DisplayObject::collectListeners(type, out);
    for (auto& c : children_) c->collectListeners(type, out);
}

namespace {
// Breadth first, so the nearest of several equal labels wins.
DisplayObject* nearestLabelled(const Sprite& root, std::string_view label) {
    std::vector<const Sprite*> level{&root};
    while (!level.empty()) {
        std::vector<const Sprite*> next;
        for (const Sprite* s : level) {
            for (int i = 0; i < s->numChildren(); ++i) {
                DisplayObject* child = s->getChildAt(i);
                if (child->label() == label) return child;
                if (auto* sprite = dynamic_cast<const Sprite*>(child)) next.push_back(sprite);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}
}  // namespace

DisplayObject* Sprite::findByLabel(std::string_view path) const {
    const Sprite* root = this;
    DisplayObject* found = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // The next segment is searched below this match, at whatever depth. An empty path gives
        // null, and so does a further segment below an object that is not a Sprite.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!root) return nullptr;
        found = nearestLabelled(*root, segment);
        if (!found) return nullptr;
        root = dynamic_cast<const Sprite*>(found);
    }
    return found;
}

}  // namespace engine
