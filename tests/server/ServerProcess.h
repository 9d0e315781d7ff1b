#pragma once
// Starts the real pomi-server on a free loopback port for a test and stops it afterwards.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDatabase.h"

class ServerProcess {
public:
    /// The command line as given (no defaults added) and environment changes (a value, or none to unset).
    struct Launch {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::optional<std::string>>> env;
    };

    /// `config` defaults to the shipped config; the database is a fresh one (see TestDatabase).
    explicit ServerProcess(std::string config = std::string(POMI_SOURCE_DIR) + "/server/config/default.json") {
        makeDir();
        database_.emplace(dir_);
        db_ = database_->db();
        start(standard(config, db_));
    }
    explicit ServerProcess(const Launch& launch) {
        makeDir();
        start(launch);
    }
    /// The usual command line on database `db`.
    static Launch standard(const std::string& config, const std::string& db) {
        return {{"--port", "0", "--config", config, "--db", db, "--static",
                 std::string(POMI_BIN_DIR) + "/../server-static", "--threads", "8"},
                {}};
    }
    ~ServerProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        database_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& firstLine() const { return firstLine_; }
    /// "http://127.0.0.1:PORT", empty when the server did not start.
    const std::string& base() const { return base_; }
    const std::string& db() const { return db_; }
    std::string url(const std::string& path) const { return base_ + path; }
    /// A fresh folder for this server, removed afterwards.
    std::filesystem::path dir() const { return dir_; }
    /// Whether the process is still alive (never crashed).
    bool alive() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
        status_ = status;
        return false;
    }
    /// The exit status once the process has ended by itself (waits up to 5 s); -1 when it did not.
    int exitStatus() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (alive() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }
    /// What the server wrote to stderr so far.
    std::string diagnostics() const {
        std::string text;
        if (FILE* f = std::fopen((dir_ / "stderr.log").c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }

private:
    void makeDir() {
        dir_ = std::filesystem::temp_directory_path() /
               ("pomi-server-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
    }

    void start(const Launch& launch) {
        std::string bin = POMI_BIN_DIR "/pomi-server";
        std::string errPath = (dir_ / "stderr.log").string();
        std::vector<char*> argv = {bin.data()};
        std::vector<std::string> args = launch.args;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return;
        const pid_t parent = ::getpid();
        // The signal comes when the forking thread ends, so only a server started on the main thread
        // (all but a few) can have it: a test killed on its timeout then takes that server along.
        const bool fromMainThread = ::gettid() == parent;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (fromMainThread) {
                ::prctl(PR_SET_PDEATHSIG, SIGTERM);
                if (::getppid() != parent) ::_exit(127);
            }
            ::dup2(out[1], 1);
            int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::close(out[0]);
            for (const auto& [name, value] : launch.env) {
                if (value)
                    ::setenv(name.c_str(), value->c_str(), 1);
                else
                    ::unsetenv(name.c_str());
            }
            ::execv(bin.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        firstLine_ = readLine(out[0]);
        ::close(out[0]);
        const std::string prefix = "listening on ";
        if (firstLine_.rfind(prefix, 0) == 0) base_ = firstLine_.substr(prefix.size());
    }

    static std::string readLine(int fd) {
        std::string line;
        // Generous: a loaded machine under the sanitizers may take seconds to start the server.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (::read(fd, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    std::filesystem::path dir_;
    std::optional<TestDatabase> database_;
    std::string db_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string firstLine_;
    std::string base_;
};
