/*
 * Gets a promoted app's picture from a cache file or the publisher server, shows it over a dimming
 * square and turns a touch on it into an install or run offer. initData stores the offer and
 * starts the load, whose two routes, file and network, both end in onLoaded. init can open the
 * panel only after that, since it refuses while there is no picture. A touch reports to the server
 * through ConnectMgr and leaves its outcome as flags in AdMgr, which this class sets but does not
 * grant itself.
 */
#include "manager/AdOruImage.h"

#include "com/oru/ContactMgr.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/image/Bitmap.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureLoader.h"
#include "engine/runtime/Context.h"
#include "engine/storage/FileStore.h"
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"

namespace manager {

namespace {
// The square is scaled along with the panel, so at the opening scale of 0.5 it still spans 800, as
// much as the tallest picture allowed.
constexpr float kDimSide = 1600;
constexpr double kGrowTime = 0.3;
}  // namespace

AdOruImage::AdOruImage(engine::Context& context, std::shared_ptr<engine::Texture> closeTexture) : _context(context) {
    dim = make<engine::Quad>(engine::Label("dim"), kDimSide, kDimSide, 0x000000);
    dim->setPosition(-kDimSide / 2, -kDimSide / 2);
    dim->setAlpha(0.7f);
    closeBtn = make<engine::Button>(engine::Label("closeBtn"), std::move(closeTexture));
}

AdOruImage::~AdOruImage() = default;

void AdOruImage::initData(const std::string& fileName, const std::string& packageName, int type,
                          const std::string& link, int rewardCode) {
    // The file name alone decides: a call with the same name and another package, type or link
    // changes nothing.
    if (fileName == _fileName) return;
    _fileName = fileName;
    _packageName = packageName;
    _type = type;
    _link = link;
    // With the default of -1 a RUN offer gets code 2, the value onPictureTouched needs to mark the
    // ad-free reward as pending.
    _rewardCode = rewardCode == -1 ? type : rewardCode;
    load();
}

void AdOruImage::load() {
    const std::string url = net::ConnectMgr::getInstance().serverPath(PICTURE_PATH + _fileName);
    std::string cacheFile;
    // The name comes from outside and becomes part of a path, so only a plain one gets a cache
    // file. An empty cacheFile means "no caching" from here on: the file read is skipped and
    // onLoaded writes nothing.
    if (engine::FileStore::isSafeName(_fileName))
        cacheFile = (_context.platform.dataDir() / (CACHE_PREFIX + _fileName)).string();
    else
        _context.log.warn("[AdOruImage] picture \"" + _fileName + "\" is not a plain file name; not cached");
    if (!_loader) _loader = std::make_unique<engine::PictureLoader>(_context.http, _context.overlayJuggler);
    const engine::PictureLoader::Fit fit{MAX_WIDTH, MAX_HEIGHT};
    // Captures copies, because the loadFile callback below keeps this lambda and may run it when
    // the locals of load() are gone.
    auto fetch = [this, url, cacheFile, fit] {
        _loader->load(url, fit, !cacheFile.empty(),
                      [this, url, cacheFile](engine::PictureLoader::Result& r) { onLoaded(r, cacheFile, url); });
    };
    if (cacheFile.empty() || !engine::FileStore::exists(cacheFile)) {
        fetch();
        return;
    }
    _context.trace.write("file", {{"op", "read"}, {"path", cacheFile}});
    _loader->loadFile(cacheFile, fit, false, [this, url, cacheFile, fetch](engine::PictureLoader::Result& r) {
        if (r.ok()) {
            onLoaded(r, cacheFile, url);
            return;
        }
        _context.log.warn("[AdOruImage] cached picture " + cacheFile + " is unusable (" + r.error +
                          "); deleted, fetched again");
        std::error_code ec;
        // The bad file has to go before the new fetch, since onLoaded writes only where no file
        // exists. The error code keeps a failed removal from throwing.
        std::filesystem::remove(cacheFile, ec);
        _context.trace.write("file", {{"op", "delete"}, {"path", cacheFile}});
        fetch();
    });
}

void AdOruImage::onLoaded(engine::PictureLoader::Result& result, const std::string& cacheFile, const std::string& url) {
    if (!result.ok()) {
        _context.log.warn("[AdOruImage] picture " + url + " not loaded: " + result.error);
        return;
    }
    // Pictures read from the cache pass through here too; the existence check keeps them from
    // being written back.
    if (!cacheFile.empty() && !result.png.empty() && !engine::FileStore::exists(cacheFile)) {
        std::string why;
        if (engine::FileStore::write(cacheFile, result.png, &why))
            _context.trace.write("file", {{"op", "write"}, {"path", cacheFile}});
        else
            _context.log.warn("[AdOruImage] picture not cached: " + why);
    }
    const engine::Bitmap& bitmap = *result.picture;

    // A failed load has returned above, so an earlier picture stays in place until its successor
    // is ready.
    if (picture) removeChild(picture);
    _pictureTexture = engine::TextureLoader::fromBitmap(bitmap, true, "adOru " + _fileName);
    auto image = std::make_unique<engine::Image>(_pictureTexture);
    image->setLabel("picture");
    image->setPivot(image->width() / 2, image->height() / 2);
    // Directly above the dimming square, which keeps the picture below the close button added in
    // the constructor.
    picture = static_cast<engine::Image*>(addChildAt(std::move(image), getChildIndex(dim) + 1));
    // The pivot puts the picture's centre on the origin, so its right edge is at half its width. A
    // 480 × 800 picture with a button 60 wide gives (180, -400).
    closeBtn->setPosition(picture->width() / 2 - closeBtn->width(), -picture->height() / 2);
    // An open panel was listening to the picture just replaced, so the touch has to be bound to
    // the new one.
    if (visible()) listen();
}

bool AdOruImage::init() {
    if (!picture) {
        _context.log.warn("[AdOruImage] picture " + _fileName + " is not there; the offer stays shut");
        return false;
    }
    setVisible(true);
    listen();
    setScale(0.5f);
    engine::Timeline(_context.juggler, *this).tween(*this, kGrowTime).scaleTo(1).ease(engine::Ease::backOut);
    net::ConnectMgr::getInstance().connAdOru("adoru_view", _packageName, _type, _type);
    return true;
}

void AdOruImage::listen() {
    // Both init and onLoaded come here; clearing first keeps one touch from being handled twice.
    _input.clear();
    _input.onTriggered(*closeBtn, [this] { hide(); });
    if (picture)
        _input.onTouch(*picture, engine::TouchPhase::Began, [this](const engine::Touch&) { onPictureTouched(); });
}

void AdOruImage::hide() {
    setVisible(false);
    _input.clear();
}

void AdOruImage::onPictureTouched() {
    auto& ads = AdMgr::getInstance();
    auto& server = net::ConnectMgr::getInstance();
    if (_type == INSTALL) {
        server.connAdOru("install_click", _packageName, INSTALL, _rewardCode);
        _context.platform.openUrl(_link.empty() ? "market://details?id=" + engine::HttpClient::urlEncode(_packageName)
                                                : _link);
        // The panel stays open, and nothing is granted yet: the flag only records that an install
        // is to be checked for.
        ads.setAdOruChkInstallFlag(true);
        return;
    }
    hide();
    // While a reward is already pending, a further touch just closes the panel: no app is opened
    // and no run is reported.
    if (ads.readyAdFreeFlag()) return;
    if (!_link.empty()) {
        server.connAdOru("run_reward", _packageName, RUN, _rewardCode);
        if (_rewardCode == 2) ads.setReadyAdFreeFlag(true);
        _context.platform.openUrl(_link);
    } else if (com::oru::ContactMgr::getInstance().startApp(_packageName)) {
        server.connAdOru("run_reward", _packageName, RUN, _rewardCode);
        if (_rewardCode == 2) ads.setReadyAdFreeFlag(true);
    }
}

}  // namespace manager
