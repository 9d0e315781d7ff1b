#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Settings;

/// What the desktop platform needs from the command line (the runtime fills it from Settings).
struct PlatformOptions {
    enum class Gpu { Auto, Software, Hardware };

    std::string locale;   ///< --locale; empty = from the environment
    int screenWidth = 0;  ///< --screen; 0 = the renderer's drawable, else the display
    int screenHeight = 0;
    std::filesystem::path dataDir;       ///< --data-dir; empty = $XDG_DATA_HOME/pomi-kitchen
    std::filesystem::path externalRoot;  ///< stands for "/sdcard"; empty = <dataDir>/sdcard
    Gpu gpu = Gpu::Auto;                 ///< --software-gpu / --hardware-gpu
    /// No windows of any kind: alerts and the picker are unavailable, URLs and shared files are
    /// traced but not handed to the desktop.
    bool headless = false;
    /// Density the desktop pretends to have for "GetDp" (dp = px * 160 / dpi). 160 is Android's
    /// baseline density, where one dp is one pixel.
    int densityDpi = 160;
    std::filesystem::path machineIdFile = "/etc/machine-id";
    /// "auto" (zenity, then kdialog, from PATH), "none", or a program taking zenity's arguments.
    std::string photoPicker = "auto";
    /// --pick-photo: the file every picker request picks, headless too (no dialog); empty = ask the picker.
    std::filesystem::path pickedPhoto;
    /// The ad stand-ins: seconds from a load request to its answer, and the share of requests filled.
    double adDelay = 1.0;  ///< --ad-delay
    double adFill = 1.0;   ///< --ad-fill

    static PlatformOptions fromSettings(const Settings& settings);
};

}  // namespace engine
