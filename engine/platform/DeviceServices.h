#pragma once
#include <string>

#include "engine/platform/AppList.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NativeExtension.h"

namespace engine {

class Platform;

/// The native side of the publisher's device-services extension ("com.oru.ContactMgr"):
/// "GetDp", "ToastMsg", "MediaScan", "ShareImage", "isInstalledApp", "isRunningApp", "startApp".
/// Other apps come from an AppList.
class DeviceServices final : public NativeExtension {
public:
    static constexpr const char* kId = "com.oru.ContactMgr";

    /// `densityDpi`: the density this screen pretends to have (160 = one dp per pixel).
    DeviceServices(Platform& platform, AppList apps, int densityDpi = 160);

    AppList& apps() { return apps_; }

    /// What "GetDp" answers: the screen's shorter side in dp, px * 160 / dpi, rounded down
    /// (480 × 800 at 160 dpi → 480; 1080 × 1920 at 480 dpi → 360). 0 for an unknown screen.
    static int densitySize(ScreenSize screen, int densityDpi);

protected:
    NativeValue handle(const std::string& function, const Args& args) override;

private:
    Platform& platform_;
    AppList apps_;
    int dpi_;
};

}  // namespace engine
