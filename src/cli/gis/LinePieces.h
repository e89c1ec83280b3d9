#pragma once

#include <string>
#include <vector>

class OGRGeometry;

namespace vendral::gis {

struct Piece {
    double x1, y1, x2, y2;
};

// The straight pieces of a geometry, or why it gives none.
struct PieceResult {
    enum class Outcome { Lines, NotLines, Unusable } outcome = Outcome::Lines;
    std::vector<Piece> pieces;        // the non-degenerate pieces, in vertex order
    std::size_t zeroLengthPieces = 0; // pieces between equal vertices, dropped
    std::string what;                 // NotLines: the geometry type; Unusable: the reason
};

// Splits line strings, multi-lines and the lines of collections into their straight pieces. Curved
// geometries and everything that holds no line (points, polygons) are NotLines; a line of one vertex
// or with coordinates that are not finite numbers is Unusable.
PieceResult straightPieces(const OGRGeometry* geometry);

} // namespace vendral::gis
