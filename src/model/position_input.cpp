#include "model/position_input.h"

#include <algorithm>

#include "model/position_index.h"

namespace staircase {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TPosition ParsePositionOrIndex(std::string_view text) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), IsDigit)) return ParsePosition(text);
    TPosition position;
    IndexToPosition(ParseIndex(trimmed), position);
    return position;
}

}  // namespace staircase
