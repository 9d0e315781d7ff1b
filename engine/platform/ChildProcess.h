#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace engine {

/// A program started with fork/exec from an argv array (never through a shell), polled without
/// blocking so its end can be noticed between frames.
class ChildProcess {
public:
    /// Starts `argv[0]` (looked up in PATH) with the arguments. With `captureOutput` its standard
    /// output is collected (up to 1 MiB); otherwise it goes to /dev/null. Nullopt, with `error`
    /// set, when it cannot be started.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv, bool captureOutput,
                                             std::string* error = nullptr);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Closes the output pipe; a process still running is left to finish on its own.
    ~ChildProcess();

    /// Reads what output is ready and checks whether the process has ended. True once it has.
    bool poll();
    bool finished() const { return finished_; }
    /// The exit status (128 + signal number when killed); valid once finished.
    int exitCode() const { return exitCode_; }
    const std::string& output() const { return output_; }
    pid_t pid() const { return pid_; }
    /// Sends SIGTERM and reaps the process.
    void terminate();

    /// True when `program` is found in PATH (or is an existing executable path).
    static bool available(const std::string& program);

private:
    ChildProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void drain();
    void closeFd();

    pid_t pid_ = -1;
    int fd_ = -1;
    bool finished_ = false;
    int exitCode_ = -1;
    std::string output_;
};

}  // namespace engine
