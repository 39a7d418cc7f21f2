/*
 * Routes text by its form: digits alone go through ParseIndex to a placement, anything else goes
 * untrimmed to a square parser.
 */
#include "model/position_input.h"

#include <algorithm>
#include <optional>

#include "model/position_index.h"

namespace staircase {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Text of decimal digits alone, blanks around them aside, is an index.
std::optional<std::string_view> IndexText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // all_of holds for an empty range, so blank text needs its own test; it then reaches the
    // square parsers, where ParsePosition raises NoSquares and ParseSquares returns the empty
    // board.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    return text;
}

TPosition PositionOfIndex(std::string_view digits) {
    TPosition position;
    // ParseIndex throws on a number past the range, so IndexToPosition's empty-board fallback is
    // not reached from here.
    IndexToPosition(ParseIndex(digits), position);
    return position;
}

}  // namespace

TPosition ParsePositionOrIndex(std::string_view text) {
    const std::optional<std::string_view> digits = IndexText(text);
    return digits ? PositionOfIndex(*digits) : ParsePosition(text);
}

TPosition ParseSquaresOrIndex(std::string_view text) {
    const std::optional<std::string_view> digits = IndexText(text);
    return digits ? PositionOfIndex(*digits) : ParseSquares(text);
}

}  // namespace staircase
