/*
 * Carries the part of the platform that is the same on every system: path mapping, URL checks,
 * tracing and logging, and the table of native extensions. The public calls check and record a
 * request, then pass it to a virtual hook such as launchUrl or presentAlert that the concrete
 * platform fills in. Extensions and the overlay may arrive in either order, since
 * registerExtension and attachOverlay each connect what the other has already stored. Answers wait
 * in the shared queue until deliverPending runs once per frame.
 */
#include "engine/platform/Platform.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AdStandIn.h"
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/NativeExtension.h"
#include "engine/storage/FileStore.h"

namespace engine {

namespace {

constexpr std::string_view kSdcard = "/sdcard";

// A relative folder would stop naming the same files once anything changes the working directory.
std::filesystem::path absoluteFolder(const std::filesystem::path& dir) {
    if (dir.empty()) return dir;
    std::error_code ec;
    auto full = std::filesystem::absolute(dir, ec);
    // Normalising works on the text alone, so the folder need not exist yet; if the absolute path
    // cannot be found, the path is kept as given.
    return ec ? dir : full.lexically_normal();
}

}  // namespace

Platform::Platform(std::filesystem::path dataDir, std::filesystem::path externalRoot, Log& log, Trace& trace)
    : dataDir_(absoluteFolder(dataDir)),
      externalRoot_(absoluteFolder(externalRoot)),
      log_(log),
      trace_(trace),
      queue_(std::make_shared<CallbackQueue>()) {
    // A folder that cannot be made is logged and construction goes on.
    for (const auto& dir : {dataDir_, externalRoot_}) {
        std::string why;
        if (!FileStore::mkdirs(dir, &why)) log_.error("platform: " + why);
    }
}

Platform::~Platform() = default;

// With root "/data/sdcard", "/sdcard/a/b.png" is resolved as "a/b.png" below that root, while
// "/sdcard" and "/sdcard/" give the root itself.
std::optional<std::filesystem::path> Platform::mapExternal(const std::filesystem::path& root,
                                                           std::string_view devicePath) {
    if (devicePath.substr(0, kSdcard.size()) != kSdcard) return std::nullopt;
    std::string_view rest = devicePath.substr(kSdcard.size());
    if (rest.empty() || rest == "/") return root;
    if (rest.front() != '/') return std::nullopt;  // "/sdcardX"
    rest.remove_prefix(1);
    return FileStore::resolve(root, rest);
}

std::optional<std::filesystem::path> Platform::externalPath(std::string_view devicePath) const {
    return mapExternal(externalRoot_, devicePath);
}

bool UrlOpener::isOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // A system opener may cut a link at a space or a line break and read what follows as arguments.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

bool Platform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log_.warn("url refused, only http, https and market links are opened: " + url);
        return false;
    }
    // Traced before the launch, so a link that then fails to open still appears in the trace.
    trace_.write("url", {{"url", url}});
    log_.info("open url " + url);
    bool ok = launchUrl(url);
    if (!ok) log_.warn("could not open url " + url);
    return ok;
}

void Platform::showAlert(const AlertSpec& alert, AlertAnswer answer) {
    trace_.write("alert", {{"title", alert.title}});
    log_.info("alert \"" + alert.title + "\": " + alert.message);
    presentAlert(alert, std::move(answer));
}

void Platform::toast(const std::string& text) {
    trace_.write("toast", {{"text", text}});
    log_.info("toast: " + text);
    presentToast(text);
    if (toastHandler_) toastHandler_(text);
}

bool Platform::shareFile(const std::string& path, const std::string& title) {
    std::filesystem::path file = path;
    // Only the prefix is tested here, so "/sdcardX/a" enters too and is refused by the mapping;
    // other paths are taken as real ones.
    if (path.rfind(kSdcard, 0) == 0) {
        auto mapped = externalPath(path);
        if (!mapped) {
            log_.warn("share: " + path + " is not a file on external storage");
            return false;
        }
        file = *mapped;
    }
    if (!FileStore::exists(file)) {
        log_.warn("share: " + file.string() + " does not exist");
        return false;
    }
    return launchFile(file, title);
}

NativeExtension* Platform::extension(std::string_view id) const {
    auto it = extensions_.find(id);
    return it == extensions_.end() ? nullptr : it->second.get();
}

NativeExtension& Platform::registerExtension(std::unique_ptr<NativeExtension> extension) {
    extension->attach(queue_, &log_);
    NativeExtension& ref = *extension;
    // The hook runs before the extension enters the table, so extension() does not find the new
    // one yet.
    extensionRegistered(ref);
    if (auto* drawing = dynamic_cast<AdStandIn*>(&ref); drawing && overlay_) drawing->attach(*overlay_, game_);
    // An extension already stored under this ID is destroyed here, and references to it handed out
    // earlier become invalid.
    extensions_[ref.id()] = std::move(extension);
    return ref;
}

void Platform::attachOverlay(Stage& overlay, Stage* game) {
    overlay_ = &overlay;
    game_ = game;
    for (auto& [id, extension] : extensions_)
        if (auto* drawing = dynamic_cast<AdStandIn*>(extension.get())) drawing->attach(overlay, game);
}

void Platform::deliverPending() {
    // Polling comes first so that an answer it posts is already queued when the queue is
    // delivered.
    poll();
    queue_->deliver();
}

}  // namespace engine
