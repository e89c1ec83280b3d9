#pragma once

// Lines in longitude and latitude projected to metres before anything is measured.

#include "cli/gis/GisLayer.h"

#include <string>

class OGRSpatialReference;

namespace vendral::gis {

// The coordinate system the lines are analysed in.
struct CrsChoice {
    enum class Kind {
        Automatic, // longitude and latitude to the UTM zone of the data's centre; projected data as it is
        Keep,      // as the file holds them, degrees included
        Epsg,      // to the projected system of this EPSG code
    } kind = Kind::Automatic;
    int epsg = 0;
};

// The EPSG code of the WGS 84 UTM zone (north or south) that holds the point.
int utmZoneEpsg(double longitude, double latitude);

// What is wrong with projecting to this EPSG code (unknown to GDAL, or not a projected system), or
// nothing.
std::string projectedCrsProblem(int epsg);

// Projects every line of the layer, in double precision, from `source` (the layer's system, with its
// axis order) to the chosen one, and sets the layer's coordinate system and its projectedFrom. Equal
// points stay equal, so lines that met still meet. Throws GisError naming the file when the layer has
// no coordinate system to project from or a point cannot be projected.
void projectLayer(GisLayer& layer, const OGRSpatialReference* source, const CrsChoice& choice);

} // namespace vendral::gis
