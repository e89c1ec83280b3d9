#pragma once

#include "core/analysis/ColourMap.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vendral {

// How values are cut into the classes of the colour ramp: equal counts of values per class, equal
// widths of value, or Jenks's natural breaks (least squared deviation within the classes).
enum class ClassMethod { Quantile, Equal, Jenks };

std::optional<ClassMethod> classMethodNamed(std::string_view name); // "quantile", "equal", "jenks"
const char* classMethodName(ClassMethod method);

// Classes of a set of values, lowest first: class c holds the values above upper[c - 1] up to and
// including upper[c] (class 0 from the minimum). Breaks are distinct, so tied values never straddle
// two classes and a map with few distinct values gets fewer classes; the colours still run the whole
// ramp, blue for the lowest class to red for the highest.
struct ColourClasses {
    double minimum = 0;
    std::vector<double> upper;

    std::size_t count() const { return upper.size(); }
    // The class of a value (values outside minimum..maximum go to the nearest end class).
    std::size_t classOf(double value) const;
    // The lower bound of class c: the minimum for class 0, the break below it otherwise.
    double lower(std::size_t c) const { return c == 0 ? minimum : upper[c - 1]; }
    // Where class c sits on the ramp, 0 (lowest) to 1 (highest); 0.5 for a single class.
    double position(std::size_t c) const;
    // Its colour: the ramp entry nearest to its position, so the ends are always blue and red.
    Rgb colour(std::size_t c) const;
};

// At most `count` classes of the finite values (others are ignored); no class at all when none is
// finite. Jenks's breaks are found on at most 3,000 values spread evenly over the sorted values (its
// cost grows with their square), which keeps a city's classes to a fraction of a second.
ColourClasses colourClasses(std::span<const double> values, ClassMethod method,
                            std::size_t count = ColourRampTable::size);

} // namespace vendral
