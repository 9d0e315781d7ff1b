/*
 * Turns the server's list of promoted games into weighted rows, shows one as a touchable banner
 * and sometimes offers the first row in an alert. init() fills the rows and calls show(), which
 * draws a row and loads its picture from the device cache or the server; onImageLoaded() puts it
 * on screen, starts the timer and writes the cache copy. The timer's tick calls hide(), which
 * drops the banner but keeps the rows. _idx carries the drawn row from show() to the touch
 * handler, and bind() has to come before init().
 */
#include "manager/HouseAdMgr.h"

#include "Main.h"
#include "NumberText.h"
#include "com/oru/util/OruUtil.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/image/Bitmap.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureLoader.h"
#include "engine/runtime/Context.h"
#include "engine/storage/FileStore.h"
#include "manager/AdMgr.h"
#include "manager/AdSettings.h"
#include "net/ConnectMgr.h"

namespace manager {

namespace {

// A missing key or null gives an empty text; a value that is not a string gives its JSON form, so
// a numeric code 12 reads as "12".
std::string text(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

HouseAdMgr::HouseAdMgr() {
    setLabel("houseAd");
    setVisible(false);
}

HouseAdMgr::~HouseAdMgr() = default;

void HouseAdMgr::init(const nlohmann::json& list, const std::string& path, int time, double alertProb) {
    if (!_context) return;
    _initialised = true;
    data_list.clear();
    if (!list.is_array() && !list.is_null())
        _context->log.warn("[HouseAdMgr] housead_list is not a list; no house ads");
    double sum = 0;
    if (list.is_array()) {
        const bool ko = Main::LANG == "ko";
        for (const auto& row : list) {
            if (!row.is_object()) {
                _context->log.warn("[HouseAdMgr] housead_list row skipped, not an object: " + row.dump());
                continue;
            }
            if (text(row, "code") == Main::GAME_ID) continue;
            auto score = row.find("score");
            Row r{text(row, "code"), text(row, "url"), text(row, "img"), text(row, ko ? "title" : "title_e"),
                  AdSettings::toNumber(score == row.end() ? nullptr : &*score)};
            sum += r.score;
            data_list.push_back(std::move(r));
        }
    }
    // Scales the scores into shares of 1: scores 3 and 1 become 0.75 and 0.25. When all are 0 the
    // division gives NaN, no comparison in show() holds, and the first row is taken.
    for (auto& r : data_list) r.score /= sum;

    _time = time;
    _path = path;
    _idx = 0;
    com::oru::util::OruUtil::shuffle(data_list, _context->random);
    com::oru::util::OruUtil::shuffle(data_list, _context->random);
    // A tick still pending from an earlier banner must not hide the one loaded next;
    // onImageLoaded() starts a fresh timer.
    stopTimer();

    show();

    if (!data_list.empty() && alertProb > _context->random.next()) {
        // Copied, because the alert is answered later and another init() may have rebuilt
        // data_list by then. The lifetime token covers the case that this object is gone when the
        // button is pressed.
        const Row first = data_list[0];
        auto accept = [this, first, life = lifetime()] {
            if (life.expired()) return;
            sendLog(first.code, "alert");
            _context->platform.openUrl(first.url);
        };
        // The accepting button sits first in the Korean alert and second in the other, so accept
        // is passed as action1 or action2 to match its label.
        if (Main::LANG == "ko")
            showNativeAlert(first.title, "새로운 무료게임을 설치해 볼까요?", "네", accept, "아니오", nullptr);
        else
            showNativeAlert(first.title, "New free game ready. try it now?", "NO", nullptr, "YES", accept);
    }
}

std::string HouseAdMgr::imageUrl(const std::string& file) const {
    return net::ConnectMgr::getInstance().serverPath(_path + file);
}

void HouseAdMgr::show() {
    if (!_context || data_list.empty() || !Main::adFlag) return;
    const double r = _context->random.next();
    double sum = 0;
    int chosen = -1;
    // Walks the running total of shares until it reaches the draw: with shares 0.75 and 0.25, a
    // draw of 0.8 passes the first row and stops at the second. Rounding can leave the total just
    // under the draw; chosen then stays -1 and row 0 is used.
    for (int i = 0; i < int(data_list.size()); ++i) {
        sum += data_list[std::size_t(i)].score;
        if (sum >= r) {
            chosen = i;
            break;
        }
    }
    _idx = chosen < 0 ? 0 : chosen;
    const Row& row = data_list[std::size_t(_idx)];

    const std::string url = imageUrl(row.img);
    if (!engine::HttpClient::isWebUrl(url)) {
        _context->log.warn("[HouseAdMgr] banner picture " + url + " is not on an http or https server; no banner");
        return;
    }
    // Stays empty off Android, for a refused name or without an external path. The picture then
    // comes over the network and is not stored.
    std::string cacheFile;
    if (std::string(Main::PLATFORM) == Main::ANDROID) {
        if (!engine::FileStore::isSafeName(row.img)) {
            _context->log.warn("[HouseAdMgr] banner picture \"" + row.img + "\" is not a plain file name; not cached");
        } else if (auto real = _context->platform.externalPath(CACHE_FOLDER + row.img)) {
            cacheFile = real->string();
        }
    }
    setVisible(true);
    if (!_loader) _loader = std::make_unique<engine::PictureLoader>(_context->http, _context->overlayJuggler);
    const engine::PictureLoader::Fit fit{BANNER_WIDTH, BANNER_HEIGHT};
    // Captures its values by copy because the loadFile callback below keeps it and may run it
    // after show() has returned.
    auto fetch = [this, url, cacheFile, fit] {
        _loader->load(url, fit, !cacheFile.empty(),
                      [this, url, cacheFile](engine::PictureLoader::Result& r) { onImageLoaded(r, cacheFile, url); });
    };
    if (cacheFile.empty() || !engine::FileStore::exists(cacheFile)) {
        fetch();
        return;
    }
    const std::string deviceName = CACHE_FOLDER + row.img;
    _context->trace.write("file", {{"op", "read"}, {"path", deviceName}});
    _loader->loadFile(cacheFile, fit, false,
                      [this, url, cacheFile, deviceName, fetch](engine::PictureLoader::Result& r) {
                          if (r.ok()) {
                              onImageLoaded(r, cacheFile, url);
                              return;
                          }
                          // A broken copy would hide the banner at every start, here and in the publisher's other
                          // games.
                          _context->log.warn("[HouseAdMgr] cached banner picture " + deviceName + " is unusable (" +
                                             r.error + "); deleted, fetched again");
                          // The delete has to come before the fetch: onImageLoaded() writes a
                          // cache file only where none exists. With the error_code overload a
                          // failed delete does not throw, and the fetch still goes ahead.
                          std::error_code ec;
                          std::filesystem::remove(cacheFile, ec);
                          _context->trace.write("file", {{"op", "delete"}, {"path", deviceName}});
                          fetch();
                      });
}

void HouseAdMgr::onImageLoaded(engine::PictureLoader::Result& result, const std::string& cacheFile,
                               const std::string& url) {
    if (!result.ok()) {
        _context->log.warn("[HouseAdMgr] banner picture " + url + " not loaded: " + result.error);
        return;
    }
    if (result.picture->width() != result.sentWidth || result.picture->height() != result.sentHeight)
        _context->log.warn("[HouseAdMgr] banner picture " + url + " of " + std::to_string(result.sentWidth) + " x " +
                           std::to_string(result.sentHeight) + " shrunk to fit its " + std::to_string(BANNER_WIDTH) +
                           " x " + std::to_string(BANNER_HEIGHT) + " place");
    _bannerTexture = engine::TextureLoader::fromBitmap(*result.picture, true, "houseAdBanner");
    // A second show() may find the earlier banner still there; it then gets the new texture and
    // size instead of a second child.
    if (banner) {
        banner->setTexture(_bannerTexture);
        banner->readjustSize();
    } else {
        banner = make<engine::Image>(engine::Label("banner"), _bannerTexture);
    }
    // Drops the earlier touch handler first, or a reused banner would run onBannerTouched() twice
    // for one touch.
    _bannerInput.clear();
    _bannerInput.onTouch(*banner, engine::TouchPhase::Began, [this](const engine::Touch&) { onBannerTouched(); });
    startTimer();

    // A picture that came from the cache is not written again, since its file exists. A failed
    // write is only logged; the banner is already up.
    if (!cacheFile.empty() && !result.png.empty() && !engine::FileStore::exists(cacheFile)) {
        const std::filesystem::path file(cacheFile);
        std::string why;
        if (engine::FileStore::mkdirs(file.parent_path(), &why) && engine::FileStore::write(file, result.png, &why))
            _context->trace.write("file", {{"op", "write"}, {"path", CACHE_FOLDER + file.filename().string()}});
        else
            _context->log.warn("[HouseAdMgr] banner picture not cached: " + why);
    }
}

void HouseAdMgr::onBannerTouched() {
    if (_idx < 0 || _idx >= int(data_list.size())) return;
    const Row& row = data_list[std::size_t(_idx)];
    // An address containing "market" is logged and opened as it stands; any other page is opened
    // with the language appended and no log.
    if (row.url.find("market") != std::string::npos) {
        sendLog(row.code, "banner");
        _context->platform.openUrl(row.url);
    } else {
        _context->platform.openUrl(row.url + "?LANG=" + Main::LANG);
    }
}

void HouseAdMgr::sendLog(const std::string& code, const std::string& cType) {
    if (!_context) return;
    const std::string url = net::ConnectMgr::getInstance().serverUrl() + LOG_PATH +
                            "?gid=" + engine::HttpClient::urlEncode(code) + "&c_type=" + cType +
                            "&ran=" + numberText(_context->random.next());
    _context->http.get(url, [](const engine::HttpResponse&) {});
}

void HouseAdMgr::showNativeAlert(const std::string& title, const std::string& message, const std::string& label1,
                                 std::function<void()> action1, const std::string& label2,
                                 std::function<void()> action2) {
    if (!_context) return;
    _context->platform.showAlert({title, message, label1, label2},
                                 [action1 = std::move(action1), action2 = std::move(action2)](int button) {
                                     if (button == 0 && action1) action1();
                                     if (button == 1 && action2) action2();
                                 });
}

// Each start takes a new generation number: if a tick of generation 3 is pending and the timer
// restarts as 4, the old tick sees the mismatch and returns.
void HouseAdMgr::startTimer() {
    _timerRunning = true;
    scheduleTick(++_timerGeneration);
}

void HouseAdMgr::scheduleTick(std::uint64_t generation) {
    // Delayed calls cannot be cancelled: a tick of a stopped or restarted timer does nothing.
    _context->overlayJuggler.delayedCall(
        double(_time),
        [this, generation] {
            if (!_timerRunning || generation != _timerGeneration) return;
            hide();
            if (_timerRunning && generation == _timerGeneration) scheduleTick(generation);
        },
        lifetime());
}

void HouseAdMgr::stopTimer() {
    _timerRunning = false;
    ++_timerGeneration;
}

// The listener is cleared while the banner still exists, then the child, texture and loader are
// released. The rows and _idx stay, so a later show() can draw again and makes a new loader.
void HouseAdMgr::hide() {
    setVisible(false);
    stopTimer();
    if (banner) {
        _bannerInput.clear();
        removeChild(banner);
        banner = nullptr;
        _bannerTexture.reset();
        _loader.reset();
    }
}

}  // namespace manager
