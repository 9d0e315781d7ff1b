#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

/// The name of the field that holds an object ("butter"), or of an array and the index ("vCorn[12]"), for
/// the dump, findByLabel and a reader alike.
struct Label {
    explicit Label(std::string field) : text(std::move(field)) {}
    explicit Label(const char* field) : text(field) {}
    Label(std::string_view array, int index) : text(std::string(array) + "[" + std::to_string(index) + "]") {}
    std::string text;
};

/// Container of display objects, drawn in order (later children above earlier ones).
///
/// The sprite owns its children: add them as std::unique_ptr and keep the returned raw pointer in a field.
/// removeChild/removeChildAt hand the unique_ptr back; dropping it destroys the object. To move a child
/// to the top, use setChildIndex(child, numChildren() - 1).
///
/// Adding dispatches "added" (bubbling) on the child and, when this sprite is on a stage, "addedToStage"
/// to the child's whole subtree; removing dispatches "removed" and "removedFromStage" likewise.
class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;

    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAt(std::unique_ptr<DisplayObject>(std::move(child)), numChildren());
        return raw;
    }
    /// Builds a child in place: `auto* img = sprite.make<Image>(texture);`.
    template <class T, class... Args>
    T* make(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    /// Same, labelled with the field that keeps it: `butter = make<Image>(Label("butter"), texture);`.
    template <class T, class... Args>
    T* make(Label label, Args&&... args) {
        T* raw = addChild(std::make_unique<T>(std::forward<Args>(args)...));
        raw->setLabel(std::move(label.text));
        return raw;
    }
    /// Inserts at `index` (clamped to 0..numChildren).
    DisplayObject* addChildAt(std::unique_ptr<DisplayObject> child, int index);
    /// Null when `child` is not a child of this sprite.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::unique_ptr<DisplayObject> removeChildAt(int index);
    /// Removes (and destroys) every child.
    void removeChildren();

    int numChildren() const { return int(children_.size()); }
    /// Null when out of range.
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    /// -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    /// True for the sprite itself and any descendant.
    bool contains(const DisplayObject* object) const;

    /// The nearest descendant labelled `path`; "menuObj1/butter" looks for "butter" below the nearest
    /// "menuObj1". Null when there is none.
    DisplayObject* findByLabel(std::string_view path) const;
    template <class T>
    T* findByLabel(std::string_view path) const {
        return dynamic_cast<T*>(findByLabel(path));
    }

    /// Only the part of the children inside this rectangle (local space) is drawn and touchable.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }

    /// Children show only where the mask's pixels are opaque. The mask is owned by the sprite, not part of
    /// the tree, placed in the sprite's local space by its own transform; it is never drawn on its own.
    DisplayObject* mask() const { return mask_.get(); }
    template <class T>
    T* setMask(std::unique_ptr<T> m) {
        T* raw = m.get();
        mask_ = std::move(m);
        return raw;
    }
    std::unique_ptr<DisplayObject> takeMask() { return std::move(mask_); }

    Rect boundsIn(const Matrix& toSpace, bool includeHidden) const override;
    const char* className() const override { return "Sprite"; }

protected:
    void draw(Painter& painter, const RenderState& self) const override;
    DisplayObject* hitTestContent(Point localPoint) override;
    void collectListeners(const std::string& type, std::vector<DisplayObject*>& out) override;

private:
    std::vector<std::unique_ptr<DisplayObject>> children_;
    std::optional<Rect> clipRect_;
    std::unique_ptr<DisplayObject> mask_;
};

}  // namespace engine
