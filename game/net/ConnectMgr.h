#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
struct Context;
}
class Game;
class Main;

namespace net {

/// The game's client of the publisher server: the version check at start-up, ad logs, ranks and links.
class ConnectMgr {
public:
    static ConnectMgr& getInstance();
    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    ConnectMgr();
    ConnectMgr(const ConnectMgr&) = delete;
    ConnectMgr& operator=(const ConnectMgr&) = delete;

    void bind(engine::Context& context);
    void setGame(Game* game, Main* main);
    void chkVersion();
    void connAdOru(const std::string& flag, const std::string& app, int rewardType, int rewardCode);
    void rollRank(const std::string& nick, double score);
    void showRank();
    void linkMoreGames();
    void linkMarket();
    std::string getIosUrl() const { return _ios_url; }

private:
    engine::Context* _context = nullptr;
    Game* _game = nullptr;
    Main* _main = nullptr;
    std::string _ios_url, _more_url;
};

}  // namespace net
