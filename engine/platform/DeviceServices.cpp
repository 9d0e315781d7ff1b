/*
 * Each call is matched by name in turn, and its required text argument is checked before anything
 * happens, so a bad argument leaves no trace entry and no side effect. The work then goes to the
 * platform or to the app list held here. Calls that act without a result to report answer an empty
 * text, which keeps them distinct from the null given for an unknown name or a bad argument.
 */
#include "engine/platform/DeviceServices.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FileStore.h"

namespace engine {

// A zero or negative density becomes 160, so dpi_ is positive for as long as the object lives.
DeviceServices::DeviceServices(Platform& platform, AppList apps, int densityDpi)
    : NativeExtension(kId), platform_(platform), apps_(std::move(apps)), dpi_(densityDpi > 0 ? densityDpi : 160) {}

int DeviceServices::densitySize(ScreenSize screen, int densityDpi) {
    int shorter = std::min(screen.width, screen.height);
    if (shorter <= 0 || densityDpi <= 0) return 0;
    // The product is widened before multiplying because an int would overflow for huge sides. 500
    // px at 240 dpi gives 80000 / 240 = 333, the fraction dropped.
    return int(static_cast<long long>(shorter) * 160 / densityDpi);
}

NativeValue DeviceServices::handle(const std::string& function, const Args& args) {
    // A missing or non-text argument answers null, which callers read as false / 0 / "".
    auto text = [&](std::size_t i) -> std::optional<std::string> {
        if (i < args.size() && args[i].isText()) return args[i].asText();
        if (log())
            log()->warn(std::string("[") + kId + "] " + function + ": argument " + std::to_string(i + 1) +
                        " should be a text");
        return std::nullopt;
    };
    // Unlike text(), this gives "" without a warning, so a caller may leave the argument out.
    auto optionalText = [&](std::size_t i) { return i < args.size() ? args[i].asText() : std::string(); };

    if (function == "GetDp") return densitySize(platform_.screenSize(), dpi_);
    if (function == "ToastMsg") {
        auto msg = text(0);
        if (!msg) return {};
        platform_.toast(*msg);
        return "";
    }
    if (function == "MediaScan") {
        auto path = text(0);
        if (!path) return {};
        // Traced before the file is looked up, so a scan of a missing file is recorded too.
        platform_.trace().write("file", {{"op", "scan"}, {"path", *path}});
        auto real = platform_.externalPath(*path);
        if (!real || !FileStore::exists(*real))
            platform_.log().warn(std::string("[") + kId + "] MediaScan: no such file " + *path);
        else
            platform_.mediaAdded(*real);
        return "";
    }
    if (function == "ShareImage") {
        auto path = text(0);
        if (!path) return {};
        std::string title = optionalText(1);
        platform_.trace().write("file", {{"op", "share"}, {"path", *path}, {"title", title}});
        platform_.shareFile(*path, title);
        return "";
    }
    if (function == "isInstalledApp" || function == "isRunningApp" || function == "startApp") {
        // The three app functions share this check. Only startApp is traced, after the attempt,
        // because the entry carries its result.
        auto package = text(0);
        if (!package) return {};
        if (function == "isInstalledApp") return apps_.isInstalled(*package);
        if (function == "isRunningApp") return apps_.isRunning(*package);
        bool started = apps_.start(*package);
        platform_.trace().write("app", {{"op", "start"}, {"package", *package}, {"started", started}});
        return started;
    }
    if (log()) log()->warn(std::string("[") + kId + "] unknown function " + function);
    return {};
}

}  // namespace engine
