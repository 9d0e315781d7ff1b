/*
 * Shows a full-screen promotion picture with a close button and opens the promoted app or its link
 * on a touch. initData() stores the promotion and starts a load whose answer reaches onLoaded()
 * later; init() opens the panel and may run before or after that answer. Both ways lead to
 * listen(), which binds input to the picture present at that moment. A touch on the picture
 * reports through ConnectMgr and sets flags in AdMgr.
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
#include "engine/platform/Platform.h"
#include "engine/render/TextureLoader.h"
#include "engine/runtime/Context.h"
#include "engine/storage/FileStore.h"
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"

namespace manager {

namespace {
constexpr float kDimSide = 1600;
constexpr double kGrowTime = 0.3;
}  // namespace

AdOruImage::AdOruImage(engine::Context& context, std::shared_ptr<engine::Texture> closeTexture) : _context(context) {
    dim = make<engine::Quad>(engine::Label("dim"), kDimSide, kDimSide, 0x000000);
    // The square spans -800 to 800 on both axes, so the panel's origin is its centre.
    dim->setPosition(-kDimSide / 2, -kDimSide / 2);
    dim->setAlpha(0.7f);
    closeBtn = make<engine::Button>(engine::Label("closeBtn"), std::move(closeTexture));
}

AdOruImage::~AdOruImage() = default;

void AdOruImage::initData(const std::string& fileName, const std::string& packageName, int type,
                          const std::string& link, int rewardCode) {
    // The file name alone decides: with the same name, a new package, type, link or reward code is
    // ignored.
    if (fileName == _fileName) return;
    _fileName = fileName;
    _packageName = packageName;
    _type = type;
    _link = link;
    // Type 2 with -1 gives reward code 2, the value that sets the ad-free flag in
    // onPictureTouched().
    _rewardCode = rewardCode == -1 ? type : rewardCode;
    load();
}

void AdOruImage::load() {
    std::string url = net::ConnectMgr::getInstance().serverUrl() + PICTURE_PATH + _fileName;
    std::string cacheFile;
    // The name becomes part of a local path, so only a plain file name may be cached. An empty
    // cacheFile tells onLoaded() to write nothing.
    if (engine::FileStore::isSafeName(_fileName)) {
        cacheFile = (_context.platform.dataDir() / (CACHE_PREFIX + _fileName)).string();
        if (engine::FileStore::exists(cacheFile)) url = engine::Loader::fileUrl(cacheFile);
    } else {
        _context.log.warn("[AdOruImage] picture \"" + _fileName + "\" is not a plain file name; not cached");
    }
    if (!_loader) _loader = std::make_unique<engine::Loader>(_context.http);
    // cacheFile is captured by value because _fileName may name another picture by the time the
    // answer arrives.
    _loader->load(url, [this, cacheFile](const engine::Loader::Result& result) { onLoaded(result, cacheFile); });
}

void AdOruImage::onLoaded(const engine::Loader::Result& result, const std::string& cacheFile) {
    std::string why = result.error;
    std::unique_ptr<engine::Bitmap> bitmap;
    if (result.ok()) bitmap = engine::Bitmap::decode(result.bytes, &why);
    if (!bitmap) {
        _context.log.warn("[AdOruImage] picture " + result.url + " not loaded: " + why);
        return;
    }
    // A picture that came from the cache is not written back. What gets stored is the decoded
    // bitmap encoded as PNG, not the received bytes.
    if (!cacheFile.empty() && !engine::FileStore::exists(cacheFile)) {
        if (engine::FileStore::write(cacheFile, bitmap->encodePNG(), &why))
            _context.trace.write("file", {{"op", "write"}, {"path", cacheFile}});
        else
            _context.log.warn("[AdOruImage] picture not cached: " + why);
    }

    // The old picture goes only after the new one has decoded, so a failed load leaves it in
    // place.
    if (picture) removeChild(picture);
    _pictureTexture = engine::TextureLoader::fromBitmap(*bitmap, true, "adOru " + _fileName);
    auto image = std::make_unique<engine::Image>(_pictureTexture);
    image->setLabel("picture");
    image->setPivot(image->width() / 2, image->height() / 2);
    // Index dim + 1 puts the picture directly above the dimming square, below the close button.
    picture = static_cast<engine::Image*>(addChildAt(std::move(image), getChildIndex(dim) + 1));
    // A 600 x 800 picture and a 60 wide button give x = 300 - 60 = 240 and y = -400.
    closeBtn->setPosition(picture->width() / 2 - closeBtn->width(), -picture->height() / 2);
    // A picture arriving while the panel is open needs its touch handler now; for a hidden panel
    // init() adds it.
    if (visible()) listen();
}

void AdOruImage::init() {
    setVisible(true);
    listen();
    setScale(0.5f);
    engine::Timeline(_context.juggler, *this).tween(*this, kGrowTime).scaleTo(1).ease(engine::Ease::backOut);
    net::ConnectMgr::getInstance().connAdOru("adoru_view", _packageName, _type, _type);
}

void AdOruImage::listen() {
    // Clearing first keeps repeated calls from stacking handlers.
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
    // The install case returns before hide(), so the panel stays open behind the store page or
    // link.
    if (_type == INSTALL) {
        server.connAdOru("install_click", _packageName, INSTALL, _rewardCode);
        _context.platform.openUrl(_link.empty() ? "market://details?id=" + _packageName : _link);
        ads.setAdOruChkInstallFlag(true);
        return;
    }
    hide();
    // With the flag already set, the touch just closes the panel: nothing is reported or opened.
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
