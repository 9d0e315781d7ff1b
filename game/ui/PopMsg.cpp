/*
 * Shows one message box for a number of cases, told apart by a text code. init() stores the code,
 * picks text, buttons and sound for it, and turns game touches off; onOk() and onCancel() later
 * branch on that stored code. Most answers end in close(), which turns touches on again, while an
 * ID that is refused leads from "start_rank" to "non_eng" and back without closing. The ID is kept
 * in a local store, which init() reads to fill the field and onOk() writes. The box must have been
 * on the stage before init(), since drawScreen() makes the parts it uses.
 */
#include "ui/PopMsg.h"

#include <cctype>
#include <cmath>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "engine/storage/LocalStore.h"
#include "engine/text/TextInput.h"
#include "engine/text/TextInputFocus.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopExit.h"

namespace ui {

namespace {
constexpr double kGrowTime = 0.2;

// Turns a rank or score of unknown JSON type into text. A double with a whole value loses its
// decimals, so 12.0 becomes "12", while 12.5 is printed as it is. Null and other types give an
// empty string.
std::string rankText(const nlohmann::json& data) {
    if (data.is_number_integer()) return data.dump();  // exact for unsigned values past long long too
    if (data.is_number()) {
        double v = data.get<double>();
        // The shared list may hold any score; a double past long long's range must not be cast to it.
        if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string((long long)v);
        return data.dump();
    }
    if (data.is_string()) return data.get<std::string>();
    return "";
}

// Builds one line per row, each starting with a line break so that it can follow a heading, such
// as "1. abc  250". It stops after five rows, or at the first row that is not an object, even if
// good rows follow. A missing nick shows as "?", a missing rank or score as nothing.
std::string rankRows(const nlohmann::json& rows) {
    std::string out;
    if (!rows.is_array()) return out;
    int shown = 0;
    for (const auto& row : rows) {
        if (!row.is_object() || shown == 5) break;
        std::string nick = row.contains("nick") && row["nick"].is_string() ? row["nick"].get<std::string>() : "?";
        out += "\n" + rankText(row.value("rank", nlohmann::json())) + ". " + nick + "  " +
               rankText(row.value("score", nlohmann::json()));
        ++shown;
    }
    return out;
}

bool isPlainId(const std::string& id) {
    if (id.empty()) return false;
    // Read as unsigned char because isalnum() is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    for (unsigned char c : id)
        if (!std::isalnum(c)) return false;
    return true;
}

int openSound(const std::string& code) {
    if (code == "start_rank") return manager::SoundMgr::C_POP_OPEN;
    if (code == "end_rank" || code == "rank") return manager::SoundMgr::C_RANK;
    return manager::SoundMgr::C_WARN;
}
}  // namespace

// Any language other than "ko" gets English. Only "end_rank" and "rank" use the data. An unknown
// code gives an empty string, which init() takes as a sign to leave text, layout and sound alone.
std::string PopMsg::messageFor(const std::string& code, const std::string& lang, const nlohmann::json& data) {
    const bool ko = lang == "ko";
    if (code == "start_rank")
        return ko ? "랭킹을 등록하시려면 아이디를\n입력해주세요." : "Please enter your ID Ranking\n registration.";
    if (code == "end_rank")
        return ko ? "랭킹이 등록되었습니다.\n현재 순위는 " + rankText(data) + " 위 입니다."
                  : "Ranking registration success!\nYour ranking [ " + rankText(data) + " ]";
    if (code == "rank") return (ko ? "랭킹 순위" : "Ranking") + rankRows(data);
    if (code == "non_eng") return ko ? "영어나 숫자만 입력해주세요." : "Please enter only alphabet or numbers.";
    // Both codes show the same words; they differ in onOk(), where the first closes the box and
    // the second quits the application.
    if (code == "conn_err" || code == "conn_err2")
        return ko ? "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요." : "Network connection error.";
    if (code == "ver_err")
        return ko ? "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요."
                  : "New version released.\n Press the OK button to update.";
    return "";
}

PopMsg::PopMsg(engine::Context& context, Main& main) : _context(context), _main(main) {
    // The layout is drawn for a width of 480, so a 720-wide screen gives 1.5. The width is read
    // once, here.
    _dScale = float(context.platform.screenSize().width) / 480.f;
    onFirstAddedToStage([this] { drawScreen(); });
}

void PopMsg::drawScreen() {
    dim = make<engine::Quad>(2000.f, 3000.f, 0x333333);
    dim->setLabel("dim");
    dim->setPosition(-1000, -1500);
    dim->setAlpha(0.2f);

    bg = make<engine::Image>(Assets::getTexture("PopBg"));
    bg->setLabel("bg");
    // The box's origin is its centre, so the background is shifted by half its size. Rounding down
    // keeps it on whole units: a width of 401 gives x = -201.
    bg->setPosition(std::floor(-bg->width() * 0.5f), std::floor(-bg->height() * 0.5f));

    msgTxt = make<engine::TextField>(engine::Label("msgTxt"), engine::TextField::Def{.width = 400,
                                                                                     .height = 150,
                                                                                     .font = "GodoB",
                                                                                     .size = 20,
                                                                                     .color = 0xFFFFFF,
                                                                                     .bold = true,
                                                                                     .vAlign = engine::VAlign::Top});
    msgTxt->setPosition(-200, -100);
    msgTxt->setTouchable(false);

    inputTxt = make<engine::TextInput>(380.f, 30.f, "GodoB", 20.f, 0x000000, true);
    inputTxt->setLabel("inputTxt");
    inputTxt->setPosition(-190, 0);
    inputTxt->setMaxChars(ID_MAX_CHARS);
    _context.textInput.attach(*inputTxt);

    okBtn = make<engine::Button>(engine::Label("okBtn"), engine::Button::Def{.up = Assets::getTexture("OkBtn0"),
                                                                             .down = Assets::getTexture("OkBtn1")});
    cancelBtn = make<engine::Button>(
        engine::Label("cancelBtn"),
        engine::Button::Def{.up = Assets::getTexture("CancelBtn0"), .down = Assets::getTexture("CancelBtn1")});

    setVisible(false);
}

// Two buttons stand at x = -180 and 0. A single OK button moves to -90, halfway between those
// places.
void PopMsg::setLayout(bool twoButtons) {
    if (twoButtons) {
        okBtn->setPosition(-180, 90);
        cancelBtn->setPosition(0, 90);
        cancelBtn->setVisible(true);
    } else {
        okBtn->setPosition(-90, 90);
        cancelBtn->setVisible(false);
    }
}

void PopMsg::init(const std::string& code, const nlohmann::json& data) {
    // The height is at full scale from the start and only the width grows, with backOut running
    // slightly past the target before settling. At a scale of 1.5, x goes from 0.5 to 1.5.
    setScaleX(0.5f);
    setScaleY(_dScale);
    _context.overlayJuggler.tween(*this, kGrowTime).to(engine::TweenProp::ScaleX, _dScale).ease(engine::Ease::backOut);

    _code = code;
    // init() may run while the box is already open, so the parts of the previous code are hidden
    // and the field loses focus before the new ones are set up.
    msgTxt->setVisible(false);
    inputTxt->setVisible(false);
    _context.textInput.blur();

    const std::string text = messageFor(code, Main::LANG, data);
    if (!text.empty()) {
        msgTxt->setText(text);
        msgTxt->setColor(0xFFFFFF);
        setLayout(code == "start_rank");
        manager::SoundMgr::getInstance().playCSound(openSound(code));
    }
    if (code == "start_rank") {
        auto store = engine::LocalStore::open(_context.platform.dataDir(), STORE_NAME, &_context.log);
        std::string last;
        const auto& d = store.data();
        // Each level is checked because the store may be empty or hold another shape. Only
        // something like {"value": ["abc"]} fills the field; anything else leaves it blank.
        if (d.is_object() && d.contains("value") && d["value"].is_array() && !d["value"].empty() &&
            d["value"][0].is_string())
            last = d["value"][0].get<std::string>();
        inputTxt->setText(last);
        inputTxt->setVisible(true);
    }
    // The message appears once the growth time is over, so it is not seen stretched. The callback
    // uses this object, which is why lifetime() is passed along.
    _context.overlayJuggler.delayedCall(
        kGrowTime, [this] { msgTxt->setVisible(true); }, lifetime());

    listen();
    _main.touchableGame(false);
    setVisible(true);
    _context.trace.write("popup", {{"code", code}});
}

void PopMsg::listen() {
    // When onOk() calls init(), the handlers are still registered. Keeping them avoids double
    // calls, and they need no renewal because they read the code at the moment of the press.
    if (!_buttons.empty()) return;
    _buttons.onTriggered(*okBtn, [this] { onOk(); });
    _buttons.onTriggered(*cancelBtn, [this] { onCancel(); });
}

void PopMsg::stopListening() { _buttons.clear(); }

void PopMsg::onOk() {
    if (_code == "non_eng") {
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        // Goes back to the entry form. init() fills the field from the store again, so the refused
        // text is replaced by the last saved ID.
        init("start_rank");
    } else if (_code == "conn_err") {
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        close();
    } else if (_code == "conn_err2") {
        // Ends the application, so the box is not closed first.
        PopExit::getInstance().exitFunc();
    } else if (_code == "ver_err") {
        // Leaves the box open and game touches off, so the update message is still there when the
        // player returns.
        net::ConnectMgr::getInstance().linkMarket();
    } else if (_code == "end_rank" || _code == "rank") {
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        close();
    } else if (_code == "start_rank") {
        const std::string id = inputTxt->text();
        // A refused ID is not stored. The same box changes to the "non_eng" message, and the early
        // return keeps it from being closed.
        if (!isPlainId(id)) {
            init("non_eng");
            return;
        }
        auto store = engine::LocalStore::open(_context.platform.dataDir(), STORE_NAME, &_context.log);
        // Written as a list with one entry, the form init() expects when it reads the ID back.
        // Other keys in the store stay as they are.
        store.data()["value"] = nlohmann::json::array({id});
        store.flush();
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        close();
    }
}

void PopMsg::onCancel() {
    // Cancel answers only the ID form, the one code that shows the button. The typed text is
    // dropped and the stored ID stays.
    if (_code == "start_rank") {
        manager::SoundMgr::getInstance().playCSound(manager::SoundMgr::C_CLICK);
        close();
    }
}

// Undoes what init() set up: handlers, input focus, the touch lock and visibility. The code is
// left as it was, and the next init() overwrites it.
void PopMsg::close() {
    stopListening();
    _context.textInput.blur();
    _main.touchableGame(true);
    setVisible(false);
}

}  // namespace ui
