/*
 * Provides device features on a desktop through SDL, child processes and small files in the data
 * folder. The constructor settles what stays fixed for the run: folders, locale, device identifier
 * and photo picker. Requests for a photo, an advertising id or an alert do not call back directly;
 * their answers are posted to callbacks() and run when that queue is delivered. Pickers, alerts
 * and xdg-open launches that are still pending sit in picker_, alerts_ and launched_ until poll()
 * moves them on, so without regular calls to poll() those answers would not come.
 */
#include "engine/platform/DesktopPlatform.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/AppList.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/LocaleName.h"
#include "engine/platform/OfferwallStandIn.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileStore.h"

namespace engine {

namespace {

const char* envLookup(const char* name) { return std::getenv(name); }

// Takes the options as an argument because the base class needs the folder before options_ is
// initialised.
std::filesystem::path chooseDataDir(const PlatformOptions& o) {
    return o.dataDir.empty() ? DesktopPlatform::defaultDataDir(envLookup) : o.dataDir;
}

std::optional<std::string> sdlPreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> found;
    // The array ends with an entry whose language is null. The first entry that normalises wins;
    // language "en" with country "US" is tried as "en_US", and a language without a country is
    // tried alone.
    for (SDL_Locale* l = locales; l->language && !found; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        found = LocaleName::normalise(name);
    }
    SDL_free(locales);
    return found;
}

// The casts matter: isspace is undefined for negative values, which plain char can hold for
// non-ASCII bytes. The end is trimmed first, so an all-blank text is already empty when the second
// loop starts.
std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

constexpr const char* kAdvertisingIdFile = "advertising-id";

}  // namespace

DesktopPlatform::DesktopPlatform(const PlatformOptions& options, Log& log, Trace& trace, Random& random)
    : Platform(chooseDataDir(options),
               options.externalRoot.empty() ? chooseDataDir(options) / "sdcard" : options.externalRoot, log, trace),
      options_(options),
      random_(random) {
    // An override that does not normalise falls through to the environment and the system, so the
    // warning below can name the locale really in use.
    locale_ = resolveLocale(options.locale, envLookup, sdlPreferredLocale);
    if (!options.locale.empty() && !LocaleName::normalise(options.locale))
        log.warn("--locale '" + options.locale + "' is not a locale name; using " + locale_);

    // A missing, unreadable or blank file leaves deviceId_ empty. Trimming comes before hashing,
    // so a trailing newline does not change the identifier.
    if (auto id = FileStore::readText(options.machineIdFile)) {
        std::string machine = trim(*id);
        if (!machine.empty()) deviceId_ = hashMachineId(machine);
    }
    if (!deviceId_) log.info("no machine id in " + options.machineIdFile.string() + "; the device has no identifier");

    // Without a window no picker is looked for, and photo requests are cancelled. A photo given in
    // the options still works, since pickPhoto() tests for it first.
    pickerProgram_ = options.headless ? std::string() : findPicker(options.photoPicker);
    log.info("platform: data " + dataDir().string() + ", external storage " + externalRoot().string() + ", locale " +
             locale_ + ", photo picker " +
             (!options.pickedPhoto.empty() ? "--pick-photo " + options.pickedPhoto.string()
              : pickerProgram_.empty()     ? "none"
                                           : pickerProgram_));

    registerExtension(
        std::make_unique<DeviceServices>(*this, AppList::fromFile(dataDir() / "apps.json", &log), options.densityDpi));
    const AdStandIn::Options ads{options.adDelay, options.adFill, options.densityDpi};
    registerExtension(std::make_unique<AdNetworkStandIn>(trace, ads));
    registerExtension(std::make_unique<OfferwallStandIn>(trace, ads));
}

// An open picker is ended and its request gets no answer. Programs in launched_ are left running,
// so a page or file opened from the game outlives it.
DesktopPlatform::~DesktopPlatform() {
    if (picker_) picker_->process.terminate();
    if (keepAwake_) SDL_EnableScreenSaver();
}

// The order is override, environment, system, default, and the first name that normalises wins.
// `system` may be empty and is then skipped.
std::string DesktopPlatform::resolveLocale(const std::string& override,
                                           const std::function<const char*(const char*)>& getenv,
                                           const std::function<std::optional<std::string>()>& system) {
    if (auto name = LocaleName::normalise(override)) return *name;
    if (auto name = LocaleName::fromEnvironment(getenv)) return *name;
    if (system)
        if (auto name = system()) return *name;
    return LocaleName::kDefault;
}

// XDG_DATA_HOME counts only as an absolute path: "/data" gives "/data/pomi-kitchen", while "data"
// is ignored and HOME is tried. With neither usable, the folder is relative to the working
// directory.
std::filesystem::path DesktopPlatform::defaultDataDir(const std::function<const char*(const char*)>& getenv) {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "pomi-kitchen";
    const char* home = getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/pomi-kitchen";
    return "pomi-kitchen-data";
}

std::string DesktopPlatform::hashMachineId(std::string_view machineId) {
    // FNV-1a, 64 bits, over a salted copy: stable per machine, unrelated to the raw id.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each byte is XORed in before the multiplication, which wraps modulo 2^64 as the hash
    // requires. Changing the salt, the order or the constants would give every machine a new
    // identifier.
    for (char c : std::string("pomi-kitchen:") + std::string(machineId)) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    // Sixteen hex digits, padded with leading zeros, and the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Takes sixteen numbers from `random`, so a call moves that generator's sequence on.
std::string DesktopPlatform::makeUuid(Random& random) {
    unsigned char b[16];
    for (auto& byte : b) byte = static_cast<unsigned char>(random.nextInt(256));
    // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B. The line below keeps
    // six bits, so 0xFF becomes 0xBF and the fourth group starts with 8, 9, a or b.
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4
    b[8] = (b[8] & 0x3F) | 0x80;  // RFC 4122 variant
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

// Checks the shape only: 36 characters, dashes at the four fixed places and hex digits of either
// case elsewhere. Version and variant bits are not looked at.
bool DesktopPlatform::isUuid(std::string_view t) {
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

// A size from the options needs both numbers above zero; one alone is ignored. Next come the
// renderer's drawable and the first display's desktop mode, asked for only once SDL's video part
// is running, and last a fixed portrait size.
ScreenSize DesktopPlatform::screenSize() const {
    if (options_.screenWidth > 0 && options_.screenHeight > 0) return {options_.screenWidth, options_.screenHeight};
    if (renderer_ && renderer_->drawableWidth() > 0) return {renderer_->drawableWidth(), renderer_->drawableHeight()};
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {480, 800};
}

std::string DesktopPlatform::gpuDriverDescription() const {
    // A forced choice is reported as such without asking the renderer.
    switch (options_.gpu) {
    case PlatformOptions::Gpu::Software:
        return "software rasteriser (forced by --software-gpu)";
    case PlatformOptions::Gpu::Hardware:
        return "hardware GPU (forced by --hardware-gpu)";
    case PlatformOptions::Gpu::Auto:
        break;
    }
    if (!renderer_) return "no GPU renderer (software)";
    return renderer_->driverDescription();
}

// An empty result means no picker. A program named explicitly is not replaced by another when it
// is missing; only "auto" tries zenity and then kdialog.
std::string DesktopPlatform::findPicker(const std::string& choice) const {
    if (choice == "none" || choice.empty()) return "";
    if (choice != "auto") {
        if (ChildProcess::available(choice)) return choice;
        log().warn("photo picker '" + choice + "' not found; the device cannot browse photos");
        return "";
    }
    for (const char* program : {"zenity", "kdialog"})
        if (ChildProcess::available(program)) return program;
    return "";
}

std::int64_t DesktopPlatform::currentTimeMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void DesktopPlatform::pickPhoto(PhotoAnswer answer) {
    if (!options_.pickedPhoto.empty()) {
        // A tester answered the picker on the command line: every request picks that file.
        log().info("photo picker: answered by --pick-photo with " + options_.pickedPhoto.string());
        callbacks().post([answer = std::move(answer), path = options_.pickedPhoto.string()] {
            if (answer) answer(path);
        });
        return;
    }
    // Moves `answer` out through the reference, so it can be used once and the caller must return
    // right after. The post still makes the cancellation arrive later, like a real answer.
    auto cancel = [this, &answer] {
        callbacks().post([answer = std::move(answer)] {
            if (answer) answer(std::nullopt);
        });
    };
    if (pickerProgram_.empty()) return cancel();
    if (picker_) {
        log().warn("photo picker already open; the second request is cancelled");
        return cancel();
    }
    std::vector<std::string> argv;
    // Compares the file name alone, so "/usr/bin/kdialog" also gets kdialog's arguments. Any other
    // program is called with zenity's.
    bool kdialog = std::filesystem::path(pickerProgram_).filename() == "kdialog";
    if (kdialog) {
        argv = {pickerProgram_,      "--title",          "Pomi Kitchen",
                "--getopenfilename", dataDir().string(), "image/png image/jpeg image/gif image/bmp"};
    } else {
        argv = {pickerProgram_, "--file-selection", "--title=Pomi Kitchen",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.gif *.bmp"};
    }
    std::string why;
    // Output is captured because the picker prints the chosen path there; poll() reads it once the
    // process has ended.
    auto process = ChildProcess::start(argv, true, &why);
    if (!process) {
        log().warn("photo picker: " + why);
        return cancel();
    }
    // From here until poll() resets picker_, further requests are cancelled.
    picker_.emplace(Picker{std::move(*process), std::move(answer)});
}

// The id is looked up once per run: first in memory, then in the file, and else made anew and
// written. If writing fails, this run keeps the id in memory and the next run makes another.
void DesktopPlatform::requestAdvertisingId(AdvertisingIdAnswer answer) {
    if (!advertisingId_) {
        auto file = dataDir() / kAdvertisingIdFile;
        if (auto text = FileStore::readText(file)) {
            std::string id = trim(*text);
            if (isUuid(id))
                advertisingId_ = id;
            else
                log().warn("advertising id file " + file.string() + " is malformed; making a new id");
        }
        if (!advertisingId_) {
            advertisingId_ = makeUuid(random_);
            std::string why;
            if (!FileStore::writeText(file, *advertisingId_ + "\n", &why))
                log().warn("advertising id not kept: " + why);
        }
    }
    // Devices answer later, never during the request.
    callbacks().post([answer = std::move(answer), id = *advertisingId_] {
        if (answer) answer(id);
    });
}

void DesktopPlatform::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// True means that xdg-open was started, or that the run is headless, not that the target opened. A
// failure of xdg-open itself shows up later, as a warning from poll().
bool DesktopPlatform::launch(const std::string& target) {
    if (options_.headless) {
        log().info("headless: not handing " + target + " to the desktop");
        return true;
    }
    std::string why;
    auto process = ChildProcess::start({"xdg-open", target}, false, &why);
    if (!process) {
        log().warn("xdg-open: " + why);
        return false;
    }
    // Kept so that poll() can reap the process and see its exit status.
    launched_.push_back(std::move(*process));
    return true;
}

bool DesktopPlatform::launchUrl(const std::string& url) { return launch(url); }

bool DesktopPlatform::launchFile(const std::filesystem::path& file, const std::string&) {
    return launch(file.string());
}

void DesktopPlatform::presentAlert(const AlertSpec& alert, AlertAnswer answer) {
    if (options_.headless) {
        log().info("headless: alert \"" + alert.title + "\" closes without an answer");
        callbacks().post([answer = std::move(answer)] {
            if (answer) answer(kDismissed);
        });
        return;
    }
    // SDL wants a parentless message box on the main thread; it is shown at the next
    // deliverPending, so the caller still gets its answer in a later frame.
    alerts_.emplace_back(alert, std::move(answer));
}

// Needs a non-empty alerts_. The entry is moved out and removed before the box opens, and the
// local `alert` must live until SDL returns, because the button, title and message pointers refer
// to its strings.
void DesktopPlatform::showNextAlert() {
    auto [alert, answer] = std::move(alerts_.front());
    alerts_.pop_front();
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 1;
    buttons[0].buttonid = 0;
    buttons[0].text = alert.firstButton.c_str();
    // The button ids are also the answers: 0 for the first, 1 for the second. An empty second text
    // leaves a box with one button.
    if (!alert.secondButton.empty()) {
        buttons[1].buttonid = 1;
        buttons[1].text = alert.secondButton.c_str();
        count = 2;
    }
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = alert.title.c_str();
    data.message = alert.message.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = kDismissed;
    // Blocks this frame until answered, as a modal dialog does; the runtime's pacing absorbs the stall.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        log().warn(std::string("alert could not be shown: ") + SDL_GetError());
        pressed = kDismissed;
    }
    callbacks().post([answer = std::move(answer), pressed] {
        // SDL reports a box closed without a button as -1, and any negative value is passed on as
        // kDismissed.
        if (answer) answer(pressed < 0 ? kDismissed : pressed);
    });
}

void DesktopPlatform::poll() {
    // One alert per call, so several queued alerts appear in successive polls, in the order they
    // were presented.
    if (!alerts_.empty()) showNextAlert();
    for (auto it = launched_.begin(); it != launched_.end();) {
        if (it->poll()) {
            if (it->exitCode() != 0) log().warn("xdg-open ended with status " + std::to_string(it->exitCode()));
            // erase() returns the entry after the removed one, so the iterator advances only in
            // the other branch.
            it = launched_.erase(it);
        } else {
            ++it;
        }
    }
    if (picker_ && picker_->process.poll()) {
        std::optional<std::string> path;
        std::string out = trim(picker_->process.output());
        // A non-zero status or empty output leaves the path unset, which the caller receives as a
        // cancelled pick. Of several lines only the first counts: "/a.png\n/b.png" gives "/a.png".
        if (picker_->process.exitCode() == 0 && !out.empty()) path = out.substr(0, out.find('\n'));
        // Taken out before reset() destroys the Picker that holds it. As picker_ is empty by the
        // time the answer runs, that answer may ask for another photo.
        auto answer = std::move(picker_->answer);
        picker_.reset();
        callbacks().post([answer = std::move(answer), path] {
            if (answer) answer(path);
        });
    }
}

}  // namespace engine
