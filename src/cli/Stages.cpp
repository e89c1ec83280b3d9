/*
 * Times a run's stages one after another: start closes any running stage before opening the next,
 * finish stores that stage's steady-clock seconds, and each step reaches whichever observer
 * callbacks are set.
 */
#include "cli/Stages.h"

#include <algorithm>

namespace vendral::cli {

void Stages::start(std::string stage, std::size_t roots)
{
    finish();
    times_.push_back({std::move(stage), 0});
    started_ = Clock::now();
    running_ = true;
    if (observer_.started)
        observer_.started(times_.back().stage, roots);
}

void Stages::progress(double fractionDone)
{
    if (running_ && observer_.progressed)
        observer_.progressed(fractionDone);
}

void Stages::finish()
{
    if (!running_)
        return;
    running_ = false;
    times_.back().seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    if (observer_.finished)
        observer_.finished();
}

void Stages::carve(std::string stage, double seconds)
{
    if (times_.empty())
        return;
    // Example: a 5 s stage carved by 2 s keeps 3 s and the new stage gets 2 s; the remainder never
    // drops below zero.
    times_.back().seconds = std::max(0.0, times_.back().seconds - seconds);
    times_.push_back({std::move(stage), seconds});
}

} // namespace vendral::cli
