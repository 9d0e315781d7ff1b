#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// Where the application keeps its files.
class AppStorage {
public:
    virtual ~AppStorage() = default;
    /// The application's private storage folder (exists).
    virtual std::filesystem::path dataDir() const = 0;
    /// The real folder standing for the device's "/sdcard".
    virtual std::filesystem::path externalRoot() const = 0;
    /// Maps a device path under "/sdcard" ("/sdcard/ROZIVEDID/1.png") to the real file.
    /// Nullopt for any path outside "/sdcard" or that climbs out of it with "..".
    virtual std::optional<std::filesystem::path> externalPath(std::string_view devicePath) const = 0;
};

}  // namespace engine
