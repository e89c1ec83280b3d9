/*
 * Draws a one-line progress bar on a terminal, handed out as a stage observer. Its three callbacks
 * share one BarState through a shared_ptr, which lives as long as any copy of the observer.
 * started resets the stage, the root count and both clocks, then draws an empty bar. progressed
 * redraws at most once per 100 ms, with the fraction clamped to 0..1, and finished wipes the line.
 * Each draw begins with a carriage return and ends with the erase-to-end-of-line code, so a
 * shorter line leaves no tail of a longer one.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace vendral::cli {

namespace {

using Clock = std::chrono::steady_clock;

struct BarState {
    std::ostream& out;
    std::string stage;
    std::size_t roots = 0; // searches of the stage, when it counts them
    Clock::time_point started;
    Clock::time_point drawn;
};

std::string timeLeft(double seconds)
{
    // Rounded to whole seconds: 125.4 becomes 125, giving "2 min 5 s left".
    const long s = std::lround(seconds);
    if (s >= 60)
        return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s left";
    return std::to_string(s) + " s left";
}

void draw(BarState& state, double fraction)
{
    constexpr int Width = 30;
    // Truncated, so fraction 0.5 gives 15 '#' and 15 spaces; the fraction must stay in 0..1 or
    // Width - filled goes negative, which is why progressed clamps it.
    const int filled = static_cast<int>(fraction * Width);
    const double elapsed = std::chrono::duration<double>(Clock::now() - state.started).count();
    // Stage names padded to one width, so that the bar stays in place from stage to stage.
    std::string stage = state.stage;
    // Only ever pads: "segments" gains one space, and a name longer than 9 is kept whole.
    stage.resize(std::max<std::size_t>(stage.size(), 9), ' ');
    std::string line = "\r" + stage + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(Width - filled), ' ') + "] " +
                       std::to_string(static_cast<int>(fraction * 100)) + "%";
    if (state.roots > 0)
        line += "  " + std::to_string(static_cast<std::size_t>(fraction * static_cast<double>(state.roots))) +
                " of " + std::to_string(state.roots) + " roots";
    // An estimate only once there is something to go by.
    if (fraction > 0.01 && elapsed > 1.0)
        line += "  " + timeLeft(elapsed * (1 - fraction) / fraction);
    state.out << line << "\x1b[K" << std::flush;
}

} // namespace

Stages::Observer progressBar(std::ostream& terminal)
{
    auto state = std::make_shared<BarState>(BarState{terminal, {}, 0, {}, {}});
    Stages::Observer observer;
    observer.started = [state](const std::string& stage, std::size_t roots) {
        state->stage = stage;
        state->roots = roots;
        state->started = state->drawn = Clock::now();
        draw(*state, 0);
    };
    observer.progressed = [state](double fraction) {
        const auto now = Clock::now();
        // A call within 100 ms of the last draw is dropped outright, including a final fraction,
        // which finished then clears anyway.
        if (now - state->drawn < std::chrono::milliseconds(100))
            return;
        state->drawn = now;
        draw(*state, std::clamp(fraction, 0.0, 1.0));
    };
    observer.finished = [state] { state->out << "\r\x1b[K" << std::flush; };
    return observer;
}

} // namespace vendral::cli
