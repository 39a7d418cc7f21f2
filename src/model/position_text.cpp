#include "model/position_text.h"

#include <cstdio>

#include "model/position_index.h"

namespace staircase {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; }

// The cell named by a two-character square name in either case, or 0.
int32_t CellOfName(std::string_view name) {
    if (name.size() != 2) return 0;
    const char file = static_cast<char>(name[0] | 0x20);  // ASCII lower case
    const char rank = name[1];
    if (file < 'c' || file > 'h' || rank < '3' || rank > '8') return 0;
    return CellOf(rank - '3', file - 'c');
}

}  // namespace

std::string QuoteInput(std::string_view token) {
    constexpr std::size_t shownBytes = 24;
    std::string shown = "\"";
    for (std::size_t i = 0; i < token.size() && i < shownBytes; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    if (token.size() > shownBytes) shown += "...";
    return shown + "\"";
}

namespace {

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
        if (cell == 0) throw InputError("unknown square name " + QuoteInput(token) + " (squares are c3 to h8)");
        if (position[cell] == Piece) throw InputError("square " + QuoteInput(token) + " is given twice");
        if (tenAtMost && count == PieceCount)
            throw InputError("too many squares: " + QuoteInput(token) + " is the 11th, a position has exactly 10");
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
    if (count == 0) throw InputError("no squares given, a position has exactly 10");
    if (count != PieceCount)
        throw InputError("only " + std::to_string(count) + " squares given, a position has exactly 10");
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
    const std::string range = " (an index is a whole number from 0 to " + std::to_string(PositionCount - 1) + ")";
    if (text.empty()) throw InputError("no index given" + range);
    // Accumulating in 64 bits and stopping once past the range keeps any
    // number of digits from overflowing.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw InputError("not an index: " + QuoteInput(text) + range);
        if (value < PositionCount) value = value * 10 + (c - '0');
    }
    if (value >= PositionCount) throw InputError("index " + QuoteInput(text) + " is out of range" + range);
    return static_cast<int32_t>(value);
}

}  // namespace staircase
