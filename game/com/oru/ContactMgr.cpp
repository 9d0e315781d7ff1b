/*
 * Forwards each call by name to the native extension that bind fetched and converts the answer to
 * a number, a text or a flag. Each forwarding method tests _native first, so a call made before
 * bind, or after it found no extension, returns 0, an empty text or false.
 */
#include "com/oru/ContactMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeExtension.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"

namespace com::oru {

// Binding again replaces the pointer from the earlier run. A thrown error does not leave this
// method: it is logged, and the null warning follows it, since _native is cleared.
void ContactMgr::bind(engine::Context& context) {
    try {
        _native = context.platform.extension(EXTENSION_ID);
    } catch (const std::exception& e) {
        _native = nullptr;
        context.log.error(std::string("[ContactMgr] ") + e.what());
    }
    if (!_native) context.log.warn("[ContactMgr] context is null.");
}

int ContactMgr::getDp() { return _native ? _native->call("GetDp").asInt() : 0; }

std::string ContactMgr::toastMsg(const std::string& msg) {
    return _native ? _native->call("ToastMsg", {msg}).asText() : "";
}

std::string ContactMgr::mediaScan(const std::string& file) {
    return _native ? _native->call("MediaScan", {file}).asText() : "";
}

std::string ContactMgr::shareImage(const std::string& fileurl, const std::string& popName, const std::string& subject,
                                   const std::string& content) {
    return _native ? _native->call("ShareImage", {fileurl, popName, subject, content}).asText() : "";
}

bool ContactMgr::isInstalledApp(const std::string& packageName) {
    return _native && _native->call("isInstalledApp", {packageName}).asBool();
}

bool ContactMgr::isRunningApp(const std::string& packageName) {
    return _native && _native->call("isRunningApp", {packageName}).asBool();
}

bool ContactMgr::startApp(const std::string& packageName) {
    return _native && _native->call("startApp", {packageName}).asBool();
}

}  // namespace com::oru
