/*
 * The constructor binds a listening socket to a free loopback port and starts a thread that runs
 * the accept loop; the destructor stops and joins it. Outside hold mode each request is read
 * whole, recorded, answered and its connection closed. Tests build addresses with url() and can
 * look at the recorded requests while the thread is still running, so that list is guarded by a
 * mutex.
 */
#pragma once
// A deliberately small HTTP/1.0 responder on loopback for client tests: one thread,
// one connection at a time. Modes: answer (echo the request; "/status/N" answers N, "/redirect?URL" sends
// on to URL), hold (accept and never answer), or canned (every request gets the same status and body).
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class MiniHttpServer {
public:
    enum class Mode { Answer, Hold, Canned };

    /// Answers every request with `status` and `body`.
    MiniHttpServer(int status, std::string body) : MiniHttpServer(Mode::Canned, status, std::move(body)) {}
    explicit MiniHttpServer(Mode mode, int status = 200, std::string body = {})
        : mode_(mode), cannedStatus_(status), cannedBody_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port is left at 0 so that the kernel picks a free one, and servers in parallel test
        // runs do not collide.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 128);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, in the body, because run() uses the socket and also mutex_ and requests_,
        // which are declared after thread_ and so constructed after it. The socket already listens
        // by now, so a client may connect as soon as the constructor returns.
        thread_ = std::thread([this] { run(); });
    }
    ~MiniHttpServer() {
        stop_ = true;
        // The join must come before the closes: the thread uses fd_ and appends to held_ without a
        // lock.
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Raw requests received so far (head and body).
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waking every 20 ms lets the loop notice stop_; a blocking accept would leave the
            // destructor stuck in join.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            if (mode_ == Mode::Hold) {
                // The connection stays open, so the client sees a live server that is silent.
                // Closing it would give the client an error instead of a timeout. The request is
                // neither read nor recorded.
                held_.push_back(c);
                continue;
            }
            std::string request = readRequest(c);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            // "GET /status/404" answers that status; anything else 200 with the request as the body.
            int status = 200;
            std::string body = request;
            // The 9 below is the length of " /status/", and stoi stops at the first non-digit, so
            // "GET /status/404 HTTP/1.1" gives 404.
            if (mode_ == Mode::Canned) {
                status = cannedStatus_;
                body = cannedBody_;
            } else if (auto at = request.find(" /status/"); at != std::string::npos)
                status = std::stoi(request.substr(at + 9));
            // "GET /redirect?URL" sends the client on to URL.
            std::string location;
            if (auto at = request.find(" /redirect?"); mode_ != Mode::Canned && at != std::string::npos) {
                status = 302;
                location = "Location: " + request.substr(at + 11, request.find(' ', at + 11) - (at + 11)) + "\r\n";
            }
            std::string reply = "HTTP/1.0 " + std::to_string(status) + " X\r\n" + location +
                                "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                body;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    static std::string readRequest(int c) {
        std::string data;
        char buf[4096];
        // npos means that the end of the headers has not been seen yet; afterwards this is the
        // full size of the request.
        size_t need = std::string::npos;
        while (need == std::string::npos || data.size() < need) {
            pollfd p{c, POLLIN, 0};
            // A client that sends nothing for two seconds ends the read, and whatever has arrived
            // is returned.
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            if (need == std::string::npos) {
                auto end = data.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                size_t length = 0;
                auto cl = data.find("Content-Length: ");
                // The position check ignores the same text inside a body. With the blank line
                // found at 100 and a length of 20, the request is complete at 100 + 4 + 20 = 124
                // bytes.
                if (cl != std::string::npos && cl < end) length = std::stoul(data.substr(cl + 16));
                need = end + 4 + length;
            }
        }
        return data;
    }

    Mode mode_;
    int cannedStatus_ = 200;
    std::string cannedBody_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};
