/*
 * Stores listeners grouped by event type and calls them in the order they were added, first on the
 * dispatching object and then, for bubbling events, along its chain of parents. dispatchEvent()
 * fixes that chain and hands its links to invokeListeners(), which works on a copy of the entries.
 * Two shared markers keep this sound when handlers change things: the removed flag of each entry,
 * and the alive_ token that expires with the dispatcher.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() : alive_(std::make_shared<char>(0)) {}

EventDispatcher::~EventDispatcher() {
    // Handlers still running in a dispatch must not be called again once we are gone.
    for (auto& list : listeners_)
        for (auto& e : list.entries) *e.removed = true;
}

EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) {
    for (auto& l : listeners_)
        if (l.type == type) return &l;
    return nullptr;
}

const EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) const {
    for (auto& l : listeners_)
        if (l.type == type) return &l;
    return nullptr;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener) {
    TypeList* list = find(type);
    if (!list) {
        listeners_.push_back({type, {}});
        list = &listeners_.back();
    }
    ListenerId id = nextId_++;
    // The flag is shared with the copies a running dispatch holds, so setting it on removal
    // silences those copies too.
    list->entries.push_back({id, std::make_shared<EventListener>(std::move(listener)), std::make_shared<bool>(false)});
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    TypeList* list = find(type);
    if (!list) return;
    auto& v = list->entries;
    auto it = std::find_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; });
    if (it == v.end()) return;
    *it->removed = true;
    v.erase(it);
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& l : listeners_) {
        auto it = std::find_if(l.entries.begin(), l.entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == l.entries.end()) continue;
        *it->removed = true;
        l.entries.erase(it);
        return;
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (auto& l : listeners_) {
        if (!type.empty() && l.type != type) continue;
        for (auto& e : l.entries) *e.removed = true;
        // The emptied type list stays in listeners_, which is why hasEventListener() checks the
        // entries as well as the type.
        l.entries.clear();
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const TypeList* list = find(type);
    return list && !list->entries.empty();
}

void EventDispatcher::invokeListeners(Event& event, EventDispatcher* target) {
    TypeList* list = find(event.type());
    if (!list || list->entries.empty()) return;
    // Copying an entry copies its shared pointers, so a handler that removes itself is not
    // destroyed while it is still running.
    std::vector<Entry> copy = list->entries;
    std::weak_ptr<void> self = alive_;
    event.target_ = target;
    event.currentTarget_ = this;
    for (auto& e : copy) {
        if (*e.removed) continue;
        (*e.fn)(event);
        // Once the token has expired, only locals and the event may be used here.
        if (event.stoppedNow_ || self.expired()) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Clears what an earlier dispatch left, so the same event object can be sent again.
    event.stopped_ = event.stoppedNow_ = false;
    // The chain is fixed before any handler runs; a link that dies on the way is skipped.
    std::vector<std::pair<EventDispatcher*, std::weak_ptr<void>>> chain;
    chain.emplace_back(this, alive_);
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) chain.emplace_back(p, p->alive_);
    EventDispatcher* target = this;
    for (auto& [d, life] : chain) {
        if (life.expired()) continue;
        d->invokeListeners(event, target);
        // stopImmediatePropagation() sets this flag too, so one test covers both ways of stopping.
        if (event.stopped_) break;
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace engine
