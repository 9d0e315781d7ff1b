#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct ScreenSize {
    int width = 0;  ///< device pixels
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

/// Facts about the device, answered at once.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// The default locale's name, language and region joined by '-' ("ko-KR"); never empty.
    virtual std::string localeName() const = 0;
    /// The full screen in device pixels.
    virtual ScreenSize screenSize() const = 0;
    /// The device's own identifier; nullopt when it offers none (it may also answer "" or "0").
    virtual std::optional<std::string> deviceId() const = 0;
    /// The GPU driver's description; contains "software" when a software rasteriser draws.
    virtual std::string gpuDriverDescription() const = 0;
    /// The device's wall clock: milliseconds since 1 January 1970 UTC (never the game clock).
    virtual std::int64_t currentTimeMillis() const = 0;
};

}  // namespace engine
