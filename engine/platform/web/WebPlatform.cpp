/*
 * Runs the platform services inside a browser page by pairing C++ methods with small JavaScript
 * functions. Calls go out through the EM_JS functions; the file input's choice comes back through
 * pomi_web_photo_picked, which passes it to deliverPicked. Answers to photo, advertising ID and
 * alert requests are posted to the callback queue, so callers receive them from deliverPending and
 * not inside their own call. The device and advertising identifiers are kept as small text files
 * in the data folder, so they last as long as that folder does.
 */
#include "engine/platform/web/WebPlatform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/AppList.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/LocaleName.h"
#include "engine/platform/OfferwallStandIn.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileStore.h"

// clang-format off
// The browser's side. Strings handed back are malloc"ed and freed here.
EM_JS(char*, pomi_web_gl_renderer, (), {
    var gl = (typeof GL !== "undefined" && GL.currentContext) ? GL.currentContext.GLctx : null;
    var name = "";
    if (gl) {
        // The unmasked name needs this extension; without it the plain RENDERER string is used,
        // and without a current context the result is empty.
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    }
    return stringToNewUTF8(String(name || ""));
});

EM_JS(void, pomi_web_random_bytes, (unsigned char* out, int count), {
    crypto.getRandomValues(HEAPU8.subarray(out, out + count));
});

EM_JS(int, pomi_web_open_tab, (const char* url), {
    try {
        // With "noopener" window.open returns null even when a tab opens, so the result 1 says
        // only that the call did not throw.
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});

// Shares a file of the data folder with the Web Share API where the browser can share files (`share`), else
// offers it as a download.
EM_JS(void, pomi_web_offer_file, (const char* path, const char* title, int share), {
    var p = UTF8ToString(path);
    var t = UTF8ToString(title);
    var bytes;
    try {
        // The whole file is read now, so a later download or share does not depend on it still
        // being there; an unreadable file ends the call quietly.
        bytes = FS.readFile(p);
    } catch (e) {
        return;
    }
    var name = p.split("/").pop();
    var lower = name.toLowerCase();
    var type = (lower.endsWith(".jpg") || lower.endsWith(".jpeg")) ? "image/jpeg" : "image/png";
    var download = function() {
        var url = URL.createObjectURL(new Blob([bytes], {type: type}));
        var a = document.createElement("a");
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The object URL must outlive the click, because the browser may still be reading from it
        // after click() returns.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    };
    // Sharing saves the photo first, as on the phone, and the save offers it as a download at the end of this
    // frame; a share that falls back to a download of that same file leaves it to that offer, so it comes
    // down once.
    if (!share) {
        // The offer object identifies this save: its timer clears the pending slot only if a newer
        // save has not taken it over.
        var offer = {path: p};
        offer.timer = setTimeout(function() {
            if (Module.pomiPendingDownload === offer) Module.pomiPendingDownload = null;
            download();
        }, 0);
        Module.pomiPendingDownload = offer;
        return;
    }
    var fallback = function() {
        var pending = Module.pomiPendingDownload;
        if (!pending || pending.path !== p) download();
    };
    try {
        var file = new File([bytes], name, {type: type});
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            // AbortError means the player closed the share sheet, which is a choice and not a
            // failure, so no download follows.
            navigator.share({files: [file], title: t}).catch(function(e) {
                if (e && e.name !== "AbortError") fallback();
            });
            return;
        }
    } catch (e) {
    }
    fallback();
});

// A file input for pictures; the chosen file is copied into the virtual file system and its path handed to
// pomi_web_photo_picked (an empty path when the player backs out). Only the newest input answers.
EM_JS(void, pomi_web_pick_photo, (void* platform), {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = "image/*";
    Module.pomiPhotoInput = input;
    var answer = function(path) {
        // An input replaced by a newer one is ignored, and clearing the slot below lets each input
        // answer at most once.
        if (Module.pomiPhotoInput !== input) return;
        Module.pomiPhotoInput = null;
        var p = stringToNewUTF8(path);
        // The callee copies the path into its own string, so the buffer can be freed straight
        // after the call.
        Module["_pomi_web_photo_picked"](platform, p);
        _free(p);
    };
    input.addEventListener("change", function() {
        var file = input.files && input.files[0];
        if (!file) return answer("");
        file.arrayBuffer().then(function(buf) {
            var ext = file.name.split(".").pop().toLowerCase();
            // The extension only names the copy: "cat.webp" is stored as a .png path with its
            // bytes unchanged.
            if (["png", "jpg", "jpeg", "gif", "bmp"].indexOf(ext) < 0) ext = "png";
            var path = "/tmp/picked-" + Date.now() + "." + ext;
            FS.writeFile(path, new Uint8Array(buf));
            answer(path);
        }, function() { answer(""); });
    });
    input.addEventListener("cancel", function() { answer(""); });
    input.click();
});

// The lock is granted asynchronously and kept on Module so that a later call can release it. A
// browser without wake locks, or one that refuses the request, is passed over silently.
EM_JS(void, pomi_web_keep_awake, (int on), {
    if (!navigator.wakeLock) return;
    if (on) {
        navigator.wakeLock.request("screen").then(function(lock) { Module.pomiWakeLock = lock; }, function() {});
    } else if (Module.pomiWakeLock) {
        Module.pomiWakeLock.release();
        Module.pomiWakeLock = null;
    }
});

// Blocks the page until the dialog closes. The result is the button's index: 0 for OK, 1 for
// Cancel, and 0 for a one-button alert however it is closed.
EM_JS(int, pomi_web_confirm, (const char* title, const char* message, int twoButtons), {
    var text = UTF8ToString(title) + "\n\n" + UTF8ToString(message);
    if (!twoButtons) {
        window.alert(text);
        return 0;
    }
    return window.confirm(text) ? 0 : 1;
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr const char* kAdvertisingIdFile = "advertising-id";

// Writes two lower-case digits per byte, so 8 bytes give 16 characters; the bytes 0x0A and 0xFF
// become "0aff".
std::string hex(const unsigned char* b, int n) {
    std::string out;
    char two[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", b[i]);
        out += two;
    }
    return out;
}

// Strips trailing whitespace only, which removes the line break written after a stored identifier.
std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// Upper-case digits are refused, so the accepted form is exactly what hex() produces.
bool allHex(const std::string& s, std::size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

// Sixteen random bytes give 32 digits, and four hyphens bring the text to the 36 characters
// requestAdvertisingId expects.
std::string uuid() {
    unsigned char b[16];
    pomi_web_random_bytes(b, 16);
    // The mask keeps the low four bits and sets the high ones: 0xAB becomes 0x4B, so the third
    // group starts with 4.
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4
    b[8] = (b[8] & 0x3F) | 0x80;  // RFC 4122 variant
    std::string h = hex(b, 16);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::optional<std::string> browserLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> found;
    // SDL lists locales in order of preference and ends the list with an entry whose language is
    // null. The first name that normalises wins; "en" with country "US" is tried as "en_US".
    for (SDL_Locale* l = locales; l->language && !found; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        found = LocaleName::normalise(name);
    }
    SDL_free(locales);
    return found;
}

std::filesystem::path dataDirOf(const PlatformOptions& o) { return o.dataDir.empty() ? "/data" : o.dataDir; }

}  // namespace

// The base is built from the options argument because options_ is not initialised yet. It also
// creates the data folder, which must exist before the identifier file below is written.
WebPlatform::WebPlatform(const PlatformOptions& options, Log& log, Trace& trace, Random&)
    : Platform(dataDirOf(options), options.externalRoot.empty() ? dataDirOf(options) / "sdcard" : options.externalRoot,
               log, trace),
      options_(options) {
    // An explicit locale wins, then the browser's preferences, then the default; a name that
    // cannot be normalised counts as missing.
    if (auto name = LocaleName::normalise(options.locale))
        locale_ = *name;
    else if (auto name = browserLocale())
        locale_ = *name;
    else
        locale_ = LocaleName::kDefault;

    // The browser has no machine id: the device's identifier is made once and kept with the data.
    auto idFile = dataDir() / kDeviceIdFile;
    // Anything other than 16 lower-case hex digits, such as a cut-off file, is replaced by a new
    // identifier.
    if (auto text = FileStore::readText(idFile); text && allHex(trim(*text), 16)) {
        deviceId_ = trim(*text);
    } else {
        unsigned char b[8];
        pomi_web_random_bytes(b, 8);
        deviceId_ = hex(b, 8);
        std::string why;
        // The identifier stays in use for this run even when it cannot be saved; the next start
        // then makes another.
        if (!FileStore::writeText(idFile, *deviceId_ + "\n", &why)) log.warn("device id not kept: " + why);
    }
    log.info("platform: browser, data " + dataDir().string() + ", locale " + locale_ + ", device " + *deviceId_);

    // No other app is installed in a browser.
    registerExtension(std::make_unique<DeviceServices>(*this, AppList(), options.densityDpi));
    const AdStandIn::Options ads{options.adDelay, options.adFill, options.densityDpi};
    registerExtension(std::make_unique<AdNetworkStandIn>(trace, ads));
    registerExtension(std::make_unique<OfferwallStandIn>(trace, ads));
}

WebPlatform::~WebPlatform() {
    // The lock belongs to the page, so it has to be given back explicitly when the platform goes
    // away.
    if (keepAwake_) pomi_web_keep_awake(0);
}

// The search uses a lower-case copy while the result keeps the original spelling: "SwiftShader"
// becomes "SwiftShader (software rasteriser)", and an empty name becomes "WebGL".
std::string WebPlatform::describeRenderer(const std::string& renderer) {
    std::string lowered = renderer;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::string out = renderer.empty() ? "WebGL" : renderer;
    for (const char* cpu : {"swiftshader", "llvmpipe", "softpipe", "swrast", "software"})
        if (lowered.find(cpu) != std::string::npos) return out + " (software rasteriser)";
    return out;
}

std::string WebPlatform::browserUrl(const std::string& url) {
    const std::string market = "market://details?id=";
    if (url.rfind(market, 0) == 0) {
        std::string package = url.substr(market.size());
        package = package.substr(0, package.find('&'));
        if (package.empty()) return "";
        return "https://play.google.com/store/apps/details?id=" + package;
    }
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
    return "";
}

// A configured size comes first, then the renderer's drawable; the fixed size serves until a
// renderer with a drawable is set.
ScreenSize WebPlatform::screenSize() const {
    if (options_.screenWidth > 0 && options_.screenHeight > 0) return {options_.screenWidth, options_.screenHeight};
    if (renderer_ && renderer_->drawableWidth() > 0) return {renderer_->drawableWidth(), renderer_->drawableHeight()};
    return {480, 800};
}

std::string WebPlatform::gpuDriverDescription() const {
    switch (options_.gpu) {
    case PlatformOptions::Gpu::Software:
        return "software rasteriser (forced by --software-gpu)";
    case PlatformOptions::Gpu::Hardware:
        return "hardware GPU (forced by --hardware-gpu)";
    case PlatformOptions::Gpu::Auto:
        break;
    }
    // Returns without filling the cache, so a call made after setRenderer still asks the browser.
    if (!renderer_) return "no GPU renderer (software)";
    if (!webglRenderer_) {
        char* name = pomi_web_gl_renderer();
        // An empty name is cached too, so the browser is not asked again.
        webglRenderer_ = name ? name : "";
        std::free(name);
    }
    return describeRenderer(*webglRenderer_);
}

// Wall-clock time since the Unix epoch; it can jump when the device's clock is changed.
std::int64_t WebPlatform::currentTimeMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WebPlatform::pickPhoto(PhotoAnswer answer) {
    if (!options_.pickedPhoto.empty()) {
        // A preset photo also goes through the queue, so the caller sees the same late answer as
        // from a real chooser.
        callbacks().post([answer = std::move(answer), path = options_.pickedPhoto.string()] {
            if (answer) answer(path);
        });
        return;
    }
    if (pickAnswer_) {
        // A browser's file chooser keeps the page from the player's touches while it is open, so the earlier
        // one has closed without a word (a browser without the input's cancel event, or no chooser shown):
        // it counts as backed out of, and a new one opens.
        log().info("photo picker: the earlier chooser closed without an answer");
        callbacks().post([earlier = std::move(*pickAnswer_)] {
            if (earlier) earlier(std::nullopt);
        });
        pickAnswer_.reset();
    }
    // Stored before the chooser opens, because deliverPicked drops a path when no answer is
    // waiting.
    pickAnswer_ = std::move(answer);
    pomi_web_pick_photo(this);
}

void WebPlatform::requestAdvertisingId(AdvertisingIdAnswer answer) {
    if (!advertisingId_) {
        auto file = dataDir() / kAdvertisingIdFile;
        // Only the length is checked, 36 characters after trimming; a missing file or another
        // length leads to a new identifier, which is then written back.
        if (auto text = FileStore::readText(file); text && trim(*text).size() == 36) advertisingId_ = trim(*text);
        if (!advertisingId_) {
            advertisingId_ = uuid();
            std::string why;
            if (!FileStore::writeText(file, *advertisingId_ + "\n", &why))
                log().warn("advertising id not kept: " + why);
        }
    }
    callbacks().post([answer = std::move(answer), id = *advertisingId_] {
        if (answer) answer(id);
    });
}

void WebPlatform::setKeepAwake(bool on) {
    // The page is called only on a change; a repeated "on" would request a second lock and
    // overwrite the reference needed to release the first.
    if (on != keepAwake_) pomi_web_keep_awake(on ? 1 : 0);
    keepAwake_ = on;
}

bool WebPlatform::launchUrl(const std::string& url) {
    std::string target = browserUrl(url);
    if (target.empty()) {
        log().warn("not opening " + url + ": a browser cannot follow it");
        return false;
    }
    return pomi_web_open_tab(target.c_str()) != 0;
}

bool WebPlatform::launchFile(const std::filesystem::path& file, const std::string& title) {
    if (!FileStore::exists(file)) return false;
    pomi_web_offer_file(file.c_str(), title.c_str(), 1);
    return true;
}

// The final 0 selects the download path, which waits until the current script turn ends so that a
// share of the same file can see it pending.
void WebPlatform::mediaAdded(const std::filesystem::path& file) { pomi_web_offer_file(file.c_str(), "", 0); }

void WebPlatform::presentAlert(const AlertSpec& alert, AlertAnswer answer) {
    // Answered in a later frame, as from a phone's dialog.
    int pressed = pomi_web_confirm(alert.title.c_str(), alert.message.c_str(), alert.secondButton.empty() ? 0 : 1);
    callbacks().post([answer = std::move(answer), pressed] {
        if (answer) answer(pressed);
    });
}

void WebPlatform::deliverPicked(const std::string& path) {
    if (!pickAnswer_) return;
    // The waiting answer is taken out and the slot emptied before posting, so the callback may
    // itself call pickPhoto without its new request being cleared.
    auto answer = std::move(*pickAnswer_);
    pickAnswer_.reset();
    std::optional<std::string> picked;
    if (!path.empty()) picked = path;
    callbacks().post([answer = std::move(answer), picked] {
        if (answer) answer(picked);
    });
}

}  // namespace engine

// Called by name from the file input's script, so it needs C linkage and must be kept by the
// linker. The pointer is the one given to pomi_web_pick_photo, and that platform must still exist
// when the input answers.
extern "C" EMSCRIPTEN_KEEPALIVE void pomi_web_photo_picked(void* platform, const char* path) {
    static_cast<engine::WebPlatform*>(platform)->deliverPicked(path ? path : "");
}
