#include "core/engine/Measures.h"

namespace vendral::engine {

Measures primalMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                        const MeasureOptions& options)
{
    return primalMeasuresPlain(lineCount, crossings, options);
}

Measures dualMeasures(std::size_t lineCount, std::span<const Crossing> crossings,
                      const MeasureOptions& options)
{
    return dualMeasuresPlain(lineCount, crossings, options);
}

} // namespace vendral::engine
