#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerConfig.h"
#include "Store.h"

namespace server {

struct ServerOptions {
    std::string staticDir;                            ///< served at "/"; empty serves no files
    std::string pageDir;                              ///< the game's web build, served at /play/; empty serves none
    size_t maxBodyBytes = 64 * 1024;                  ///< larger bodies get 413
    unsigned threads = 32;                            ///< worker threads (one per open connection)
    std::function<void(const std::string&)> logLine;  ///< one line per request; stderr when empty
};

/// The publisher's HTTP endpoints: version check, ranks, ad logs and pictures.
/// Every handler runs on a worker thread; all shared state is the store (safe across threads)
/// and the config (read-only). A store that cannot be reached is answered 503.
class PublisherServer {
public:
    PublisherServer(ServerConfig config, Store& store, ServerOptions options);
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    /// Binds host:port (port 0 = any free port). Returns the bound port, or -1.
    int bind(const std::string& host, int port);
    /// Serves until stop(); returns false if the listening socket failed.
    bool run();
    void stop();

    /// Answers one request as its route would, without a socket (tests and fuzzing): `body` is a POST's
    /// body, the GET log reads `req`'s params. False when no route serves req.method and req.path.
    bool answer(const httplib::Request& req, const std::string& body, httplib::Response& res);

private:
    using Json = nlohmann::json;

    void routes();
    using Handler = void (PublisherServer::*)(const httplib::Request&, const std::string& body, httplib::Response&);
    struct Route {
        const char* method;
        const char* path;
        Handler handler;
    };
    static const Route kRoutes[5];

    void handleVersion(const httplib::Request& req, const std::string& body, httplib::Response& res);
    void handleRank(const httplib::Request& req, const std::string& body, httplib::Response& res);
    void handleAdLog(const httplib::Request& req, const std::string& body, httplib::Response& res);
    void handleHouseIconLog(const httplib::Request& req, const std::string& body, httplib::Response& res);

    /// A POST route that reads its body itself (httplib's own form parsing stops at 8 KiB).
    void post(const std::string& path, Handler handler);
    /// Runs a handler, turning a bad request or any exception into a JSON error answer.
    void guarded(const httplib::Request& req, const std::string& body, httplib::Response& res, Handler handler);
    Json readObject(const std::string& body) const;
    void log(const httplib::Request& req, const httplib::Response& res);

    ServerConfig config_;
    Store& store_;
    ServerOptions options_;
    httplib::Server http_;

    std::mutex startsMutex_;
    std::unordered_map<std::thread::id, std::chrono::steady_clock::time_point> starts_;
};

}  // namespace server
