#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vendral::cli {

// The time one stage of a run took.
struct StageTime {
    std::string stage;
    double seconds = 0;
};

// Times the stages of a run, one after another, and tells an observer (the progress bar) which stage
// runs and how far it has come.
class Stages {
public:
    struct Observer {
        // `roots`: the searches the stage runs, one from each element, when it counts them; else 0.
        std::function<void(const std::string& stage, std::size_t roots)> started;
        std::function<void(double fractionDone)> progressed;
        std::function<void()> finished;
    };

    explicit Stages(Observer observer = {}) : observer_(std::move(observer)) {}

    // Ends the running stage, if any, and starts the next (of `roots` searches, when it counts them).
    void start(std::string stage, std::size_t roots = 0);
    // The share of the running stage done, 0 to 1.
    void progress(double fractionDone);
    // Ends the running stage.
    void finish();
    // Takes `seconds` off the last stage and records them as a stage of their own after it: work done in
    // turns with the stage, such as gathering results between its rounds of searches.
    void carve(std::string stage, double seconds);

    const std::vector<StageTime>& times() const { return times_; }

private:
    using Clock = std::chrono::steady_clock;
    Observer observer_;
    std::vector<StageTime> times_;
    Clock::time_point started_;
    bool running_ = false;
};

} // namespace vendral::cli
