/*
 * Runs the ending: the decorated dish is baked, the player can draw, change the background, save
 * or share a picture, and start again. init wires the buttons and resets the view, and replay
 * undoes this and restarts the game. Strokes live on DrawTest's canvas and have a second, baked
 * form in renderTexture; drawRender switches to the baked form and drawMode back to the live one.
 * Photos pass from findThumbImg through loadPhoto to makeImgComplete, while saving and sharing
 * both go through startCapture and saveFile. Picker and alert answers arrive later, so those
 * callbacks check that the screen still exists.
 */
#include "objects/EndingScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "Assets.h"
#include "Main.h"
#include "com/oru/ContactMgr.h"
#include "com/oru/util/OruUtil.h"
#include "engine/anim/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextureAtlas.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureLoader.h"
#include "engine/runtime/Context.h"
#include "engine/storage/FileStore.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ColorObj.h"
#include "objects/DishObj.h"
#include "objects/DrawTest.h"
#include "objects/PomiObj.h"
#include "screens/InGame.h"

namespace objects {

namespace {
constexpr double kFadeTime = 0.5;
constexpr double kTalkTime = 1.5;
constexpr double kBubbleTime = 0.6;
constexpr double kUnbakeDelay = 0.1;
constexpr int kOpenSound = 2;
constexpr int kEndingMusic = 1;
constexpr float kMainRowY = 620;
constexpr float kToolRowY = 640;
constexpr float kReplayX = 1;
constexpr float kReplayDrawingX = 385;

// The rating marker: the text "1" as a 16-bit big-endian length and its UTF-8 bytes.
constexpr std::uint8_t kScoreBoardBytes[] = {0x00, 0x01, 0x31};

// "talkBox" becomes "talkBox0000" in Korean and "talkBox0001" in any other language.
std::string languageFrame(const std::string& name) { return name + (Main::LANG == "ko" ? "0000" : "0001"); }
}  // namespace

// Finds the scale at which the picture covers the target completely, with the excess cut off. 1600
// × 1200 gets 800 / 1600 = 0.5 and becomes 800 × 600, enough for 800 × 480. 2000 × 500 would be
// just 200 high at 0.4, so the height decides instead: 480 / 500 = 0.96. A square counts as
// landscape. Both sides must be above zero, as they are divisors.
EndingScreen::PhotoFit EndingScreen::fitPhoto(int w, int h) {
    if (w >= h) {
        double s = 800.0 / w;
        if (h * s < 480) s = 480.0 / h;
        return {s, 800, 480};
    }
    double s = 800.0 / h;
    if (w * s < 480) s = 480.0 / w;
    return {s, 480, 800};
}

EndingScreen::EndingScreen(engine::Context& context, screens::InGame& inGame, PomiObj& chef, engine::Image& table)
    : _context(context), _inGame(inGame), _pomi(chef), _table(table), _photoLoader(context.http) {
    onFirstAddedToStage([this] { drawScreen(); });
}

EndingScreen::~EndingScreen() = default;

engine::Timeline EndingScreen::timeline() const { return {_context.juggler, *this}; }

void EndingScreen::drawScreen() {
    using engine::Label;
    auto& commons = Assets::getCommons();
    auto picture = [&](const std::string& name) { return Assets::frame(commons, name); };

    talkBox = make<engine::Image>(Label("talkBox"), picture(languageFrame("talkBox")));
    // The bubble scales about the middle of its bottom edge, which stays at (240, 110) while it
    // grows and shrinks.
    talkBox->setPivot(std::floor(talkBox->width() / 2), talkBox->height());
    talkBox->setPosition(240, 110);
    talkBox->setTouchable(false);

    eatTxt = make<engine::Image>(Label("eatTxt"), picture(languageFrame("eatTxt")));
    eatTxt->setPosition(80, 380);
    eatTxt->setTouchable(false);

    renderTexture = std::make_unique<engine::RenderTexture>(480, 800, _context.renderer, "endingDrawing");
    // Shows the render texture itself, so baked strokes appear without a texture being set again.
    canvas = make<engine::Image>(Label("canvas"), renderTexture->texture());
    canvas->setTouchable(false);

    drawTest = make<DrawTest>(Label("drawTest"), _context);

    auto mainButton = [&](const char* field, const char* frame, float x) {
        auto* b = make<engine::Button>(
            Label(field), engine::Button::Def{.up = picture(languageFrame(frame)), .down = nullptr, .text = {}});
        b->setPosition(x, kMainRowY);
        return b;
    };
    replayBtn = mainButton("replayBtn", "replayBtn", kReplayX);
    decoBtn = mainButton("decoBtn", "decoBtn", 97);
    loadBgBtn = mainButton("loadBgBtn", "bgBtn", 193);
    mailBtn = mainButton("mailBtn", "mailBtn", 289);
    photoBtn = mainButton("photoBtn", "photoBtn", 385);

    auto toolButton = [&](const char* field, const std::string& frame, float x) {
        auto* b = make<engine::Button>(
            Label(field),
            engine::Button::Def{.up = picture(frame + "0000"), .down = picture(frame + "0001"), .text = {}});
        b->setPosition(x, kToolRowY);
        return b;
    };
    penBtn = toolButton("penBtn", "penBtn", 5);
    drawBtn = toolButton("drawBtn", "drawBtn", 80);
    stickerBtn = toolButton("stickerBtn", "stickerBtn", 155);
    eraserBtn = toolButton("eraserBtn", "eraserBtn", 230);
    eraseAllBtn = toolButton("eraseAllBtn", "eraseAllBtn", 305);

    colorObj = make<ColorObj>(Label("colorObj"), _context, *this);

    // Added last so that the white flash covers the rest of this screen, and not touchable so that
    // the buttons under it work during the fade.
    qd = make<engine::Quad>(Label("qd"), 480.f, 800.f, 0xFFFFFF);
    qd->setTouchable(false);
    qd->setAlpha(0);

    setVisible(false);
}

void EndingScreen::init(int kind, DishObj& dish) {
    setVisible(true);
    _kind = kind;
    // The pointer is used again in replay, so the dish has to outlive the ending.
    _foodObj = &dish;
    dish.rendering();
    clearBaked();

    // Without this, a second ending would add its handlers to those already there, and one press
    // would act twice.
    _input.clear();
    // One button with two roles: in drawing mode it leads back to the main row, otherwise it
    // restarts the game.
    _input.onTriggered(*replayBtn, [this] {
        if (drawingMode())
            hideDeco();
        else
            replay();
    });
    _input.onTriggered(*decoBtn, [this] { showDeco(); });
    _input.onTriggered(*loadBgBtn, [this] { findThumbImg(); });
    _input.onTriggered(*mailBtn, [this] { shareImage(); });
    _input.onTriggered(*photoBtn, [this] {
        if (!Main::debug) startCapture();
    });
    // The live canvas lies on the overlay above the game picture and would cover the palette
    // opened here. Baking the strokes moves them into this screen, below the palette.
    _input.onTriggered(*penBtn, [this] {
        drawTest->init(DrawTest::BRUSH);
        colorObj->init(ColorObj::SHAPES);
        drawRender();
    });
    _input.onTriggered(*drawBtn, [this] {
        drawTest->init(DrawTest::BRUSH);
        colorObj->init(ColorObj::COLOURS);
        drawRender();
    });
    _input.onTriggered(*stickerBtn, [this] {
        drawTest->init(DrawTest::STICKER);
        colorObj->init(ColorObj::STICKERS);
        drawRender();
    });
    // The eraser has no palette to open, so it goes straight to the live canvas, where erasing
    // takes effect.
    _input.onTriggered(*eraserBtn, [this] {
        drawTest->init(DrawTest::ERASER);
        drawMode();
    });
    _input.onTriggered(*eraseAllBtn, [this] { drawTest->clear(); });

    qd->setVisible(true);
    qd->setAlpha(1);
    timeline().tween(*qd, kFadeTime).fadeTo(0);

    auto& sound = manager::SoundMgr::getInstance();
    sound.stopAll();
    sound.playSound(kOpenSound);
    sound.playMusic(kEndingMusic);

    // Hiding the tool row is also what ends drawing mode, since drawingMode reads it from drawBtn.
    for (auto* b : {penBtn, drawBtn, stickerBtn, eraserBtn, eraseAllBtn}) b->setVisible(false);
    replayBtn->setX(kReplayX);
    setMainRowVisible(true);
    talkBox->setVisible(true);
    eatTxt->setVisible(true);
    timeline().tween(*talkBox, kBubbleTime).scaleTo(1).ease(engine::Ease::backOut);
    // The bubble grows for 0.6 s, stands until 1.5 s and has shrunk away at 2.1 s; the text
    // disappears at 1.5 s without an animation.
    timeline().at(kTalkTime, [this] { hideTalk(); });
}

void EndingScreen::hideTalk() {
    eatTxt->setVisible(false);
    timeline().tween(*talkBox, kBubbleTime).scaleTo(0).ease(engine::Ease::backIn);
}

// There is no separate flag: drawing mode is the tool row being visible. The null test covers the
// time before drawScreen has built the buttons.
bool EndingScreen::drawingMode() const { return drawBtn && drawBtn->visible(); }

void EndingScreen::setMainRowVisible(bool visible) {
    for (auto* b : {replayBtn, decoBtn, loadBgBtn, mailBtn, photoBtn}) b->setVisible(visible);
}

void EndingScreen::showDeco() {
    for (auto* b : {penBtn, drawBtn, stickerBtn, eraserBtn, eraseAllBtn}) b->setVisible(true);
    // The replay button stays visible in both modes. Here it takes x = 385, the place of the photo
    // button hidden below, because the tools fill the left of the row.
    replayBtn->setX(kReplayDrawingX);
    for (auto* b : {decoBtn, loadBgBtn, mailBtn, photoBtn}) b->setVisible(false);
    drawTest->init(DrawTest::BRUSH);
}

void EndingScreen::hideDeco() {
    for (auto* b : {penBtn, drawBtn, stickerBtn, eraserBtn, eraseAllBtn}) b->setVisible(false);
    replayBtn->setX(kReplayX);
    for (auto* b : {decoBtn, loadBgBtn, mailBtn, photoBtn}) b->setVisible(true);
    // Leaving drawing mode hides the live canvas, so the strokes are baked to remain in view.
    drawRender();
}

void EndingScreen::drawRender() {
    // After replay has hidden the screen, a late call must not bring strokes back into the cleared
    // texture.
    if (!visible()) return;
    {
        auto drawing = drawTest->getCanvas();
        engine::Image stamp(engine::TextureLoader::fromBitmap(*drawing, false, "endingStrokes"));
        renderTexture->draw(stamp);
    }  // the bitmap and its texture go here
    // Counts bakes so that a delayed clear from drawMode can tell whether a newer one has taken
    // place.
    ++_bakes;
    canvas->setVisible(true);
    drawTest->hideCanvas();
}

void EndingScreen::drawMode() {
    if (!visible()) return;
    drawTest->showCanvas();
    // A bake in the meantime (drawing mode left at once) holds the strokes the overlay no longer shows.
    timeline().at(kUnbakeDelay, [this, bakes = _bakes] {
        // If drawMode saw 3 bakes and hideDeco runs within the 0.1 s, the count is 4 and the baked
        // strokes stay. With the count still 3, the live canvas shows them and the copy can go.
        if (_bakes == bakes) clearBaked();
    });
}

void EndingScreen::clearBaked() {
    renderTexture->clear();
    // An empty baked copy would only split the batches of the pictures around it.
    canvas->setVisible(false);
}

void EndingScreen::setColor(std::uint32_t colour) { drawTest->setColor(colour); }

void EndingScreen::setBrush(int index) { drawTest->setBrush(index); }

void EndingScreen::setSticker(int index) { drawTest->setSticker(index); }

void EndingScreen::replay() {
    // Hiding comes first, which turns drawRender and drawMode into no-ops during the teardown. The
    // dish's touches, the drawing and the photo background are then removed before the game is
    // disposed of and initialized again, and the rating prompt comes last, over the new game.
    setVisible(false);
    _input.clear();
    if (_foodObj) _foodObj->removeMoveEvent();
    drawTest->destory();
    clearBaked();
    _inGame.unsetBg();
    manager::SoundMgr::getInstance().stopAll();
    _inGame.disposeTemporarily();
    _inGame.initialize();
    if (_context.random.next() < RATING_CHANCE) linkScorePop();
}

// --- Background photo -------------------------------------------------------------------------------

void EndingScreen::findThumbImg() {
    auto& platform = _context.platform;
    if (!platform.canBrowsePhotos()) return;
    // The picker answers at some later time. The lifetime token is tested before any member is
    // touched, as the screen may have been destroyed meanwhile.
    platform.pickPhoto([this, life = lifetime()](std::optional<std::string> path) {
        if (life.expired() || !path) return;  // cancelled: nothing changes
        loadPhoto(*path);
    });
}

void EndingScreen::loadPhoto(const std::string& path) {
    // Refused pictures change nothing; the reason goes to the log only.
    auto refuse = [&](const std::string& why) {
        _context.log.warn("[EndingScreen] photo " + path + " refused: " + why);
    };
    std::error_code ec;
    // The error-code overloads report a missing or unreadable file as a refusal instead of
    // throwing. The size is checked before loading, so an oversized file is never read into
    // memory; one of exactly MAX_PHOTO_BYTES passes.
    if (!std::filesystem::is_regular_file(path, ec)) return refuse("not a readable file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return refuse("not a readable file");
    if (size > MAX_PHOTO_BYTES)
        return refuse(std::to_string(size) + " bytes, more than the " + std::to_string(MAX_PHOTO_BYTES) +
                      " a photo may have");
    // The path is captured by copy, and the refusal message is written out again inside, because
    // refuse refers to locals of this call and cannot be used once it has returned.
    _photoLoader.loadFile(path, [this, path](const engine::Loader::Result& r) {
        if (!r.ok()) {
            _context.log.warn("[EndingScreen] photo " + path + " refused: " + r.error);
            return;
        }
        std::string why;
        // The decoder reads the picture's size from its header first and turns a huge one down.
        auto picture = engine::Bitmap::decode(r.bytes, &why);
        if (!picture) {
            _context.log.warn("[EndingScreen] photo " + path + " refused: " + why);
            return;
        }
        makeImgComplete(*picture);
    });
}

void EndingScreen::makeImgComplete(const engine::Bitmap& picture) {
    const PhotoFit fit = fitPhoto(picture.width(), picture.height());
    // White and opaque, so transparent parts of a photo come out white.
    engine::Bitmap target(fit.width, fit.height, false, 0xFFFFFFFF);
    const float s = float(fit.scale);
    // The matrix has no offset, so the top left corner is kept and the excess is cut at the right
    // or bottom. At scale 0.5, a 1600 × 1200 photo keeps its upper 960 rows.
    target.draw(picture, engine::Matrix{s, 0, 0, s, 0, 0}, 1.f, true);
    _inGame.setBg(engine::TextureLoader::fromBitmap(target, false, "photoBg"));
    _pomi.setVisible(false);
    _table.setVisible(false);
}

// --- Rating prompt ----------------------------------------------------------------------------------

void EndingScreen::linkScorePop() {
    if (Main::debug) return;
    // The marker is written on a yes, so a player who agreed once is not asked again while the
    // file exists.
    if (engine::FileStore::exists(_context.platform.dataDir() / SCORE_BOARD_FILE)) return;
    const bool ko = Main::LANG == "ko";
    engine::AlertSpec alert =
        ko ? engine::AlertSpec{"평가하기", "게임을 재미있게 하셨으면 좋은 평가 주시고 가세요~", "네", "아니오"}
           : engine::AlertSpec{"Rate & review", "Did you have fun games? Rate please~", "NO", "YES"};
    // The alert reports the position of the pressed button. Yes is listed first in Korean and
    // second in English, so reordering the labels means changing this too.
    const int yesButton = ko ? 0 : 1;
    _context.platform.showAlert(alert, [this, life = lifetime(), yesButton](int button) {
        if (life.expired()) return;
        if (button == yesButton) yesFunc();
        // No (or a dismissed alert): the prompt may come again after a later replay.
    });
}

void EndingScreen::yesFunc() {
    std::string why;
    if (!engine::FileStore::write(_context.platform.dataDir() / SCORE_BOARD_FILE, kScoreBoardBytes, &why))
        _context.log.warn(std::string("[EndingScreen] ") + SCORE_BOARD_FILE + " not written: " + why);
    // The market page opens either way; without the marker the prompt may come again.
    net::ConnectMgr::getInstance().linkMarket();
}

// --- Photo saving and sharing -----------------------------------------------------------------------

std::string EndingScreen::startCapture() {
    // Hidden and shown again within this frame: absent from the photo, never from the screen.
    setMainRowVisible(false);
    auto photo = com::oru::util::OruUtil::captureStage(_context.renderer, _context.stage, 0, 0, 480, 800);
    // Stays empty when the capture failed; saveFile treats empty bytes as a failed save, so both
    // failures share one message.
    std::vector<std::uint8_t> png;
    if (photo)
        png = photo->encodePNG();
    else
        _context.log.warn("[EndingScreen] no picture to save: the stage cannot be captured without a GPU");
    std::string path = saveFile(png);
    // Shows all five buttons, which matches the state before: the photo and mail buttons that lead
    // here can be pressed only while the main row is up.
    setMainRowVisible(true);
    return path;
}

std::string EndingScreen::saveFile(const std::vector<std::uint8_t>& bytes) {
    // On other platforms nothing is written and the result is empty, without a message.
    if (std::string_view(Main::PLATFORM) != Main::ANDROID) return "";
    // shareImage uses cm without a check. It can, because a path that is not empty means this line
    // has run.
    if (!cm) cm = &com::oru::ContactMgr::getInstance();
    std::string path;
    // An empty reason means that saving can go ahead.
    std::string why = bytes.empty() ? "no picture" : "";
    bool written = false;
    if (why.empty()) {
        // Never over a photo already there (two saves in one millisecond, a clock set back): the next
        // free number after the stamp.
        const std::int64_t stamp = _context.platform.currentTimeMillis();
        const std::string folder = PHOTO_FOLDER;
        // Drops the last character of the folder, its separator. The constant must end in one,
        // since the file name is appended to it directly below.
        auto dir = _context.platform.externalPath(folder.substr(0, folder.size() - 1));
        if (!dir)
            why = "no external storage for " + folder;
        else if (engine::FileStore::mkdirs(*dir, &why)) {
            bool taken = true;
            // Goes on only while the failure is a taken name; another error ends the loop at once.
            // With stamp 1000 and 1000.png present, 1001.png is tried next, and path holds the
            // name last tried.
            for (int i = 0; i < MAX_PHOTO_NAMES && taken && !written; ++i) {
                path = folder + std::to_string(stamp + i) + ".png";
                written = engine::FileStore::writeNew(*dir / (std::to_string(stamp + i) + ".png"), bytes, &why, &taken);
            }
            // Replaces the reason only when the names ran out; after another error the one from
            // writeNew is kept for the log.
            if (!written && taken)
                why =
                    "no free name from " + std::to_string(stamp) + " to " + std::to_string(stamp + MAX_PHOTO_NAMES - 1);
        }
    }
    if (!written) {
        _context.log.warn("[EndingScreen] photo not saved: " + why);
        cm->toastMsg("File save failed!");
        return "";
    }
    _context.trace.write("file", {{"op", "write"}, {"path", path}});
    cm->toastMsg("File saved! " + path);
    // Tells Android's media index about the new file, so that gallery apps can list it.
    cm->mediaScan(path);
    return path;
}

void EndingScreen::shareImage() {
    // Sharing saves first and passes on the path, so each share also leaves a photo in the folder.
    const std::string path = startCapture();
    if (path.empty()) return;  // the failure toast has been shown
    cm->shareImage(path, Main::LANG == "ko" ? "공유" : "SHARE");
}

}  // namespace objects
