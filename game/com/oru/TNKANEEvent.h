/*
 * Carries one report from the offerwall extension to its listeners, who register for a code as the
 * event type and read the accompanying text from data.
 */
#pragma once
#include <string>

#include "engine/events/Event.h"

namespace com::oru {

/// A status report of the offerwall extension: the type is the report's code, `data` its level.
class TNKANEEvent : public engine::Event {
public:
    static constexpr const char* TNK_FAIL_NOAD = "tnkFailNoAd";
    static constexpr const char* TNK_FAIL_NOIMAGE = "tnkFailNoImage";
    static constexpr const char* TNK_FAIL_TIMEOUT = "tnkFailTimeout";
    static constexpr const char* TNK_FAIL_CANCELED = "tnkFailCanceled";
    static constexpr const char* TNK_FAIL_SYSTEM = "tnkFailSystem";
    // This text lacks the "Full" that the load code below has, so listeners should use the
    // constants, not derive the strings.
    static constexpr const char* TNK_FULL_ONCLOSE = "tnkOnClose";
    static constexpr const char* TNK_FULL_ONLOAD = "tnkFullOnLoad";
    static constexpr const char* TNK_VIDEO_ONLOAD = "tnkVideoOnLoad";
    static constexpr const char* TNK_VIDEO_COMPLETED = "tnkVideoCompleted";
    static constexpr const char* TNK_VIDEO_ONCLOSE = "tnkVideoOnClose";

    // Inside the initializer's parentheses, data means the parameter, which is moved into the
    // member.
    TNKANEEvent(std::string type, std::string data, bool bubbles = false)
        : engine::Event(std::move(type), bubbles), data(std::move(data)) {}

    std::string data;
};

}  // namespace com::oru
