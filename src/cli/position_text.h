// Positions and indices as the command-line tool reads and writes them.
//
// A position is written as the names of its ten occupied squares ("c3".."h8"),
// in any order, separated by spaces, tabs, line breaks and/or commas, in upper
// or lower case: "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6" or "C3,D3, e3 ...". An index
// is written as plain decimal digits.
//
// The parsers raise InputError on bad input. Its message is one line that
// names the offending token (non-printable bytes shown as \xNN, long tokens
// shortened), suitable to print after "staircase-cli: ".
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/position.h"

namespace staircase::cli {

struct InputError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// EmptyBoard with a piece on each named square. Raises InputError for an
// unknown square name, a square named twice, or a count other than ten
// (no names at all included).
TPosition ParsePosition(std::string_view text);

// The names of the squares holding a piece (value 1), in ascending cell
// order, separated by single spaces.
std::string FormatPosition(const TPosition& position);

// A position index, 0..PositionCount-1, written as decimal digits only: no
// sign, no blanks, no other characters. Raises InputError otherwise, and for
// values out of range however many digits they have.
int32_t ParseIndex(std::string_view text);

}  // namespace staircase::cli
