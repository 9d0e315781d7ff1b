#include "Main.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <utility>

#include "Assets.h"
#include "Game.h"
#include "VersionNumber.h"
#include "com/oru/ContactMgr.h"
#include "engine/anim/Timeline.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/events/Keyboard.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/RuntimeControl.h"
#include "engine/storage/Amf3Reader.h"
#include "engine/storage/Amf3Writer.h"
#include "engine/storage/FileStore.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopExit.h"
#include "ui/PopLoading.h"
#include "ui/PopMsg.h"

namespace {
// All four are seconds on the overlay's timeline. With the root reported at about 0.1, checkReady
// looks again at about 0.2 and 0.3, and starts the fade on the first look after 0.4.
constexpr double kLogoMinimum = 0.4;
constexpr double kLogoFade = 0.3;
constexpr double kGpuStartDelay = 0.1;
constexpr double kReadyPoll = 0.1;

// A texture of the logo's own rather than the cache's, so that its pixels go when the logo is removed.
// Drawn at the screen's size, it needs no mipmaps, whose making would hold up the first frame.
std::shared_ptr<engine::Texture> logoTexture(const std::string& name) {
    // The name must belong to a bitmap asset; an unknown one throws AssetError.
    auto bitmap = Assets::create(name).bitmap;
    auto source = std::make_shared<engine::TextureSource>();
    source->width = bitmap->width();
    source->height = bitmap->height();
    source->pixels = bitmap->premultiplied();
    source->debugName = name;
    return engine::Texture::fromSource(std::move(source), name);
}
}  // namespace

Main::Main(engine::Context& context) : Main(context, Options{}) {}

Main::Main(engine::Context& context, Options options) : _context(context), _options(options) {
    setLabel("main");
    onFirstAddedToStage([this] { startUp(); });
}

Main::~Main() = default;

double Main::parseVersion(const std::string& text) { return versionNumber(text); }

std::string Main::languageOf(const std::string& localeName) {
    return localeName.find("ko") != std::string::npos ? "ko" : "en";
}

std::string Main::fallbackDeviceId(double random) {
    // Fixed notation: a small number must still give digits, not "1e-05".
    char buf[400];
    // The buffer's 400 characters hold every finite double in fixed notation; the tiniest ones
    // take roughly 330.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, random, std::chars_format::fixed);
    std::string text(buf, ec == std::errc() ? end : buf);
    // Skips the leading "0.": 0.7316 leaves "7316" and the result is "none7316". A longer fraction
    // is cut after 16 digits, and exactly 0 prints as "0", too short to cut, which gives plain
    // "none".
    std::string digits = text.size() > 2 ? text.substr(2, 16) : std::string();
    return "none" + digits;
}

void Main::startUp() {
    auto& platform = _context.platform;
    // Managers live for the process; each run binds them to its engine.
    manager::SoundMgr::getInstance().bind(_context);
    manager::AdMgr::getInstance().bind(_context);
    net::ConnectMgr::getInstance().bind(_context);
    com::oru::ContactMgr::getInstance().bind(_context);
    // Comes before every use of an asset below, since the atlases, the font and the logo are all
    // read from this folder.
    Assets::configure(_context.settings.assetsDir(), &_context.log, _context.renderer);
    // The factor is fixed before the first texture is made (the overlay's pop-ups and logo use textures
    // here); the atlases then decode in the background while the logo shows.
    Assets::setContentScaleFactor(1);
    Assets::startPreloadingAtlases();
    registerFont();

    GAME_VERSION = parseVersion(VERSION_NUMBER);

    if (debug) {
        DEVICE_ID = "test111111";
        AD_ID = "test_adid";
    } else {
        // These statics outlast a Main, so values from an earlier run are dropped before the
        // identity is determined again.
        DEVICE_ID.clear();
        AD_ID.clear();
        readDeviceId();
        // The answer can arrive after this object is gone; the lifetime token has then expired and
        // the callback leaves `this` alone.
        platform.requestAdvertisingId([this, life = lifetime()](const std::string& id) {
            if (!life.expired()) setAdid(id);
        });
        manager::AdMgr::getInstance().preLoad();
    }

    LANG = languageOf(platform.localeName());

    const auto screen = platform.screenSize();
    const int W = screen.width, H = screen.height;

    _popMsg = addChild(std::make_unique<ui::PopMsg>(_context, *this));
    _popMsg->setLabel("popMsg");
    // Rounded down to whole device pixels: a width of 1081 gives x = 540, not 540.5.
    _popMsg->setPosition(std::floor(W * 0.5f), std::floor(H * 0.45f));

    _popLoading = addChild(std::make_unique<ui::PopLoading>(_context));
    _popLoading->setLabel("popLoading");
    _popLoading->setPosition(std::floor(W * 0.5f), std::floor(H * 0.5f));

    _logo = addChild(std::make_unique<engine::Image>(logoTexture("logo")));
    _logo->setLabel("logo");
    _logo->setWidth(float(W));
    _logo->setHeight(float(H));

    _logoFlag = false;
    timeline().at(kLogoMinimum, [this] { _logoFlag = true; });

    if (std::string(PLATFORM) == ANDROID) {
        // adopt gives null when a container already owns the pop-up. That instance is then bound
        // to this run and repositioned, but not added here a second time.
        auto exit = ui::PopExit::adopt();
        if (exit) {
            _popExit = addChild(std::move(exit));
        } else {
            _popExit = &ui::PopExit::getInstance();
        }
        _popExit->bind(_context);
        _popExit->setPosition(std::floor(W * 0.5f), std::floor(H * 0.5f));
        _popExit->setMain(this);
    }

    // Runs after SoundMgr was bound at the top of this method.
    manager::SoundMgr::getInstance().init();

    timeline().at(kGpuStartDelay, [this] { createGpuDisplayList(); });

    // The atlases go up one a frame behind the logo, from the second frame: the first comes at once.
    _atlasUploads.onEnterFrame(*this, [this, first = true](double) mutable {
        if (std::exchange(first, false)) return;
        if (!Assets::uploadNextAtlas()) _atlasUploads.clear();
    });
}

engine::Timeline Main::timeline() const { return engine::Timeline(_context.overlayJuggler, *this); }

void Main::registerFont() {
    if (!_context.renderer) return;
    // The game's one font is a bold face; it serves both weights.
    const std::string path = Assets::create("GodoB").path;
    _context.renderer->registerFont("GodoB", false, path);
    _context.renderer->registerFont("GodoB", true, path);
}

// Tries three sources in order: the stored file, the platform's ID, then a random fallback.
// Whatever the last two yield is written to the file, so the next start finds the same identity;
// if writing fails, this run still uses it and the next start determines it anew.
void Main::readDeviceId() {
    if (std::string(PLATFORM) != ANDROID) return;
    auto& platform = _context.platform;
    const auto file = platform.dataDir() / DEVICE_ID_FILE;
    if (auto bytes = engine::FileStore::read(file)) {
        try {
            engine::AmfValue v = engine::Amf3Reader::decode(*bytes);
            const engine::AmfValue* id = v.member("id");
            if (id && id->string() && !id->string()->empty()) {
                DEVICE_ID = *id->string();
                return;
            }
            _context.log.warn("device-ID file has no id; making a new identity");
        } catch (const std::exception& e) {
            // An unreadable file counts as missing: the identity is determined again and the file rewritten.
            _context.log.warn(std::string("device-ID file unreadable (") + e.what() + "); making a new identity");
        }
    }
    auto answer = platform.deviceId();
    // An absent, empty or "0" answer counts as no ID.
    if (answer && !answer->empty() && *answer != "0") {
        DEVICE_ID = *answer;
    } else {
        DEVICE_ID = fallbackDeviceId(_context.random.next());
    }
    // The member name must match the one looked up above, or the stored identity would not be
    // found at the next start.
    auto record = engine::AmfValue::makeObject({{"id", engine::AmfValue(DEVICE_ID)}});
    std::string error;
    if (!engine::FileStore::write(file, engine::Amf3Writer::encode(record), &error))
        _context.log.warn("device-ID file not written: " + error);
}

void Main::createGpuDisplayList() {
    SAFE_WIDTH = 0;
    if (_context.renderer) _context.renderer->setViewportOffset(SAFE_WIDTH);
    _context.platform.setKeepAwake(true);

    auto game = std::make_unique<Game>(_context);
    Game* root = game.get();
    _context.stage.addChild(std::move(game));

    _appEvents.on<engine::KeyboardEvent>(_context.app, engine::Event::KEY_DOWN,
                                         [this](engine::KeyboardEvent& e) { onKeyDown(e); });
    _appEvents.on(_context.app, engine::Event::DEACTIVATE, [this](engine::Event&) { onDeactivate(); });
    _appEvents.on(_context.app, engine::Event::ACTIVATE, [this](engine::Event&) { onActivate(); });

    // The stage reports its root once it is up: at the next frame, or later on a slow device.
    timeline().at(_options.rootCreationDelay, [this, root, life = root->lifetime()] {
        if (life.expired()) return;
        _game = root;
        onRootCreated();
    });
}

void Main::onRootCreated() {
    // Must precede Game::init, so that the screens know Main before the title screen is
    // initialized.
    _game->setMain(this);
    // An exit pop-up opened while the root was coming up holds it already.
    _game->setTouchable(_gameBlocks == 0);
    checkReady();
}

void Main::checkReady() {
    if (!_logoFlag) {
        timeline().at(kReadyPoll, [this] { checkReady(); });
        return;
    }
    // The logo washes out to white (the tween's default easing), then leaves.
    _logoFade = std::make_shared<engine::ColorMatrixFilter>();
    _logo->setFilter(_logoFade);
    auto fade = _logoFade;
    _context.overlayJuggler.tween(_logoFade, kLogoFade)
        .animate(
            "brightness", [fade] { return fade->brightness(); }, [fade](float v) { fade->setBrightness(v); }, 1.f);
    timeline().at(kLogoFade, [this] { removeLogo(); });
    if (_options.versionCheck) net::ConnectMgr::getInstance().chkVersion();
}

void Main::removeLogo() {
    if (_logo) {
        removeChild(_logo);
        _logo = nullptr;
        _logoFade.reset();
    }
    if (_game) _game->init();
}

// The pop-ups are made in startUp, so this, showLoading and hideLoading need Main to have been on
// a stage first.
void Main::showPopup(const std::string& code, const nlohmann::json& data) { _popMsg->init(code, data); }

void Main::showLoading() { _popLoading->init(); }

void Main::hideLoading() { _popLoading->destroy(); }

void Main::setVisibleGame(bool visible) {
    if (_game) _game->setVisible(visible);
}

void Main::touchableGame(bool on) {
    if (!_game) return;
    _touchable = on;
    applyGameTouch();
}

void Main::blockGame(bool block) {
    if (block) {
        ++_gameBlocks;
    } else if (_gameBlocks > 0) {
        --_gameBlocks;
    }
    applyGameTouch();
}

void Main::applyGameTouch() {
    if (!_game) return;
    const bool on = _touchable && _gameBlocks == 0;
    const bool was = _game->touchable();
    _game->setTouchable(on);
    // A finger already on a tool would go on stirring under the pop-up: its touch ends here, cancelled.
    if (was && !on) _context.stage.touchProcessor().cancelAll(_context.clock.now());
}

void Main::setAdid(const std::string& id) {
    AD_ID = id;
    // On iOS readDeviceId returns at once, so the advertising ID doubles as the device identity.
    if (std::string(PLATFORM) == IOS) DEVICE_ID = id;
}

void Main::onKeyDown(engine::KeyboardEvent& key) {
    if (key.keyCode() != engine::Keyboard::BACK) return;
    // Keeps the system's own back action and any later listeners from handling the key too.
    key.preventDefault();
    key.stopImmediatePropagation();
    manager::AdMgr::getInstance().showExit();
}

void Main::onDeactivate() {
    _context.platform.setKeepAwake(false);
    if (_game) _game->pauseGame();
    // The game is paused before its clock stops; onActivate mirrors this, restarting the clock
    // before the game continues.
    if (std::string(PLATFORM) == ANDROID) _context.runtime.setGameRunning(false);
}

void Main::onActivate() {
    if (std::string(PLATFORM) == ANDROID) _context.runtime.setGameRunning(true);
    _context.platform.setKeepAwake(true);
    if (_game) _game->continueGame();
    manager::AdMgr::getInstance().activeAdOru();
}
