#pragma once
#include <any>
#include <string>

namespace engine {

class EventDispatcher;

/// Something that happened, sent to listeners by an EventDispatcher. Subclass it for events with more
/// data (TouchEvent, KeyboardEvent, the game's own events); `data` carries a loose payload otherwise.
class Event {
public:
    // Standard types.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* COMPLETE = "complete";
    /// The application goes to the background and comes back (sent on the runtime's app dispatcher).
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ACTIVATE = "activate";

    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    /// The object the event was dispatched on (set by dispatchEvent).
    EventDispatcher* target() const { return target_; }
    /// The object whose listeners are being called right now.
    EventDispatcher* currentTarget() const { return currentTarget_; }
    const std::any& data() const { return data_; }
    void setData(std::any d) { data_ = std::move(d); }

    /// Listeners of the current object still run; parents further up are skipped.
    void stopPropagation() { stopped_ = true; }
    /// No further listener runs, not even on the current object.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool isPropagationStopped() const { return stopped_; }
    bool isImmediatePropagationStopped() const { return stoppedNow_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
};

}  // namespace engine
