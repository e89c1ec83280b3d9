#include "cli/gis/LinePieces.h"

#include <ogr_geometry.h>

#include <cmath>
#include <memory>

namespace vendral::gis {
namespace {

// Adds the pieces of one line string; false with the reason when it cannot be used.
bool addLineString(const OGRLineString& line, PieceResult& result)
{
    const int count = line.getNumPoints();
    if (count < 2) {
        result.what = count == 1 ? "a line of one vertex" : "a line without vertices";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(line.getX(i)) || !std::isfinite(line.getY(i))) {
            result.what = "a vertex whose coordinates are not finite numbers";
            return false;
        }
    }
    for (int i = 0; i + 1 < count; ++i) {
        const Piece piece{line.getX(i), line.getY(i), line.getX(i + 1), line.getY(i + 1)};
        if (piece.x1 == piece.x2 && piece.y1 == piece.y2)
            ++result.zeroLengthPieces;
        else
            result.pieces.push_back(piece);
    }
    return true;
}

// Walks a geometry; counts the line strings found, false when one of them is unusable.
bool collect(const OGRGeometry& geometry, PieceResult& result, int& lineStrings)
{
    const OGRwkbGeometryType flat = wkbFlatten(geometry.getGeometryType());
    if (flat == wkbLineString) {
        ++lineStrings;
        return addLineString(*geometry.toLineString(), result);
    }
    if (flat == wkbMultiLineString || flat == wkbGeometryCollection) {
        for (const OGRGeometry* part : *geometry.toGeometryCollection())
            if (part != nullptr && !part->IsEmpty() && !collect(*part, result, lineStrings))
                return false;
        return true;
    }
    // A compound curve made only of straight parts is a polyline written in a curve type.
    if ((flat == wkbCompoundCurve || flat == wkbMultiCurve) && !geometry.hasCurveGeometry(TRUE)) {
        const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        return linear == nullptr || collect(*linear, result, lineStrings);
    }
    return true; // points, polygons and true curves hold no straight line
}

} // namespace

PieceResult straightPieces(const OGRGeometry* geometry)
{
    PieceResult result;
    if (geometry == nullptr) {
        result.outcome = PieceResult::Outcome::Unusable;
        result.what = "no geometry";
        return result;
    }
    if (geometry->IsEmpty()) {
        result.outcome = PieceResult::Outcome::Unusable;
        result.what = "empty geometry";
        return result;
    }
    int lineStrings = 0;
    if (!collect(*geometry, result, lineStrings)) {
        result.outcome = PieceResult::Outcome::Unusable;
        result.pieces.clear();
        return result;
    }
    if (lineStrings == 0) {
        result.outcome = PieceResult::Outcome::NotLines;
        result.what = OGRGeometryTypeToName(wkbFlatten(geometry->getGeometryType()));
        return result;
    }
    if (result.pieces.empty()) {
        result.outcome = PieceResult::Outcome::Unusable;
        result.what = "a line whose vertices all coincide";
    }
    return result;
}

} // namespace vendral::gis
