// A position that a user hands over as text (pasted, or given on the command
// line): either the names of its ten squares or its index.
#pragma once

#include <string_view>

#include "model/position.h"
#include "model/position_text.h"

namespace staircase {

// Text that is nothing but decimal digits, with blanks or line breaks around
// them, is read as an index (0..PositionCount-1); any other text as square
// names, ten of them. Raises InputError saying what is wrong.
TPosition ParsePositionOrIndex(std::string_view text);

// The same for any set of squares a board can show, 0 to 36 of them (text
// with no names at all is the empty board), so that whatever FormatPosition
// wrote is read back.
TPosition ParseSquaresOrIndex(std::string_view text);

}  // namespace staircase
