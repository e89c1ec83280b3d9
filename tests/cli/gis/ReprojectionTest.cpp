// The UTM zone chosen for data in longitude and latitude.

#include "cli/gis/Reprojection.h"

#include <gtest/gtest.h>

using namespace vendral::gis;

// The expected codes are 326zz for northern zones and 327zz for southern ones. Longitudes 180 and
// 363 wrap to -180 and 3, and 6.0 opens zone 32 while 5.999999 stays in zone 31.
TEST(Reprojection, TheUtmZoneOfAPointNorthOrSouthWithLongitudesWrapped)
{
    const struct {
        double longitude, latitude;
        int epsg;
    } cases[] = {
        {3.0, 50.0, 32631},    {-0.1, 51.5, 32630},  {18.42, -33.92, 32734}, {-180.0, 0.0, 32601},
        {180.0, 0.0, 32601},   {179.99, 10.0, 32660}, {-174.0, -0.001, 32702}, {6.0, 0.0, 32632},
        {5.999999, 0.0, 32631}, {363.0, 50.0, 32631},
    };
    for (const auto& c : cases) {
        // Names the point of a failing case, since all cases share one assertion.
        SCOPED_TRACE(std::to_string(c.longitude) + " " + std::to_string(c.latitude));
        EXPECT_EQ(utmZoneEpsg(c.longitude, c.latitude), c.epsg);
    }
}
