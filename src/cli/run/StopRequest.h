#pragma once

// Ctrl-C (SIGINT) and SIGTERM during a run: the searches stop between two roots, finished blocks are
// kept when there is a checkpoint, nothing half-written is left, and the run ends with a message that
// says how to go on. A second Ctrl-C ends the program at once.

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vendral::cli {

class StopRequest {
public:
    // Catches SIGINT and SIGTERM until destroyed. For tests, VENDRAL_STOP_AT_BLOCK=N asks for a stop
    // as if interrupted when the searches of this process reach the N-th block of roots.
    StopRequest();
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    // Whether to stop. rootStarted() counts the roots this process has begun, for the test hook.
    bool requested() const;
    void rootStarted() { ++roots_; }
    // A run that stops only between whole blocks of roots (the axial one) counts a block at a time.
    void blockStarted();
    // The signal that asked for the stop (SIGINT for the test hook), or 0.
    int signal() const;

private:
    std::size_t stopAtRoot_ = 0; // 0: no test stop
    std::atomic<std::size_t> roots_{0};
};

// How a message names the signal: "an interrupt (SIGINT)", "SIGTERM".
std::string signalName(int signal);

// A run stopped by a StopRequest: the message says what was kept and how to go on.
class Interrupted : public std::runtime_error {
public:
    Interrupted(const std::string& message, int signal) : std::runtime_error(message), signal_(signal) {}
    // The exit status: 128 + the signal, as a shell reports a program ended by it.
    int status() const { return 128 + signal_; }

private:
    int signal_;
};

} // namespace vendral::cli
