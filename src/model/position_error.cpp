/*
 * Words a PositionError as one English line and builds the exception that carries both, so what()
 * and Error tell of the same fault.
 */
#include "model/position_error.h"

#include <utility>

#include "model/position_index.h"
#include "model/quoted_input.h"

namespace staircase {

std::string DescribePositionError(const PositionError& error) {
    // Ends at 254186855, one below PositionCount; only the three index kinds append it.
    const std::string indexRange =
        " (an index is a whole number from 0 to " + std::to_string(PositionCount - 1) + ")";
    switch (error.Kind) {
        case PositionErrorKind::UnknownSquareName:
            return "unknown square name " + QuoteInput(error.Text) + " (squares are c3 to h8)";
        case PositionErrorKind::SquareGivenTwice:
            return "square " + QuoteInput(error.Text) + " is given twice";
        case PositionErrorKind::TooManySquares:
            return "too many squares: " + QuoteInput(error.Text) + " is the 11th, a position has exactly 10";
        case PositionErrorKind::NoSquares:
            return "no squares given, a position has exactly 10";
        case PositionErrorKind::TooFewSquares:
            // A Count of 1 gives "only 1 square given", 9 gives "only 9 squares given".
            return "only " + std::to_string(error.Count) + (error.Count == 1 ? " square" : " squares") +
                   " given, a position has exactly 10";
        case PositionErrorKind::NoIndex:
            return "no index given" + indexRange;
        case PositionErrorKind::NotAnIndex:
            return "not an index: " + QuoteInput(error.Text) + indexRange;
        case PositionErrorKind::IndexOutOfRange:
            return "index " + QuoteInput(error.Text) + " is out of range" + indexRange;
    }
    // Reached only when Kind holds none of the listed values; without a default case, compilers
    // can warn about a kind left unhandled.
    return "bad position";
}

// The base is initialised before the member, so the message is built from error before its text is
// moved into Error.
InputError::InputError(PositionError error)
    : std::invalid_argument(DescribePositionError(error)), Error(std::move(error)) {}

}  // namespace staircase
