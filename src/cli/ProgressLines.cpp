/*
 * Prints progress as plain lines through an observer whose callbacks share one LineState. started
 * prints 0. progressed prints a floored percent only when it rises above the last one printed and
 * stays below 100, so 100 comes only from finished.
 */
#include "cli/ProgressLines.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace vendral::cli {

namespace {

struct LineState {
    std::ostream& out;
    std::string stage;
    int percent = 0;
};

void print(LineState& state, int percent)
{
    state.percent = percent;
    state.out << "progress " << state.stage << ' ' << percent << '\n' << std::flush;
}

} // namespace

Stages::Observer progressLines(std::ostream& out)
{
    auto state = std::make_shared<LineState>(LineState{out, {}, 0});
    Stages::Observer observer;
    observer.started = [state](const std::string& stage, std::size_t) {
        state->stage = stage;
        print(*state, 0);
    };
    observer.progressed = [state](double fraction) {
        // Fraction 0.4299 gives 42; a later 0.421 also gives 42 and prints nothing.
        const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
        if (percent > state->percent && percent < 100)
            print(*state, percent);
    };
    observer.finished = [state] { print(*state, 100); };
    return observer;
}

} // namespace vendral::cli
