#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

using ListenerId = std::uint64_t;
using EventListener = std::function<void(Event&)>;

/// Keeps listeners by event type and calls them. Bubbling events travel on through `bubbleParent()`
/// (display objects answer their parent).
///
/// Dispatch works on a copy of the listener list, so a handler may add or remove listeners freely:
/// listeners added during a dispatch wait for the next one, listeners removed during it are not called.
/// A handler may even destroy the object it listens on; dispatch notices through the lifetime token and
/// stops touching it.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` for `type`; the id removes exactly this registration later.
    ListenerId addEventListener(const std::string& type, EventListener listener);
    /// Same, for a handler that takes a derived event (`on<TouchEvent>("touch", …)`); events of another
    /// class are not passed to it.
    template <class E, class F>
    ListenerId on(const std::string& type, F&& handler) {
        return addEventListener(type, [h = std::forward<F>(handler)](Event& e) mutable {
            if (auto* typed = dynamic_cast<E*>(&e)) h(*typed);
        });
    }
    void removeEventListener(const std::string& type, ListenerId id);
    /// Ids are unique on a dispatcher across types, so the id alone names the registration.
    void removeEventListener(ListenerId id);
    /// Removes every listener of `type`, or of every type when `type` is empty.
    void removeEventListeners(const std::string& type = {});
    bool hasEventListener(const std::string& type) const;

    /// Calls the listeners of this object, then (for bubbling events) of every bubble parent in turn.
    void dispatchEvent(Event& event);
    /// Convenience: dispatches a plain Event of `type`.
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

    /// Expires when this object is destroyed: delayed work and tweens bound to it are dropped.
    std::weak_ptr<void> lifetime() const { return alive_; }

    /// Where a bubbling event goes next; null ends the chain.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

    /// Calls only this object's listeners of the event's type, with `target` as the event's target and
    /// no bubbling (broadcasts and the touch processor walk the tree themselves).
    void invokeListeners(Event& event, EventDispatcher* target);

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<EventListener> fn;
        std::shared_ptr<bool> removed;
    };
    struct TypeList {
        std::string type;
        std::vector<Entry> entries;
    };
    TypeList* find(const std::string& type);
    const TypeList* find(const std::string& type) const;

    std::vector<TypeList> listeners_;
    ListenerId nextId_ = 1;
    std::shared_ptr<char> alive_;
};

}  // namespace engine
