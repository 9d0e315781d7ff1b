#pragma once
// Starts the real pomi-server on a free loopback port for a test and stops it afterwards.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class ServerProcess {
public:
    /// `config` defaults to the shipped config; the database is a fresh file in a temp folder.
    explicit ServerProcess(std::string config = std::string(POMI_SOURCE_DIR) + "/server/config/default.json") {
        dir_ = std::filesystem::temp_directory_path() /
               ("pomi-server-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
        db_ = (dir_ / "server.sqlite").string();
        std::string bin = std::string(POMI_BIN_DIR) + "/pomi-server";
        std::string statics = std::string(POMI_BIN_DIR) + "/../server-static";
        std::string errPath = (dir_ / "stderr.log").string();
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::close(out[0]);
            ::execl(bin.c_str(), bin.c_str(), "--port", "0", "--config", config.c_str(), "--db", db_.c_str(),
                    "--static", statics.c_str(), "--threads", "8", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        firstLine_ = readLine(out[0]);
        ::close(out[0]);
        const std::string prefix = "listening on ";
        if (firstLine_.rfind(prefix, 0) == 0) base_ = firstLine_.substr(prefix.size());
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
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
    std::filesystem::path dir() const { return dir_; }
    /// Whether the process is still alive (never crashed).
    bool alive() const {
        return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0;
    }

private:
    static std::string readLine(int fd) {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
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
    std::string db_;
    pid_t pid_ = -1;
    std::string firstLine_;
    std::string base_;
};
