#include "model/position_text.h"

#include "model/position_index.h"

namespace staircase {

int32_t CellOfName(std::string_view name) {
    if (name.size() != 2) return 0;
    const char file = static_cast<char>(name[0] | 0x20);  // ASCII lower case
    const char rank = name[1];
    if (file < 'c' || file > 'h' || rank < '3' || rank > '8') return 0;
    return CellOf(rank - '3', file - 'c');
}

namespace {

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }

// Raises the error of a kind that names the offending text.
[[noreturn]] void Fail(PositionErrorKind kind, std::string_view text) {
    throw InputError({.Kind = kind, .Text = std::string(text)});
}

// EmptyBoard with a piece on each named square. With `tenAtMost` an eleventh
// name is reported by itself. The count of names read goes to `count`.
TPosition ReadSquares(std::string_view text, bool tenAtMost, int32_t& count) {
    TPosition position = EmptyBoard;
    count = 0;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;

        const int32_t cell = CellOfName(token);
        if (cell == 0) Fail(PositionErrorKind::UnknownSquareName, token);
        if (position[cell] == Piece) Fail(PositionErrorKind::SquareGivenTwice, token);
        if (tenAtMost && count == PieceCount) Fail(PositionErrorKind::TooManySquares, token);
        position[cell] = Piece;
        ++count;
    }
    return position;
}

}  // namespace

TPosition ParseSquares(std::string_view text) {
    int32_t count = 0;
    return ReadSquares(text, false, count);
}

TPosition ParsePosition(std::string_view text) {
    int32_t count = 0;
    const TPosition position = ReadSquares(text, true, count);
    if (count == 0) throw InputError({.Kind = PositionErrorKind::NoSquares});
    if (count != PieceCount) throw InputError({.Kind = PositionErrorKind::TooFewSquares, .Count = count});
    return position;
}

std::string FormatPosition(const TPosition& position) {
    std::string text;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
        if (!text.empty()) text += ' ';
        text += SquareNames[cell];
    }
    return text;
}

int32_t ParseIndex(std::string_view text) {
    if (text.empty()) throw InputError({.Kind = PositionErrorKind::NoIndex});
    // Accumulating in 64 bits and stopping once past the range keeps any
    // number of digits from overflowing.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') Fail(PositionErrorKind::NotAnIndex, text);
        if (value < PositionCount) value = value * 10 + (c - '0');
    }
    if (value >= PositionCount) Fail(PositionErrorKind::IndexOutOfRange, text);
    return static_cast<int32_t>(value);
}

}  // namespace staircase
