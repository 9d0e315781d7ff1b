#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"

namespace engine {

class DisplayObject;

/// One step of a drag: the finger that began on the object, seen in the chosen space.
struct Drag {
    TouchPhase phase;  ///< Began, Moved or Ended
    Point location;    ///< where the finger is, in the drag's space
    Point movement;    ///< change since the previous step, in the same space (zero when it began)
    const Touch& touch;
};

/// The listeners one object put on any dispatchers (its own children, the stage, the app): removed all at
/// once by clear() or with the scope, so nothing outlives the object whose `this` the handlers capture.
/// Dispatchers are held weakly; one that dies first simply drops out.
///
///     ListenerScope input;                                   // a member of the scene
///     input.onPress(*knob, [this] { turnOn(); });
///     input.onDrag(*butter, pan, [this](const Drag& d) { if (d.phase == TouchPhase::Moved) smear(d.location); });
///     input.on(context.app, Event::DEACTIVATE, [this](Event&) { pause(); });
///     input.clear();                                         // the scene stops taking input
class ListenerScope {
public:
    /// Identifies a registration within this scope.
    using Id = std::uint64_t;

    ListenerScope() = default;
    ~ListenerScope() { clear(); }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;

    Id on(EventDispatcher& dispatcher, const std::string& type, EventListener listener);
    /// A handler of a derived event class (`on<KeyboardEvent>(app, Event::KEY_DOWN, …)`).
    template <class E, class F>
    Id on(EventDispatcher& dispatcher, const std::string& type, F&& handler) {
        return on(dispatcher, type, [h = std::forward<F>(handler)](Event& e) mutable {
            if (auto* typed = dynamic_cast<E*>(&e)) h(*typed);
        });
    }

    /// Each touch that reaches `phase` on `object` (it began on the object or inside it); a cancelled end
    /// (the touch did not lift) is not one.
    Id onTouch(DisplayObject& object, TouchPhase phase, std::function<void(const Touch&)> handler);
    /// A touch beginning on `object` (or inside it): the handler runs once per touch event, however many
    /// fingers began on it together; fingers held elsewhere do not matter. Nothing happens on the lift.
    Id onPress(DisplayObject& object, std::function<void()> handler);
    /// The same finger pressed on `object` and lifted over it (not cancelled).
    Id onTap(DisplayObject& object, std::function<void()> handler);
    /// The first finger that begins on `object`, followed until it lifts anywhere: Began, each Moved,
    /// Ended (also a cancelled end), located in `space` (stage coordinates when null). Other fingers are
    /// ignored meanwhile.
    Id onDrag(DisplayObject& object, const DisplayObject* space, std::function<void(const Drag&)> handler);
    /// "triggered" of a button (or anything else that sends it).
    Id onTriggered(EventDispatcher& dispatcher, std::function<void()> handler);
    /// Every frame `object` gets while it is on a stage, shown or hidden, with the frame's seconds.
    Id onEnterFrame(DisplayObject& object, std::function<void(double)> handler);

    void remove(Id id);
    /// Removes every registration of this scope.
    void clear();
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Id id;
        EventDispatcher* dispatcher;
        std::weak_ptr<void> life;
        ListenerId listener;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
