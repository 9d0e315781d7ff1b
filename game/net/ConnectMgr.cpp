/*
 * Builds the requests to the game server, posts them through one send() and turns the answers into
 * popups, loading state and ad set-up; the link methods only open an address. The version check
 * and both rank calls fill the same _record, while the ad log builds its own. Each answer goes
 * either to a success handler or to a failure handler that logs and shows a popup. bind() comes
 * first and setGame() second, since it makes the record without which the version check and rank
 * calls return at once.
 */
#include "net/ConnectMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Main.h"
#include "NumberText.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Context.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"

namespace net {

namespace {
constexpr double kAdIdRetry = 0.1;

std::string trimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

void ConnectMgr::bind(engine::Context& context) {
    _context = &context;
    _game = nullptr;
    _main = nullptr;
    // Back to JSON null, which the version check and rank calls test for until setGame() builds
    // the record again.
    _record = nullptr;
    _ios_url.clear();
    _more_url.clear();
    _requests = 0;
}

void ConnectMgr::setGame(Game* game, Main* main) {
    _game = game;
    _main = main;
    // A later call changes the pointers but keeps the record and what earlier requests put in it.
    if (_record.is_null()) _record = {{"info", {{"gid", Main::GAME_ID}}}, {"value", nlohmann::json::object()}};
}

std::string ConnectMgr::serverUrl() const {
    std::string s = _context ? _context->settings.serverUrl() : std::string();
    return trimSlash(s.empty() ? DEFAULT_SERVER : s);
}

std::string ConnectMgr::serverPath(const std::string& pathOrUrl) const {
    if (pathOrUrl.find("://") != std::string::npos) return pathOrUrl;
    // Leading slashes are dropped before one is added: "//img/a.png" and "img/a.png" give the same
    // address, and "/" alone gives the server root.
    std::size_t start = pathOrUrl.find_first_not_of('/');
    return serverUrl() + "/" + (start == std::string::npos ? std::string() : pathOrUrl.substr(start));
}

// path must start with a slash. The record is turned into text here, so later changes to the
// shared record do not reach a request already sent. One of the two handlers runs for a response,
// never both.
void ConnectMgr::send(const std::string& path, const nlohmann::json& record, Answer onAnswer, Failure onFailure) {
    const std::string url = serverUrl() + path + "?ran=" + numberText(_context->random.next());
    ++_requests;
    _context->http.post(
        url, {{"myObject", record.dump()}},
        [onAnswer = std::move(onAnswer), onFailure = std::move(onFailure)](const engine::HttpResponse& r) {
            if (!r.ok()) {
                // A response without an error text is reported by its status, such as "HTTP 404".
                onFailure(r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
                return;
            }
            std::string why;
            if (auto result = readResult(r.body, &why))
                onAnswer(*result);
            else
                onFailure(why);
        });
}

void ConnectMgr::chkVersion() {
    if (!_main || !_context || _record.is_null()) return;
    _main->showLoading();
    _main->touchableGame(false);
    // While AD_ID is empty nothing is sent: the check calls itself again every 0.1 seconds, with
    // loading shown and touch off.
    if (Main::AD_ID.empty()) {
        _context->overlayJuggler.delayedCallWithoutOwner(kAdIdRetry, [this] { chkVersion(); });
        return;
    }
    // These members stay in the shared record, so rank requests made afterwards carry pub and adid
    // too.
    _record["info"]["flag"] = "verchk";
    _record["info"]["pub"] = Main::GAME_PUB;
    _record["value"]["adid"] = Main::AD_ID;
    const char* path = std::string(Main::PLATFORM) == Main::IOS ? VERSION_PATH_IOS : VERSION_PATH;
    // Touch stays off after a failure; onVersion() turns it on when the check passes.
    auto fail = [this](const std::string& why) {
        _context->log.warn("version check failed: " + why);
        _main->hideLoading();
        _main->showPopup("conn_err2");
    };
    send(
        path, _record,
        [this, fail](const nlohmann::json& result) {
            VersionAnswer answer = readVersionAnswer(result);
            if (!answer.problem.empty()) {
                fail("malformed answer: " + answer.problem);
                return;
            }
            for (const std::string& note : answer.fallbacks) _context->log.warn("version check: " + note);
            onVersion(result, answer);
        },
        fail);
}

void ConnectMgr::onVersion(const nlohmann::json& result, const VersionAnswer& answer) {
    // Stored before the version test, so linkMarket() has the iOS address even when an update is
    // demanded.
    _ios_url = answer.iosUrl;
    _more_url = answer.moreUrl;
    if (Main::GAME_VERSION < answer.version) {
        // Passes on the server's own value rather than the number compared: "1.2.1" is compared as
        // 1.2.
        _main->showPopup("ver_err", result["version"]);
        _main->hideLoading();
        return;
    }
    manager::HouseAdMgr::getInstance().init(answer.houseAdList, answer.houseAdPath, answer.houseAdTime,
                                            answer.houseAlertProb);
    if (!Main::debug) manager::AdMgr::getInstance().init(answer.result, _main);
    _main->hideLoading();
    _main->touchableGame(true);
}

void ConnectMgr::rollRank(const std::string& nick, double score) {
    if (!_main || _record.is_null()) return;
    _main->showLoading();
    _record["info"]["flag"] = "set";
    // The nickname stands in when there is no device id.
    _record["value"]["uid"] = Main::DEVICE_ID.empty() ? nick : Main::DEVICE_ID;
    _record["value"]["nick"] = nick;
    _record["value"]["score"] = score;
    auto fail = [this](const std::string& why) {
        _context->log.warn("rank upload failed: " + why);
        _main->hideLoading();
        _main->showPopup("conn_err");
    };
    send(
        RANK_PATH, _record,
        [this, fail](const nlohmann::json& result) {
            const auto rank = readRank(result);
            if (!rank) {
                fail("malformed answer: no rank");
                return;
            }
            _main->showPopup("end_rank", *rank);
            _main->hideLoading();
        },
        fail);
}

void ConnectMgr::showRank() {
    if (!_main || _record.is_null()) return;
    _main->showLoading();
    _main->touchableGame(false);
    _record["info"]["flag"] = "list";
    // Overwrites what an upload left in the shared record; rollRank() sets both again before it
    // sends.
    _record["value"]["uid"] = 0;
    _record["value"]["score"] = 0;
    auto fail = [this](const std::string& why) {
        _context->log.warn("rank list failed: " + why);
        _main->hideLoading();
        _main->touchableGame(true);
        _main->showPopup("conn_err");
    };
    send(
        RANK_PATH, _record,
        [this, fail](const nlohmann::json& result) {
            // Tested before the lookup, because operator[] on a const JSON object needs the key to
            // exist.
            if (!result.is_object() || !result.contains("rank_info")) {
                fail("malformed answer: no rank_info");
                return;
            }
            _main->touchableGame(true);
            _main->showPopup("rank", result["rank_info"]);
            _main->hideLoading();
        },
        fail);
}

void ConnectMgr::connAdOru(const std::string& flag, const std::string& app, int rewardType, int rewardCode) {
    if (!_main || !_context) return;
    // A separate record, so the shared one keeps its flag and values. The answer is ignored, but a
    // failure still shows the connection popup.
    nlohmann::json record = {{"info",
                              {{"flag", flag},
                               {"uid", Main::DEVICE_ID},
                               {"appid", Main::APP_ID},
                               {"adid", Main::AD_ID},
                               {"gcode", Main::GAME_ID},
                               {"reward_type", rewardType},
                               {"reward_code", rewardCode},
                               {"reward_app", app}}}};
    send(
        ADORU_PATH, record, [](const nlohmann::json&) {},
        [this](const std::string& why) {
            _context->log.warn("ad log failed: " + why);
            _main->showPopup("conn_err");
        });
}

void ConnectMgr::linkMoreGames() {
    if (!_context) return;
    if (std::string(Main::PLATFORM) == Main::IOS) {
        // Both iOS addresses come from the version answer and are empty until it has arrived.
        _context->platform.openUrl(_more_url);
        return;
    }
    std::string web = _context->settings.webUrl();
    _context->platform.openUrl((web.empty() ? DEFAULT_WEB : web) + "?LANG=" + Main::LANG);
}

void ConnectMgr::linkMarket() {
    if (!_context) return;
    if (std::string(Main::PLATFORM) == Main::IOS)
        _context->platform.openUrl(_ios_url);
    else
        _context->platform.openUrl(std::string("market://details?id=") + Main::APP_ID);
}

}  // namespace net
