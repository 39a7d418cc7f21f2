/*
 * Reads a placement from text and writes one back as square names. Text that is digits alone goes
 * through ParseVariantIndex and is unranked by the variant; other text is split at separators and
 * gathered into a mask, one square at a time. Either way the result holds exactly the variant's
 * number of pieces, or a VariantInputError is thrown that quotes outside text through QuoteInput.
 */
#include "model/variant_input.h"

#include <bit>

#include "model/quoted_input.h"

namespace staircase {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Commas stay, since they separate squares but are no part of an index: "5," is rejected as an
// index and read as square names instead.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSeparator(text.front()) && text.front() != ',') text.remove_prefix(1);
    while (!text.empty() && IsSeparator(text.back()) && text.back() != ',') text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    // Empty text must not count as an index, so that a blank position gets the message about
    // missing squares.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string IndexRange(const TVariant& variant) {
    return " (an index of " + variant.Name() + " is a whole number from 0 to " +
           std::to_string(variant.PlacementCount() - 1) + ")";
}

}  // namespace

int64_t ParseVariantIndex(const TVariant& variant, std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) throw VariantInputError("no index given" + IndexRange(variant));
    if (!AllDigits(text)) throw VariantInputError("not an index: " + QuoteInput(text) + IndexRange(variant));
    int64_t index = 0;
    for (char c : text) {
        index = index * 10 + (c - '0');
        // Checked after each digit, so the value stays below ten times the placement count and
        // cannot overflow, however long the text. More digits never make it smaller, so stopping
        // early is right; leading zeros are accepted.
        if (index >= variant.PlacementCount())
            throw VariantInputError("index " + QuoteInput(text) + " is out of range" + IndexRange(variant));
    }
    return index;
}

TMask ParseVariantPosition(const TVariant& variant, std::string_view text) {
    if (AllDigits(Trimmed(text))) return variant.MaskOfIndex(ParseVariantIndex(variant, text));
    const std::string exactly = std::to_string(variant.Pieces());
    TMask mask = 0;
    int32_t count = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view name = text.substr(at, end - at);
        at = end;
        const int32_t square = variant.SquareOfName(name);
        if (square < 0)
            throw VariantInputError("unknown square name " + QuoteInput(name) + " (squares of " + variant.Name() +
                                    " are " + variant.SquareRange() + ")");
        // Tested before the count, so a repeated square is reported as such even when the position
        // is already full.
        if (mask & (TMask{1} << square)) throw VariantInputError("square " + QuoteInput(name) + " is given twice");
        if (++count > variant.Pieces())
            throw VariantInputError("too many squares: " + QuoteInput(name) + " is square " + std::to_string(count) +
                                    ", a position of " + variant.Name() + " has exactly " + exactly);
        mask |= TMask{1} << square;
    }
    if (count == 0) throw VariantInputError("no squares given, a position of " + variant.Name() + " has exactly " + exactly);
    if (count < variant.Pieces())
        throw VariantInputError("only " + std::to_string(count) + (count == 1 ? " square" : " squares") +
                                " given, a position of " + variant.Name() + " has exactly " + exactly);
    return mask;
}

std::string FormatVariantPosition(const TVariant& variant, TMask mask) {
    std::string text;
    // Takes the lowest set bit each time, which gives ascending squares: the 4x4-3 house reads "h7
    // g8 h8". An empty mask gives empty text.
    for (; mask; mask &= mask - 1) {
        if (!text.empty()) text += ' ';
        text += variant.SquareName(std::countr_zero(mask));
    }
    return text;
}

}  // namespace staircase
