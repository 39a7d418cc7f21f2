// A variant's positions as text: the names of its K squares (in any order and
// case, separated by blanks and/or commas) or its index, as for the default
// puzzle; messages in the same words, with the variant's own squares, piece
// count and index range.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/variant.h"

namespace staircase {

// Bad text for a variant's position or index; what() is one English line.
class VariantInputError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Digits only (blanks around them allowed) are an index, anything else K
// square names. Raises VariantInputError saying what is wrong.
TMask ParseVariantPosition(const TVariant& variant, std::string_view text);

// An index alone: decimal digits, 0..PlacementCount()-1.
int64_t ParseVariantIndex(const TVariant& variant, std::string_view text);

// The squares of a placement, ascending, separated by single spaces.
std::string FormatVariantPosition(const TVariant& variant, TMask mask);

}  // namespace staircase
