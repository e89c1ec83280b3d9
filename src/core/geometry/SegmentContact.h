#pragma once

namespace vendral {

struct ExactPoint {
    double x, y;
};

// Where two straight lines meet, decided exactly on their coordinates as given.
enum class Contact {
    None,        // apart, parallel, or a line of zero length
    Proper,      // they cross at one point inside both lines
    FirstStart,  // they meet at (or, collinear, their overlap begins at) the first line's start
    FirstEnd,    // ... at the first line's end
    SecondStart, // ... at the second line's start
    SecondEnd,   // ... at the second line's end
};

// How line p1-p2 meets line q1-q2. Touching counts: an end on the other line (end to end, or on its
// interior) names that end, the first line's ends before the second's. Collinear lines that overlap or
// meet end to end are in contact at the end of their common part nearest p1, which is p1 itself or an
// end of the second line. Zero-length lines meet nothing, as in the window's test.
Contact segmentContact(ExactPoint p1, ExactPoint p2, ExactPoint q1, ExactPoint q2);

} // namespace vendral
