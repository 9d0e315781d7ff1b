#pragma once
#include <string>

#include "Singleton.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
struct Context;
class NativeExtension;
}  // namespace engine

namespace com::oru {

/// Gateway to the publisher's offerwall extension ("com.oru.TnkANE"), the second source of full-screen
/// ads. Its status reports come back as TNKANEEvents dispatched on this object.
class TnkANE : public engine::EventDispatcher, public Singleton<TnkANE> {
public:
    static constexpr const char* EXTENSION_ID = "com.oru.TnkANE";

    static constexpr const char* TNK_PREPARE = "PREPARE";
    static constexpr const char* TNK_SHOW = "SHOW";
    static constexpr const char* TNK_PREPARE_SHOW = "PREPARE_SHOW";
    static constexpr const char* TNK_HAS_AD = "HAS_AD";

    /// Throws std::runtime_error("This is a singleton, use getInstance, do not call the constructor
    /// directly") when an instance already exists.
    TnkANE() : Singleton("This is a singleton, use getInstance, do not call the constructor directly") {}

    /// Creates the native context from the platform and listens to its status reports; a missing one is
    /// logged as "[TnkANE] context is null.". Listeners of an earlier run are dropped.
    void bind(engine::Context& context);
    bool hasContext() const { return _native != nullptr; }

    /// Calls "tnk_incentiveAd" with the request code; "" without a native context.
    std::string TnkIncentiveAd(const std::string& code = TNK_PREPARE_SHOW);

    /// Whether a status code is one this wrapper passes on.
    static bool isKnownStatus(const std::string& code);

private:
    void onStatus(const std::string& code, const std::string& level);

    engine::Context* _context = nullptr;
    engine::NativeExtension* _native = nullptr;
};

}  // namespace com::oru
