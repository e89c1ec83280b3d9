#pragma once

// The angular measures computed the plain way, to check the fast search against: for every root and
// every radius its own Dijkstra with std::priority_queue over fresh arrays, least routes counted and
// Brandes' dependencies summed by the textbook formulas. Slow (it allocates per root); for tests and
// benchmarks.

#include "core/search/AngularSearch.h"

namespace vendral::search {

// The same measures as angularMeasures, on one thread (options.threads and progress are not used).
AngularMeasures angularMeasuresReference(const network::SegmentGraph& graph, const AngularOptions& options);

} // namespace vendral::search
