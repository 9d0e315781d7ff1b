#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton.h"

namespace engine {
struct Context;
}
class Game;
class Main;

namespace net {

/// The game's client of the publisher server: the version check at start-up (whose answer also sets up
/// the ads and house ads), ad logs, ranks, and the market and more-games links.
///
/// Every request goes as a POST to <server><path>?ran=<fresh random>, with one form field `myObject` holding
/// the JSON of the request record. An answer that is not a JSON object with a `result`, an HTTP error status,
/// a refused connection or a request that outlives the HTTP timeout all count as a failure.
class ConnectMgr : public Singleton<ConnectMgr> {
public:
    static constexpr const char* VERSION_PATH = "/minigame/game_action6.php";
    static constexpr const char* VERSION_PATH_IOS = "/minigame/game_action_ios1.php";
    static constexpr const char* RANK_PATH = "/minigame/rankV2.php";
    static constexpr const char* ADORU_PATH = "/minigame/adoru_action.php";
    /// Used when the run names no server or mobile page.
    static constexpr const char* DEFAULT_SERVER = "http://127.0.0.1:18087";
    static constexpr const char* DEFAULT_WEB = "https://m.orugames.example/";

    /// Reaches the engine and forgets everything of an earlier run.
    void bind(engine::Context& context);
    /// Makes the shared request record at the first call.
    void setGame(Game* game, Main* main);
    void chkVersion();
    void connAdOru(const std::string& flag, const std::string& app, int rewardType, int rewardCode);
    void rollRank(const std::string& nick, double score);
    void showRank();
    void linkMoreGames();
    void linkMarket();
    std::string getIosUrl() const { return _ios_url; }

    /// The server's base address (scheme and host, no trailing slash).
    std::string serverUrl() const;
    /// A path the server names, on the server: joined to serverUrl() with one "/". A text with a scheme
    /// ("https://…") is a URL of its own and stays as it is (the HTTP client fetches http and https only).
    std::string serverPath(const std::string& pathOrUrl) const;
    /// The shared request record (members are set, never removed).
    const nlohmann::json& record() const { return _record; }
    /// Requests sent so far.
    int requestCount() const { return _requests; }

    /// Answers nested deeper than this are refused, as the server refuses such requests.
    static constexpr std::size_t kMaxAnswerDepth = 64;
    /// The `result` of an answer's body; nullopt and the reason in `why` for a body that is not a JSON
    /// object with a result, or one nested too deeply.
    static std::optional<nlohmann::json> readResult(const std::string& body, std::string* why = nullptr);
    /// The rank of a rank-upload result (rank_info.rank as a number or numeric text, whole), or nullopt.
    static std::optional<double> readRank(const nlohmann::json& result);

    /// What the game takes from a version-check result.
    struct VersionAnswer {
        /// Why the result cannot be used at all (it is not an object); empty when it can.
        std::string problem;
        /// The members that could not be read and took their fallback, for the log.
        std::vector<std::string> fallbacks;
        /// Read as the game's own version is, so "1.2.1" is 1.2; 0 (no update) when it cannot be read.
        double version = 0;
        std::string iosUrl, moreUrl, houseAdPath;
        nlohmann::json houseAdList = nlohmann::json::array();
        int houseAdTime = 0;
        double houseAlertProb = 0;
        /// The result with each list member read as a list (LIST_MEMBERS), for the ad manager.
        nlohmann::json result;
    };
    /// The members read as lists. An object whose keys are all non-negative integers (what a PHP backend
    /// sends for a filtered list) reads as its values in key order; anything else but a list or null
    /// reads as an empty list.
    static constexpr const char* LIST_MEMBERS[] = {"housead_list", "admob_exit_house", "install_applist",
                                                   "install_rewardlist"};
    /// Values that cannot be read fall back (texts to "", numbers to 0, lists to empty) instead of failing
    /// the check: a slip in the server's config must not lock every player out. Numbers are read by the ad
    /// manager's one conversion (manager::AdSettings::toNumber).
    static VersionAnswer readVersionAnswer(const nlohmann::json& result);

private:
    using Answer = std::function<void(const nlohmann::json& result)>;
    using Failure = std::function<void(const std::string& why)>;
    void send(const std::string& path, const nlohmann::json& record, Answer onAnswer, Failure onFailure);
    void onVersion(const nlohmann::json& result, const VersionAnswer& answer);

    engine::Context* _context = nullptr;
    Game* _game = nullptr;
    Main* _main = nullptr;
    nlohmann::json _record;
    std::string _ios_url, _more_url;
    int _requests = 0;
};

}  // namespace net
