/*
 * Starts a program with fork and execvp, then follows it without blocking through poll(). start()
 * waits just long enough to learn whether exec worked, so a mistyped program name is an error
 * there and not a later exit code. From then on poll() empties the output pipe and asks waitpid
 * whether the process has ended; once finished_ is set, the pid is not waited for or signalled
 * again. The object owns the pipe's read end, and a move hands over both pipe and pid.
 */
#include "engine/platform/ChildProcess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

// Tested before an append of up to 4096 bytes, so the kept output can end slightly above this.
constexpr std::size_t kMaxOutput = 1 << 20;

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, bool captureOutput,
                                                std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "no program given";
        return std::nullopt;
    }
    // Everything the child needs is prepared before fork: after it only exec-safe calls run.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Reports an exec failure to the parent through a close-on-exec pipe.
    int errPipe[2] = {-1, -1};
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        if (captureOutput) {
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        }
        return std::nullopt;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        if (error) *error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {pipeFds[0], pipeFds[1], errPipe[0], errPipe[1]})
            if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    if (pid == 0) {
        int out = captureOutput ? pipeFds[1] : ::open("/dev/null", O_WRONLY);
        // The copy made by dup2 does not inherit close-on-exec, so standard output survives exec
        // while the original pipe descriptors close.
        if (out >= 0) ::dup2(out, STDOUT_FILENO);
        int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, STDIN_FILENO);
        ::execvp(args[0], args.data());
        int e = errno;
        ssize_t ignored = ::write(errPipe[1], &e, sizeof e);
        (void)ignored;
        ::_exit(127);
    }
    ::close(errPipe[1]);
    if (captureOutput) ::close(pipeFds[1]);
    int childErrno = 0;
    ssize_t n;
    // A successful exec closes the last write end and this read returns 0; a failed one delivers
    // the child's errno. The parent's own write end must be closed by now, or the read would never
    // see the end of the pipe.
    do {
        n = ::read(errPipe[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    ::close(errPipe[0]);
    if (n == sizeof childErrno) {
        if (error) *error = "cannot run '" + argv[0] + "': " + std::strerror(childErrno);
        if (captureOutput) ::close(pipeFds[0]);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    int fd = -1;
    if (captureOutput) {
        // Non-blocking, so that drain() returns on an empty pipe instead of waiting for the child
        // to write.
        fd = pipeFds[0];
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return ChildProcess(pid, fd);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      fd_(other.fd_),
      finished_(other.finished_),
      exitCode_(other.exitCode_),
      output_(std::move(other.output_)) {
    // A pid of -1 makes poll() and terminate() do nothing on the source, and an fd of -1 keeps its
    // destructor from closing the pipe now owned here.
    other.pid_ = -1;
    other.fd_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        closeFd();
        pid_ = other.pid_;
        fd_ = other.fd_;
        finished_ = other.finished_;
        exitCode_ = other.exitCode_;
        output_ = std::move(other.output_);
        other.pid_ = -1;
        other.fd_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() { closeFd(); }

void ChildProcess::closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ChildProcess::drain() {
    if (fd_ < 0) return;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            // Past the limit, bytes are still read but dropped; left in the pipe they would fill
            // it and block the child.
            if (output_.size() < kMaxOutput) output_.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) closeFd();  // end of output
        return;
    }
}

bool ChildProcess::poll() {
    if (finished_ || pid_ < 0) return finished_;
    drain();
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        // Picks up what the child wrote between the first drain and its end.
        drain();
        closeFd();
        finished_ = true;
        // An exit with status 3 gives 3; death by SIGKILL, signal 9, gives 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    } else if (r < 0 && errno == ECHILD) {
        // No status is available in this case, so exitCode_ stays -1.
        finished_ = true;  // reaped elsewhere
        closeFd();
    }
    return finished_;
}

// Blocks until the process has ended. The exit code becomes 143 whatever status waitpid reports.
void ChildProcess::terminate() {
    if (finished_ || pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    exitCode_ = 128 + SIGTERM;
    closeFd();
}

bool ChildProcess::available(const std::string& program) {
    if (program.empty()) return false;
    // A name with a slash is taken as a path and not searched for, the rule execvp follows too.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin", 13 characters long, start goes 0, 9, 14 and the loop stops. Empty
    // entries are skipped.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace engine
