#pragma once

namespace vendral {

// Makes the program's sans-serif a narrow one, at the size the platform gives: the boxes are sized
// for a narrow face, and a wide one cuts their captions. The narrow face is metric-compatible with
// the common narrow sans-serifs; where it is missing, the platform's sans-serif stands in.
void useInterfaceFont();

} // namespace vendral
