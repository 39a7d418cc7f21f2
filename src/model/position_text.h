// Positions and indices as text, the form shared by the command-line tool, the
// window's clipboard and the tests.
//
// A position is written as the names of its occupied squares ("c3".."h8"), in
// any order, separated by spaces, tabs, line breaks and/or commas, in upper or
// lower case: "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6" or "C3,D3, e3 ...". An index is
// written as plain decimal digits.
//
// The parsers raise InputError on bad input: the kind of fault and the
// offending token as data (position_error.h), and as its message one English
// line that names the token (non-printable bytes shown as \xNN, long tokens
// shortened), suitable to print after a program name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/position.h"
#include "model/position_error.h"

namespace staircase {

// The cell named by a two-character square name in either case ("e4",
// "E4"), or 0 for anything else.
int32_t CellOfName(std::string_view name);

// EmptyBoard with a piece on each named square, however many are named.
// Raises InputError for an unknown square name or a square named twice.
TPosition ParseSquares(std::string_view text);

// ParseSquares for exactly ten squares: also raises InputError for any other
// count (no names at all included).
TPosition ParsePosition(std::string_view text);

// The names of the squares holding a piece (value 1), in ascending cell
// order (c3 first), separated by single spaces; any number of pieces.
std::string FormatPosition(const TPosition& position);

// A position index, 0..PositionCount-1, written as decimal digits only: no
// sign, no blanks, no other characters. Raises InputError otherwise, and for
// values out of range however many digits they have.
int32_t ParseIndex(std::string_view text);

}  // namespace staircase
