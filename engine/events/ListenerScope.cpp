/*
 * Registers listeners on dispatchers and records each one so that it can be withdrawn later,
 * singly or all together. The gesture methods wrap the caller's handler in a lambda that filters
 * events and register it through on, so remove and clear treat every kind alike. What a gesture
 * must remember between events lives in a shared pointer held by its lambda. Each record pairs a
 * raw dispatcher pointer with a lifetime token, and the pointer is used only while the token is
 * live.
 */
#include "engine/events/ListenerScope.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/TouchEvent.h"

namespace engine {

ListenerScope::Id ListenerScope::on(EventDispatcher& dispatcher, const std::string& type, EventListener listener) {
    // Sweeps out records of destroyed dispatchers, so a long-lived scope does not collect them.
    // Ids are not reused, so remove finds nothing for a swept one.
    std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
    const Id id = nextId_++;
    entries_.push_back(
        {id, &dispatcher, dispatcher.lifetime(), dispatcher.addEventListener(type, std::move(listener))});
    return id;
}

ListenerScope::Id ListenerScope::onTouch(DisplayObject& object, TouchPhase phase,
                                         std::function<void(const Touch&)> handler) {
    DisplayObject* self = &object;
    return on<TouchEvent>(object, Event::TOUCH,
                          [self, life = object.lifetime(), phase, h = std::move(handler)](TouchEvent& e) {
                              for (const Touch* t : e.getTouches(self, phase)) {
                                  if (life.expired()) return;  // an earlier call released the object
                                  if (t->cancelled) continue;  // not lifted: nothing was released
                                  // The handler gets its own copy, not a reference into the
                                  // event's list.
                                  Touch touch = *t;
                                  h(touch);
                              }
                          });
}

ListenerScope::Id ListenerScope::onPress(DisplayObject& object, std::function<void()> handler) {
    DisplayObject* self = &object;
    return on<TouchEvent>(object, Event::TOUCH, [self, h = std::move(handler)](TouchEvent& e) {
        // Asking for the first match only is what gives one call when two fingers land together.
        if (e.getTouch(self, TouchPhase::Began)) h();
    });
}

ListenerScope::Id ListenerScope::onTap(DisplayObject& object, std::function<void()> handler) {
    DisplayObject* self = &object;
    // Ids of fingers that went down on the object and have not ended yet; copies of the listener
    // share this one list.
    auto pressed = std::make_shared<std::vector<int>>();
    return on<TouchEvent>(object, Event::TOUCH,
                          [self, life = object.lifetime(), pressed, h = std::move(handler)](TouchEvent& e) {
                              for (const Touch* t : e.getTouches(self, TouchPhase::Began)) pressed->push_back(t->id);
                              for (const Touch* t : e.getTouches(self, TouchPhase::Ended)) {
                                  auto it = std::find(pressed->begin(), pressed->end(), t->id);
                                  if (it == pressed->end()) continue;
                                  // The press is forgotten before the checks below, so a cancelled
                                  // lift or one outside the object also uses it up.
                                  pressed->erase(it);
                                  if (life.expired()) return;
                                  if (t->cancelled) continue;
                                  // A touch keeps its target when the finger slides away, so the
                                  // lift position has to be tested against the object's bounds.
                                  if (self->getBounds(nullptr).contains(t->globalX, t->globalY)) h();
                              }
                              // Fingers the stage forgot without an end (the app went to the background) are not
                              // pressed any more.
                              std::erase_if(*pressed, [&](int id) {
                                  return std::none_of(e.touches().begin(), e.touches().end(),
                                                      [id](const Touch& t) { return t.id == id; });
                              });
                          });
}

ListenerScope::Id ListenerScope::onDrag(DisplayObject& object, const DisplayObject* space,
                                        std::function<void(const Drag&)> handler) {
    DisplayObject* self = &object;
    // -1 means no finger is followed; 0 is a real id, the mouse's.
    auto finger = std::make_shared<int>(-1);
    auto spaceLife = space ? space->lifetime() : std::weak_ptr<void>();
    return on<TouchEvent>(object, Event::TOUCH,
                          [self, space, spaceLife, finger, h = std::move(handler)](TouchEvent& e) {
                              // The space may be destroyed before the object; its pointer is not
                              // used after that, and the drag goes silent.
                              if (space && spaceLife.expired()) return;
                              const auto& all = e.touches();
                              // Forgotten without an end, or its id already belongs to a new touch: follow the next
                              // one.
                              if (*finger >= 0 && std::none_of(all.begin(), all.end(), [&](const Touch& t) {
                                      // While finger 2 is followed, an event showing 2 as Began
                                      // means a new press. The old drag is dropped without an
                                      // Ended step, so a handler must accept a Began that follows
                                      // another Began.
                                      return t.id == *finger && t.phase != TouchPhase::Began;
                                  }))
                                  *finger = -1;
                              if (*finger < 0) {
                                  const Touch* began = e.getTouch(self, TouchPhase::Began);
                                  if (!began) return;
                                  *finger = began->id;
                                  Touch touch = *began;
                                  // Drag holds its touch by reference, here to this local copy, so
                                  // a handler must not keep the Drag after returning.
                                  h(Drag{TouchPhase::Began, touch.getLocation(space), {0, 0}, touch});
                                  return;
                              }
                              for (const Touch* t : e.getTouches(self)) {
                                  if (t->id != *finger) continue;
                                  // The followed finger is listed but did not move, so there is no
                                  // step to report.
                                  if (t->phase != TouchPhase::Moved && t->phase != TouchPhase::Ended) return;
                                  Touch touch = *t;
                                  // Let go before the handler runs, so a new drag can begin
                                  // whatever the handler does.
                                  if (touch.phase == TouchPhase::Ended) *finger = -1;
                                  h(Drag{touch.phase, touch.getLocation(space), touch.getMovement(space), touch});
                                  return;
                              }
                          });
}

ListenerScope::Id ListenerScope::onTriggered(EventDispatcher& dispatcher, std::function<void()> handler) {
    return on(dispatcher, Event::TRIGGERED, [h = std::move(handler)](Event&) { h(); });
}

ListenerScope::Id ListenerScope::onEnterFrame(DisplayObject& object, std::function<void(double)> handler) {
    return on<EnterFrameEvent>(object, Event::ENTER_FRAME,
                               [h = std::move(handler)](EnterFrameEvent& e) { h(e.passedTime()); });
}

void ListenerScope::remove(Id id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    // Copied because erasing the record would leave the iterator invalid.
    Entry entry = *it;
    entries_.erase(it);
    if (!entry.life.expired()) entry.dispatcher->removeEventListener(entry.listener);
}

void ListenerScope::clear() {
    // The records are moved out first, so code that reaches this scope during the removals sees it
    // empty and cannot disturb the loop.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries)
        if (!e.life.expired()) e.dispatcher->removeEventListener(e.listener);
}

}  // namespace engine
