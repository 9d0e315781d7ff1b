#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A bad command line: the message says which option and why.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Values the program supplies before parsing (the engine knows nothing of the game).
struct SettingsDefaults {
    std::string programName = "pomi-kitchen";
    std::string version = "0";  ///< printed by --version
    std::string assetsDir;      ///< used when --assets is not given
};

/// The run's settings, from the command line. Immutable after parsing.
class Settings {
public:
    enum class Gpu { Auto, Software, Hardware };

    Settings() = default;

    /// Parses options (without the program name). Throws SettingsError on unknown options,
    /// missing or malformed values. Accepts both "--opt value" and "--opt=value".
    static Settings parse(const std::vector<std::string>& args, const SettingsDefaults& defaults = {});
    static Settings parse(int argc, char** argv, const SettingsDefaults& defaults = {});
    /// The text printed by --help.
    static std::string usage(const std::string& programName);

    bool helpRequested() const { return help_; }
    bool versionRequested() const { return version_; }
    const std::string& version() const { return versionText_; }
    const std::string& programName() const { return program_; }

    bool headless() const { return headless_; }
    const std::string& scriptFile() const { return script_; }
    const std::string& traceFile() const { return trace_; }
    const std::string& logFile() const { return logFile_; }
    /// Unpaced frames: the virtual clock runs as fast as the machine allows.
    bool fast() const { return fast_; }
    int fps() const { return fps_; }
    /// Seed for the Random service; absent means "pick one" (the runtime logs it for replay).
    std::optional<std::uint64_t> seed() const { return seed_; }
    /// Screen size in device pixels when given (or headless: 480 × 800); 0 × 0 = fit the monitor.
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    bool screenGiven() const { return screenGiven_; }
    /// Locale name to report instead of the system's; empty = system.
    const std::string& locale() const { return locale_; }
    /// Publisher server base URL; empty = the game's default.
    const std::string& serverUrl() const { return server_; }
    /// Publisher mobile page URL; empty = the game's default.
    const std::string& webUrl() const { return web_; }
    /// Application data directory; empty = the platform default.
    const std::string& dataDir() const { return dataDir_; }
    const std::string& assetsDir() const { return assets_; }
    Gpu gpu() const { return gpu_; }
    double httpTimeout() const { return httpTimeout_; }
    /// The ad stand-ins: seconds from an ad request to its answer, and the share of requests filled (0 to 1).
    double adDelay() const { return adDelay_; }
    double adFill() const { return adFill_; }
    /// The file the photo picker answers with, without a dialog; empty = the system's picker.
    const std::string& pickPhoto() const { return pickPhoto_; }

private:
    std::string program_ = "pomi-kitchen";
    std::string versionText_ = "0";
    bool help_ = false;
    bool version_ = false;
    bool headless_ = false;
    std::string script_;
    std::string trace_;
    std::string logFile_;
    bool fast_ = false;
    int fps_ = 60;
    std::optional<std::uint64_t> seed_;
    int screenW_ = 0;
    int screenH_ = 0;
    bool screenGiven_ = false;
    std::string locale_;
    std::string server_;
    std::string web_;
    std::string dataDir_;
    std::string assets_;
    Gpu gpu_ = Gpu::Auto;
    double httpTimeout_ = 15.0;
    double adDelay_ = 1.0;
    double adFill_ = 1.0;
    std::string pickPhoto_;
};

}  // namespace engine
