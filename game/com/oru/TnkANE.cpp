/*
 * Binds the offerwall extension and turns its status reports into events on this object. bind()
 * hooks onStatus() to the native context, onStatus() passes on the codes that isKnownStatus()
 * accepts, and TnkIncentiveAd() carries requests the other way.
 */
#include "com/oru/TnkANE.h"

#include "com/oru/TNKANEEvent.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"

namespace com::oru {

void TnkANE::bind(engine::Context& context) {
    // AdMgr::bind() clears its own listening flag just before it calls this, so its handlers can
    // be added again without running twice.
    removeEventListeners();
    _context = &context;
    try {
        _native = context.platform.extension(EXTENSION_ID);
    } catch (const std::exception& e) {
        // A throw skips the assignment above, so the pointer of an earlier bind would survive
        // without this line.
        _native = nullptr;
        context.log.error(std::string("[TnkANE] ") + e.what());
    }
    if (!_native) {
        context.log.warn("[TnkANE] context is null.");
        return;
    }
    _native->setStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

std::string TnkANE::TnkIncentiveAd(const std::string& code) {
    return _native ? _native->call("tnk_incentiveAd", {code}).asText() : "";
}

bool TnkANE::isKnownStatus(const std::string& code) {
    for (const char* known :
         {TNKANEEvent::TNK_FAIL_NOAD, TNKANEEvent::TNK_FAIL_NOIMAGE, TNKANEEvent::TNK_FAIL_TIMEOUT,
          TNKANEEvent::TNK_FAIL_CANCELED, TNKANEEvent::TNK_FAIL_SYSTEM, TNKANEEvent::TNK_FULL_ONCLOSE,
          TNKANEEvent::TNK_FULL_ONLOAD, TNKANEEvent::TNK_VIDEO_ONLOAD, TNKANEEvent::TNK_VIDEO_COMPLETED,
          TNKANEEvent::TNK_VIDEO_ONCLOSE})
        if (code == known) return true;
    return false;
}

void TnkANE::onStatus(const std::string& code, const std::string& level) {
    // Logged ahead of the filter, so a code that is not passed on still leaves a trace.
    if (_context) _context->log.debug("[TnkANE] status " + code + " (" + level + ")");
    if (!isKnownStatus(code)) return;
    TNKANEEvent event(code, level);
    dispatchEvent(event);
}

}  // namespace com::oru
