#include "core/engine/StreetMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace vendral::engine {

namespace {

constexpr double Block = 100; // map units between street corners

// Street corners: a square grid, warped by long gentle waves (streets bend over tens of blocks) and
// jittered a little (no two blocks alike). Streets are drawn between corners, so lines that meet at a
// corner cross there once both are extended a little past their ends.
class Corners {
public:
    Corners(std::size_t size, std::mt19937_64& random) : size_(size), jitter_(size * size)
    {
        std::uniform_real_distribution<double> jitter(-0.04 * Block, 0.04 * Block);
        for (auto& [x, y] : jitter_)
            x = jitter(random), y = jitter(random);
        std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
        phaseX_ = phase(random);
        phaseY_ = phase(random);
    }

    std::pair<double, double> at(std::size_t column, std::size_t row) const
    {
        const double gx = static_cast<double>(column), gy = static_cast<double>(row);
        const auto& [jx, jy] = jitter_[row * size_ + column];
        const double wave = 2 * std::numbers::pi / 48; // one bend every 48 blocks
        return {gx * Block + 0.3 * Block * std::sin(gy * wave + phaseX_) + jx,
                gy * Block + 0.3 * Block * std::sin(gx * wave + phaseY_) + jy};
    }

private:
    std::size_t size_;
    std::vector<std::pair<double, double>> jitter_;
    double phaseX_ = 0, phaseY_ = 0;
};

// The line between two corners, extended by a sixth of a block at each end.
Line streetBetween(std::pair<double, double> a, std::pair<double, double> b)
{
    const double length = std::hypot(b.first - a.first, b.second - a.second);
    const double ex = (b.first - a.first) / length * Block / 6,
                 ey = (b.second - a.second) / length * Block / 6;
    return {a.first - ex, a.second - ey, b.first + ex, b.second + ey};
}

// The streets of one row (or column) of corners, cut into lines of a few blocks each; one in eight is
// a through-route made of much longer lines.
void addStreet(std::vector<Line>& lines, const Corners& corners, std::size_t street, bool isColumn,
               std::size_t size, std::mt19937_64& random)
{
    const bool throughRoute = street % 8 == 4;
    const std::size_t longest = throughRoute ? 20 : 4;
    std::uniform_int_distribution<std::size_t> length(throughRoute ? longest / 2 : 1, longest);
    const auto corner = [&](std::size_t along) {
        return isColumn ? corners.at(street, along) : corners.at(along, street);
    };
    for (std::size_t from = 0; from + 1 < size;) {
        const std::size_t to = std::min(size - 1, from + length(random));
        lines.push_back(streetBetween(corner(from), corner(to)));
        from = to;
    }
}

// A few avenues cutting diagonally across the grid.
void addAvenues(std::vector<Line>& lines, const Corners& corners, std::size_t size, std::mt19937_64& random)
{
    std::uniform_int_distribution<std::size_t> anywhere(0, size - 1);
    const std::size_t count = size / 16;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t column = anywhere(random), row = anywhere(random);
        const std::size_t reach = std::min({std::size_t{32}, size - 1 - column, size - 1 - row});
        if (reach >= 2)
            lines.push_back(streetBetween(corners.at(column, row), corners.at(column + reach, row + reach)));
    }
}

std::vector<Line> cityOfSize(std::size_t size, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    const Corners corners(size, random);
    std::vector<Line> lines;
    for (std::size_t street = 0; street < size; ++street) {
        addStreet(lines, corners, street, false, size, random);
        addStreet(lines, corners, street, true, size, random);
    }
    addAvenues(lines, corners, size, random);
    return lines;
}

} // namespace

std::vector<Line> generateStreetMap(std::size_t lineCount, std::uint64_t seed)
{
    // About 2 size^2 / 2.5 lines; grow the grid until there are enough, then drop a random few.
    std::size_t size =
        std::max<std::size_t>(2, static_cast<std::size_t>(std::sqrt(static_cast<double>(lineCount) * 1.25)));
    std::vector<Line> lines = cityOfSize(size, seed);
    while (lines.size() < lineCount)
        lines = cityOfSize(++size, seed);
    std::mt19937_64 random(seed ^ 0x9e3779b97f4a7c15ull);
    std::shuffle(lines.begin(), lines.end(), random);
    lines.resize(lineCount);
    return lines;
}

} // namespace vendral::engine
