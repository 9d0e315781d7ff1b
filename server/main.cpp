// pomi-server: the publisher server on loopback.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "PublisherServer.h"

namespace {

namespace fs = std::filesystem;

// A slip that stops the server before it serves anything: a bad command line or a bad config.
constexpr int kBadStart = 2;
constexpr int kDefaultPort = 18087;  // where the game looks when it is given no --server

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: pomi-server [--port N] [--config FILE] [--db FILE|URI] [--static DIR] [--page DIR] [--host "
                 "ADDR] [--threads N]\n"
                 "  --port N       port to listen on (default %d, where the game looks); 0 picks a free one.\n"
                 "                 The first line on stdout is \"listening on http://HOST:PORT\".\n"
                 "  --config FILE  the version-check answer (default: the shipped default.json)\n"
                 "  --db FILE|URI  SQLite file for ranks and ad logs, created with its folder\n"
                 "                 (default $XDG_DATA_HOME/pomi-server/server.sqlite), or a PostgreSQL\n"
                 "                 postgresql://... URI (postgresql:// alone reads the PG* environment)\n"
                 "  --static DIR   pictures to serve (default: the built pictures)\n"
                 "  --page DIR     the game's web build to serve at /play/ (build-web/page)\n"
                 "  --version      print the version and exit\n",
                 kDefaultPort);
}

// The folder of this executable, so the shipped files are found from the build tree and the install tree alike.
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

// The first of `candidates` that exists; empty when none does.
fs::path firstExisting(const std::vector<fs::path>& candidates) {
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::exists(p, ec)) return p.lexically_normal();
    }
    return {};
}

// $XDG_DATA_HOME/pomi-server/server.sqlite; a relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
fs::path defaultDatabase() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path data;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        data = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        data = fs::path(home) / ".local" / "share";
    }
    return data / "pomi-server" / "server.sqlite";
}

}  // namespace

int main(int argc, char** argv) {
    int port = kDefaultPort;
    // A worker thread serves one open connection for as long as it is kept alive, idle or not; a balancer
    // holds idle ones open too, beyond the connections it counts against a server's maxconn.
    unsigned threads = 96;
    std::string configPath, dbPath, staticDir, pageDir, host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pomi-server: %s needs a value\n", arg.c_str());
                std::exit(kBadStart);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            std::string v = next();
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || p < 0 || p > 65535) {
                std::fprintf(stderr, "pomi-server: bad port %s\n", v.c_str());
                return kBadStart;
            }
            port = static_cast<int>(p);
        } else if (arg == "--config") {
            configPath = next();
        } else if (arg == "--db") {
            dbPath = next();
        } else if (arg == "--static") {
            staticDir = next();
        } else if (arg == "--page") {
            pageDir = next();
        } else if (arg == "--host") {
            host = next();
        } else if (arg == "--threads") {
            threads = static_cast<unsigned>(std::max(1L, std::strtol(next().c_str(), nullptr, 10)));
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("pomi-server %s\n", POMI_SERVER_VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "pomi-server: unknown argument %s\n", arg.c_str());
            usage(stderr);
            return kBadStart;
        }
    }

    const fs::path bin = executableDir(argv[0]);
    const fs::path shipped = bin / POMI_SERVER_BIN_TO_DATA;  // <prefix>/share/pomi-server beside <prefix>/bin
    if (configPath.empty()) {
        configPath = firstExisting({shipped / "default.json"}).string();
        if (configPath.empty()) {
            std::fprintf(stderr, "pomi-server: no --config given and the shipped %s is missing\n",
                         (shipped / "default.json").lexically_normal().c_str());
            return kBadStart;
        }
    }
    if (staticDir.empty()) staticDir = firstExisting({shipped / "static", bin / ".." / "server-static"}).string();
    if (dbPath.empty()) {
        fs::path db = defaultDatabase();
        if (db.empty()) {
            std::fprintf(stderr, "pomi-server: no --db given and neither XDG_DATA_HOME nor HOME is set\n");
            return kBadStart;
        }
        std::error_code ec;
        fs::create_directories(db.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "pomi-server: cannot create %s: %s\n", db.parent_path().c_str(), ec.message().c_str());
            return 1;
        }
        dbPath = db.string();
    }

    server::ServerConfig config;
    try {
        config = server::ServerConfig::load(configPath);
    } catch (const server::ConfigError& e) {
        std::fprintf(stderr, "pomi-server: refusing to start: %s\n", e.what());
        return kBadStart;
    }

    // SIGINT/SIGTERM are taken by a waiting thread (not a handler) so the server stops cleanly
    // and SQLite checkpoints its WAL on close. Blocked here, before any worker thread exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR2);  // our own wake-up when run() ends by itself
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        std::vector<std::string> warnings = config.warnings();
        // A PostgreSQL pool of half the worker threads, at most 16: a request spends most of its time outside
        // the store, and several instances share the database's connections.
        std::unique_ptr<server::Store> store = server::openStore(dbPath, std::clamp(threads / 2, 2u, 16u));
        bool haveStatic = !staticDir.empty() && std::filesystem::is_directory(staticDir);
        server::ServerOptions options;
        options.staticDir = haveStatic ? staticDir : "";
        options.threads = threads;
        options.pageDir = pageDir;
        server::PublisherServer server(std::move(config), *store, options);
        int bound = server.bind(host, port);
        if (bound < 0) {
            std::fprintf(stderr, "pomi-server: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        // Whoever started us reads this first line to learn the address.
        std::printf("listening on http://%s:%d\n", host.c_str(), bound);
        std::fflush(stdout);
        std::fprintf(stderr, "pomi-server: config %s, database %s, pictures %s\n", configPath.c_str(),
                     store->describe().c_str(), haveStatic ? staticDir.c_str() : "none");
        for (const std::string& w : warnings) std::fprintf(stderr, "pomi-server: warning: %s\n", w.c_str());
        if (!pageDir.empty() && !std::filesystem::is_directory(pageDir))
            std::fprintf(stderr, "pomi-server: warning: page folder %s does not exist\n", pageDir.c_str());
        if (staticDir.empty())
            std::fprintf(stderr, "pomi-server: warning: no --static given and no built pictures found; serving none\n");
        else if (!haveStatic)
            std::fprintf(stderr, "pomi-server: warning: static folder %s does not exist; serving no pictures\n",
                         staticDir.c_str());
        std::atomic<bool> asked{false};
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            if (signal != SIGUSR2) {
                asked = true;
                server.stop();
            }
        });
        bool ok = server.run();
        if (!asked) pthread_kill(stopper.native_handle(), SIGUSR2);
        stopper.join();
        if (asked) std::fprintf(stderr, "pomi-server: stopped\n");
        return ok || asked ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pomi-server: %s\n", e.what());
        return 1;
    }
}
