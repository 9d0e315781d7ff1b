/*
 * Copies the parsed settings into the plain options a platform is built from; fields without a
 * setting here, such as externalRoot and densityDpi, keep their defaults.
 */
#include "engine/platform/PlatformOptions.h"

#include "engine/core/Settings.h"

namespace engine {

PlatformOptions PlatformOptions::fromSettings(const Settings& settings) {
    PlatformOptions o;
    o.locale = settings.locale();
    // The size is taken only as a pair: 480 by 0 leaves both at 0, meaning unset.
    if (settings.screenWidth() > 0 && settings.screenHeight() > 0) {
        o.screenWidth = settings.screenWidth();
        o.screenHeight = settings.screenHeight();
    }
    o.dataDir = settings.dataDir();
    switch (settings.gpu()) {
    case Settings::Gpu::Auto:
        o.gpu = Gpu::Auto;
        break;
    case Settings::Gpu::Software:
        o.gpu = Gpu::Software;
        break;
    case Settings::Gpu::Hardware:
        o.gpu = Gpu::Hardware;
        break;
    }
    o.headless = settings.headless();
    o.adDelay = settings.adDelay();
    o.adFill = settings.adFill();
    o.pickedPhoto = settings.pickPhoto();
    return o;
}

}  // namespace engine
