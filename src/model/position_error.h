// What is wrong with a position or an index given as text, as data: a kind and
// its details, so that each front end can word it in its own language.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace staircase {

enum class PositionErrorKind {
    UnknownSquareName,  // Text: a word that is no square c3..h8
    SquareGivenTwice,   // Text: the second mention, as written
    TooManySquares,     // Text: the eleventh square named
    NoSquares,          // nothing but separators
    TooFewSquares,      // Count: how many squares were named (1..9)
    NoIndex,            // an empty index
    NotAnIndex,         // Text: the whole index text, which is not all digits
    IndexOutOfRange,    // Text: the whole index text, digits past the last index
};

struct PositionError {
    PositionErrorKind Kind = PositionErrorKind::NoSquares;
    // The offending text exactly as given (not quoted or shortened), for the
    // kinds that name one; empty otherwise.
    std::string Text{};
    int32_t Count = 0;
};

// The error in English, one line, outside text quoted by QuoteInput: the
// wording of the command-line tool, e.g. `square "c3" is given twice`.
std::string DescribePositionError(const PositionError& error);

// Raised by the position and index parsers. what() is the English wording.
struct InputError : std::invalid_argument {
    explicit InputError(PositionError error);
    PositionError Error;
};

}  // namespace staircase
