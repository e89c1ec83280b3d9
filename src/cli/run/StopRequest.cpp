/*
 * Records SIGINT and SIGTERM in one process-wide flag while a StopRequest lives, and restores the
 * earlier handlers when it is destroyed. A stop is reported for a caught signal, or when the count
 * of started roots passes a threshold read from the environment.
 */
#include "cli/run/StopRequest.h"

#include "core/search/RootBlocks.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace vendral::cli {

namespace {

// This flag is shared by all instances; each constructor resets it to 0.
volatile std::sig_atomic_t caught = 0;

extern "C" void catchStop(int signal)
{
    caught = signal;
}

// The earlier handlers are kept so that the destructor can put them back.
struct sigaction previousInterrupt, previousTerminate;

} // namespace

void StopRequest::blockStarted()
{
    // Counting whole blocks as their roots lets one threshold serve both kinds of run.
    roots_ += search::RootsPerBlock;
}

std::string signalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM"
           : signal == SIGINT ? "an interrupt (SIGINT)"
                              : "signal " + std::to_string(signal);
}

StopRequest::StopRequest()
{
    caught = 0;
    struct sigaction action {};
    action.sa_handler = catchStop;
    sigemptyset(&action.sa_mask);
    // Once caught, the signal's default comes back: a second Ctrl-C ends the program at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
    if (const char* block = std::getenv("VENDRAL_STOP_AT_BLOCK")) {
        const long n = std::strtol(block, nullptr, 10);
        if (n > 0)
            stopAtRoot_ = static_cast<std::size_t>(n) * search::RootsPerBlock + 1;
    }
}

StopRequest::~StopRequest()
{
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool StopRequest::requested() const
{
    return caught != 0 || (stopAtRoot_ != 0 && roots_ >= stopAtRoot_);
}

int StopRequest::signal() const
{
    if (caught != 0)
        return caught;
    // A stop from the test hook is reported as SIGINT.
    return requested() ? SIGINT : 0;
}

} // namespace vendral::cli
