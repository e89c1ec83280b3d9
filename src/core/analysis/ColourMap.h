#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

namespace vendral {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 13 colours of the syntax colour maps, indexed from 1: entry 1 red (the highest class)
// through yellow, green and cyan to entry 13 blue (the lowest).
struct ColourRampTable {
    static constexpr int size = 13;
    std::array<Rgb, size> entries;

    constexpr Rgb operator()(int entry) const
    {
        if (entry < 1 || entry > size)
            throw std::out_of_range("colour ramp entry outside 1..13");
        return entries[static_cast<std::size_t>(entry - 1)];
    }
};

inline constexpr ColourRampTable ColourRamp{{{
    {255, 0, 0},
    {255, 85, 0},
    {255, 170, 0},
    {255, 255, 0},
    {170, 255, 0},
    {85, 255, 0},
    {0, 255, 0},
    {0, 255, 85},
    {0, 255, 170},
    {0, 255, 255},
    {0, 170, 255},
    {0, 85, 255},
    {0, 0, 255},
}}};

// Class of a value 0..1: 12 * value + 1, halves to even, from 1 (value 0) to 13 (value 1).
int colourClass(float value);

// The ramp colour of a value: entry 14 - class. A value outside 0..1 (which the analyses never
// store) takes the colour of the nearest end of the ramp.
Rgb colourOfValue(float value);

// Element numbers (from 1) in drawing order: ascending by value, so the highest values are drawn
// last, on top; among equal values the lower-numbered element is drawn later. Values are expected
// above -1000 (the analyses store 0..1).
std::vector<int> drawingOrder(std::span<const float> values);

// Disc radius of a junction in the junction colour map: sqrt(50000 * value + 10000) in single
// precision, not rounded (100 to about 244.95).
float colourMapDiscRadius(float value);

} // namespace vendral
