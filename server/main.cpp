// pomi-server: the publisher server on loopback.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "PublisherServer.h"

namespace {

void usage(FILE* out) {
  std::fprintf(out,
               "usage: pomi-server --port N --config FILE --db FILE [--static DIR] [--host ADDR] [--threads N]\n"
               "  --port 0 picks a free port; the first line on stdout is \"listening on http://HOST:PORT\".\n");
}

}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  unsigned threads = 32;
  std::string configPath, dbPath, staticDir, host = "127.0.0.1";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pomi-server: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") {
      std::string v = next();
      char* end = nullptr;
      long p = std::strtol(v.c_str(), &end, 10);
      if (*end || p < 0 || p > 65535) {
        std::fprintf(stderr, "pomi-server: bad port %s\n", v.c_str());
        return 2;
      }
      port = static_cast<int>(p);
    } else if (arg == "--config") {
      configPath = next();
    } else if (arg == "--db") {
      dbPath = next();
    } else if (arg == "--static") {
      staticDir = next();
    } else if (arg == "--host") {
      host = next();
    } else if (arg == "--threads") {
      threads = static_cast<unsigned>(std::max(1L, std::strtol(next().c_str(), nullptr, 10)));
    } else if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "pomi-server: unknown argument %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
  }
  if (port < 0 || configPath.empty() || dbPath.empty()) {
    usage(stderr);
    return 2;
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
    server::ServerConfig config = server::ServerConfig::load(configPath);
    std::vector<std::string> warnings = config.warnings();
    server::ServerStore store(dbPath);
    bool haveStatic = !staticDir.empty() && std::filesystem::is_directory(staticDir);
    server::ServerOptions options;
    options.staticDir = haveStatic ? staticDir : "";
    options.threads = threads;
    server::PublisherServer server(std::move(config), store, options);
    int bound = server.bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "pomi-server: cannot listen on %s:%d\n", host.c_str(), port);
      return 1;
    }
    // Whoever started us reads this first line to learn the address.
    std::printf("listening on http://%s:%d\n", host.c_str(), bound);
    std::fflush(stdout);
    for (const std::string& w : warnings) std::fprintf(stderr, "pomi-server: warning: %s\n", w.c_str());
    if (!staticDir.empty() && !haveStatic)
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
