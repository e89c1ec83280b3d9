/*
 * Sums the reciprocal connectivities of neighbours: for lines, over their neighbour rows; for
 * crossings, over the other crossings on their two lines.
 */
#include "core/engine/Control.h"

namespace vendral::engine {

std::vector<double> primalControl(const CompressedRows& neighbours,
                                  std::span<const std::uint32_t> connectivity)
{
    std::vector<double> control(neighbours.rows(), 0.0);
    for (std::size_t e = 0; e < neighbours.rows(); ++e)
        for (const std::uint32_t other : neighbours.row(e))
            control[e] += 1.0 / connectivity[other];
    return control;
}

std::vector<double> dualControl(std::span<const Crossing> crossings, const CompressedRows& crossingsOnLines,
                                std::span<const std::uint32_t> connectivity)
{
    // A crossing on a line with other crossings has connectivity at least 1, so no division by zero.
    std::vector<double> lineSum(crossingsOnLines.rows(), 0.0);
    // lineSum[l] totals 1 / connectivity over every crossing on line l. It is computed once so
    // that each crossing only subtracts its own term.
    for (std::size_t l = 0; l < crossingsOnLines.rows(); ++l)
        for (const std::uint32_t c : crossingsOnLines.row(l))
            if (connectivity[c] > 0)
                lineSum[l] += 1.0 / connectivity[c];
    std::vector<double> control(crossings.size(), 0.0);
    for (std::size_t c = 0; c < crossings.size(); ++c) {
        const double own = connectivity[c] > 0 ? 1.0 / connectivity[c] : 0.0;
        // A line holding only this crossing adds nothing. For example, a line with crossings of
        // connectivity 2, 2 and 4 has lineSum 1.25, so each of its connectivity-2 crossings gets
        // 0.75 from it.
        for (const std::uint32_t line : {crossings[c].first, crossings[c].second})
            if (crossingsOnLines.row(line).size() > 1)
                control[c] += lineSum[line] - own;
    }
    return control;
}

} // namespace vendral::engine
