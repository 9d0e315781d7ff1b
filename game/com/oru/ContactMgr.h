#pragma once
#include <string>

#include "Singleton.h"

namespace engine {
struct Context;
class NativeExtension;
}  // namespace engine

namespace com::oru {

/// Gateway to the publisher's device-services extension ("com.oru.ContactMgr"). Without its native
/// context every call fails quietly: false, 0, or an ignored text.
class ContactMgr : public Singleton<ContactMgr> {
public:
    static constexpr const char* EXTENSION_ID = "com.oru.ContactMgr";

    /// Throws std::runtime_error("This is a singleton, use getInstance, do not call the constructor
    /// directly") when an instance already exists.
    ContactMgr() : Singleton("This is a singleton, use getInstance, do not call the constructor directly") {}

    /// Creates the native context from the platform; a missing one is logged as "[ContactMgr] context is null.".
    void bind(engine::Context& context);
    bool hasContext() const { return _native != nullptr; }

    int getDp();
    std::string toastMsg(const std::string& msg);
    std::string mediaScan(const std::string& file);
    std::string shareImage(const std::string& fileurl, const std::string& popName, const std::string& subject = "",
                           const std::string& content = "");
    bool isInstalledApp(const std::string& packageName);
    bool isRunningApp(const std::string& packageName);
    bool startApp(const std::string& packageName);

private:
    engine::NativeExtension* _native = nullptr;
};

}  // namespace com::oru
