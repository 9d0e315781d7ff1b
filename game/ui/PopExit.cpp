/*
 * Asks whether to quit, and shows a medium ad and a row of promoted icons while it does. bind()
 * must come first, because loadIcon() and init() return without effect when there is no context.
 * loadIcon() turns the server's rows into slots and starts their downloads, which may finish
 * before or after the pop-up opens. init() works as a toggle: it lays out the parts for the
 * screen's orientation and blocks the game, and a second call goes through close(), which undoes
 * that. Either outcome of the dialog is handled by the two tap handlers set in init().
 */
#include "ui/PopExit.h"

#include "Assets.h"
#include "Main.h"
#include "com/oru/util/OruUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/image/Bitmap.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PictureLoader.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureLoader.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/RuntimeControl.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"

namespace ui {

namespace {
constexpr float kIconScale = 0.9f;
// Distance between the left edges of neighbouring icons. A full 100-unit cell drawn at 0.9 takes
// 90, which leaves a gap of 16.
constexpr float kIconStep = 106;

// A missing key and a value that is not a string both give an empty string, so an odd server row
// cannot make the JSON access throw.
std::string text(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

// The pivot is computed from the current size, so this has to be called again whenever a new
// texture changes that size.
void centre(engine::Image& image) { image.setPivot(image.width() * 0.5f, image.height() * 0.5f); }
}  // namespace

PopExit::PopExit() {
    setLabel("popExit");
    setVisible(false);
    onFirstAddedToStage([this] { drawScreen(); });
}

PopExit::~PopExit() = default;

void PopExit::drawScreen() {
    // The stage callback, loadIcon() and init() all come here, and whichever is first builds the
    // parts. Without the guard the children and slots would be made twice.
    if (_built) return;
    _built = true;
    auto& art = Assets::getClassic();

    dim = make<engine::Quad>(engine::Label("dim"), 3000.f, 2000.f, 0x000000);
    dim->setPosition(-1500, -1000);
    dim->setAlpha(0.7f);

    exitBg = make<engine::Image>(engine::Label("exitBg"), Assets::frame(art, "exitBg0005"));
    exitBg->setTouchable(false);
    centre(*exitBg);
    exitOk = make<engine::Image>(engine::Label("exitOk"), Assets::frame(art, "exitOk0001"));
    centre(*exitOk);
    exitCancel = make<engine::Image>(engine::Label("exitCancel"), Assets::frame(art, "exitCancel0001"));
    centre(*exitCancel);

    for (int i = 0; i < MAX_ICONS; ++i) {
        auto slot = std::make_unique<IconSlot>();
        slot->loader = make<engine::Sprite>(engine::Label("icons", i));
        slot->loader->setScale(kIconScale);
        slot->loader->setVisible(false);
        _icons.push_back(std::move(slot));
    }
}

void PopExit::loadIcon(const nlohmann::json& list) {
    // A null list leaves the present icons as they are, and so does a value that is not a list,
    // apart from the warning.
    if (list.is_null()) return;
    if (!_context) return;
    drawScreen();
    if (!list.is_array()) {
        _context->log.warn("[PopExit] admob_exit_house is not a list; no icons");
        return;
    }
    // These pointers refer into the caller's list and serve only during this call; what a slot
    // needs later is copied into its own strings.
    std::vector<const nlohmann::json*> rows;
    for (const auto& row : list) {
        if (!row.is_object() || text(row, "thumbnail").empty())
            _context->log.warn("[PopExit] admob_exit_house row without a thumbnail gets no icon: " + row.dump());
        else if (!engine::HttpClient::isWebUrl(net::ConnectMgr::getInstance().serverPath(text(row, "thumbnail"))))
            _context->log.warn("[PopExit] icon " + text(row, "thumbnail") +
                               " is not on an http or https server; no icon");
        else
            rows.push_back(&row);
    }
    // The old tap handlers hold raw slot pointers, so they go before the loop below destroys any
    // slot.
    _iconInput.clear();
    std::vector<std::unique_ptr<IconSlot>> kept;
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        auto& slot = _icons[i];
        // Slots beyond the accepted rows are dropped together with their sprites: with 3 rows,
        // slots 3 to 7 go. Rows beyond the number of slots are not read.
        if (i >= rows.size()) {
            removeChild(slot->loader);
            continue;
        }
        const auto& r = *rows[i];
        slot->path = text(r, "thumbnail");
        slot->code = text(r, "code");
        slot->link = text(r, "url");
        slot->retry = 0;
        slot->loader->removeChildren();
        // Points to the slot itself, not to its place in the vector. Moving the unique_ptr into
        // the kept list, or shuffling later, leaves this address valid.
        IconSlot* s = slot.get();
        _iconInput.onTap(*slot->loader, [this, s] {
            manager::HouseAdMgr::getInstance().sendLog(s->code, "icon");
            _context->platform.openUrl(s->link);
        });
        loadSlot(*slot);
        kept.push_back(std::move(slot));
    }
    _icons = std::move(kept);
}

void PopExit::loadSlot(IconSlot& slot) {
    const std::string url = net::ConnectMgr::getInstance().serverPath(slot.path);
    // The loader is created on first use and kept in the slot, so retries and later lists reuse
    // it.
    if (!slot.request) slot.request = std::make_unique<engine::PictureLoader>(_context->http, _context->overlayJuggler);
    IconSlot* s = &slot;
    slot.request->load(url, {ICON_CELL, ICON_CELL}, false, [this, s, url](engine::PictureLoader::Result& result) {
        if (!result.ok()) {
            // The counter belongs to the slot and loadIcon() resets it. With MAX_RETRIES at 5, a
            // picture is requested at most 6 times before the warning is logged.
            if (s->retry < MAX_RETRIES) {
                ++s->retry;
                loadSlot(*s);
            } else {
                _context->log.warn("[PopExit] icon " + url + " not loaded: " + result.error);
            }
            return;
        }
        s->loader->removeChildren();
        s->loader->make<engine::Image>(engine::Label("picture"),
                                       engine::TextureLoader::fromBitmap(*result.picture, true, "exitIcon " + s->code));
    });
}

void PopExit::init() {
    if (!_context) return;
    drawScreen();
    if (_open) {
        close();
        return;
    }
    const auto screen = _context->platform.screenSize();
    auto& art = Assets::getClassic();
    auto& ads = manager::AdMgr::getInstance();
    const bool portrait = screen.width < screen.height;
    // The order changes at each opening, so a different choice from up to eight icons can land in
    // the four visible places. Positions are assigned afterwards, from the new order.
    com::oru::util::OruUtil::shuffle(_icons, _context->random);
    if (portrait) {
        exitBg->setTexture(Assets::frame(art, "exitBg0005"));
        exitOk->setPosition(-150, 280);
        exitCancel->setPosition(150, 280);
        // The scale comes from the shorter side: a 1080-wide portrait screen gives 2.25, and a
        // 720-high landscape one gives 1.5. A square screen takes the landscape branch.
        _dScale = float(screen.width) / 480.f;
        ads.showMediumAd(true, manager::AdMgr::MIDDLE_CENTER, 0);
    } else {
        exitBg->setTexture(Assets::frame(art, "exitBg0006"));
        exitOk->setPosition(-320, 0);
        exitCancel->setPosition(320, 0);
        _dScale = float(screen.height) / 480.f;
        ads.showMediumAd(true, manager::AdMgr::TOP_CENTER, 5);
    }
    // The two backgrounds may differ in size, so the image first takes the new texture's size and
    // only then gets a new pivot.
    exitBg->readjustSize();
    centre(*exitBg);
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        engine::Sprite& icon = *_icons[i]->loader;
        // Every slot gets a position, but only the first four are shown. In portrait their x
        // values are -204, -98, 8 and 114.
        icon.setVisible(i < SHOWN_ICONS);
        if (portrait)
            icon.setPosition(-204 + kIconStep * float(i), -313);
        else
            icon.setPosition(-203 + kIconStep * float(i), 143);
    }
    setScale(_dScale);
    const char* frame = Main::LANG == "ko" ? "0001" : "0002";
    exitOk->setTexture(Assets::frame(art, std::string("exitOk") + frame));
    exitCancel->setTexture(Assets::frame(art, std::string("exitCancel") + frame));

    _open = true;
    if (_main) _main->blockGame(true);
    // Handlers are added at each opening and cleared in close(), so reopening does not stack them.
    _buttons.onTap(*exitOk, [this] { exitFunc(); });
    _buttons.onTap(*exitCancel, [this] {
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        close();
    });
    setVisible(true);
    manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_WARN);
    _context->trace.write("popup", {{"code", "exit"}});
}

void PopExit::close() {
    _buttons.clear();
    manager::AdMgr::getInstance().showMediumAd(false);
    _open = false;
    if (_main) _main->blockGame(false);
    setVisible(false);
}

// Needs only the context, not an open pop-up; PopMsg calls it directly for one of its connection
// errors.
void PopExit::exitFunc() {
    if (!_context) return;
    _context->platform.requestExit();
    _context->runtime.quit();
}

}  // namespace ui
