// The variants: their boards, houses and starts, their numbering (the
// default's the same as the table's), and their positions as text.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "model/position_index.h"
#include "model/position_text.h"
#include "model/variant.h"
#include "model/variant_input.h"

namespace staircase {
namespace {

// An unknown name fails the calling test but doesn't stop it: EXPECT_TRUE is non-fatal, and
// falling back to the default variant avoids reading an empty optional.
TVariant Named(std::string_view name) {
    const std::optional<TVariant> variant = FindVariant(name);
    EXPECT_TRUE(variant) << name;
    return variant.value_or(DefaultVariant());
}

// Turns a mask into square names, so that expectations and failure output read like the board
// instead of as bit patterns.
std::string Squares(const TVariant& variant, TMask mask) { return FormatVariantPosition(variant, mask); }

TEST(Variants, EveryBoardWithEveryHouseThatFits) {
    // Size, first and last entry together pin the order of the list as well as its length.
    EXPECT_EQ(AllVariants().size(), 29u);
    EXPECT_EQ(AllVariants().front().Name(), "4x4-3");
    EXPECT_EQ(AllVariants().back().Name(), "8x8-15");
    EXPECT_FALSE(FindVariant("4x4-15"));  // five ranks of house on four
    EXPECT_FALSE(FindVariant("9x9-10"));
    EXPECT_FALSE(FindVariant("6x6-7"));
    // The piece count is a required part of the name, while blanks around the name are ignored.
    EXPECT_FALSE(FindVariant("6x6"));
    EXPECT_TRUE(FindVariant(" 6x6-10 "));
    EXPECT_TRUE(DefaultVariant().IsDefault());
    EXPECT_EQ(DefaultVariant().TableFileName(), "staircase-6x6-10.dat");
}

// Each start is its house turned half round the board, so h8 answers to c3 on 6x6 and to d4 on
// 5x5. The two may overlap: in 5x5-15 they share h4, g5, f6, e7 and d8.
TEST(Variants, HousesAndStartsAsTheBoardShowsThem) {
    const struct {
        const char* name;
        const char* house;
        const char* start;
        const char* range;
        // The number of ways to choose the pieces' squares, e.g. 3 of 16 gives 560. The 8x8 counts
        // exceed 32 bits, hence int64_t.
        int64_t placements;
    } cases[] = {
        {"6x6-10", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6", "c3..h8", 254'186'856},
        {"4x4-3", "h7 g8 h8", "e5 f5 e6", "e5..h8", 560},
        {"8x8-9", "f6 g6 h6 f7 g7 h7 f8 g8 h8", "a1 b1 c1 a2 b2 c2 a3 b3 c3", "a1..h8", 27'540'584'512},
        {"5x5-12", "e6 f6 g6 h6 e7 f7 g7 h7 e8 f8 g8 h8", "d4 e4 f4 g4 d5 e5 f5 g5 d6 e6 f6 g6", "d4..h8", 5'200'300},
        {"5x5-15", "h4 g5 h5 f6 g6 h6 e7 f7 g7 h7 d8 e8 f8 g8 h8",
         "d4 e4 f4 g4 h4 d5 e5 f5 g5 d6 e6 f6 d7 e7 d8", "d4..h8", 3'268'760},
        {"8x8-10", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", "a1 b1 c1 d1 a2 b2 c2 a3 b3 a4", "a1..h8", 151'473'214'816},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVariant variant = Named(c.name);
        EXPECT_EQ(Squares(variant, variant.GoalMask()), c.house);
        EXPECT_EQ(Squares(variant, variant.StartMask()), c.start);
        EXPECT_EQ(variant.SquareRange(), c.range);
        EXPECT_EQ(variant.PlacementCount(), c.placements);
    }
}

// The default variant numbers placements exactly as the table does.
TEST(VariantIndex, DefaultNumbersAsTheTable) {
    const TVariant& variant = DefaultVariant();
    // A constant seed repeats the same sample on every run, so a failing index can be reproduced.
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<int32_t> pick(0, PositionCount - 1);
    std::vector<int32_t> indices = {0, 1, GoalIndex, 253'873'520, PositionCount - 1};
    for (int k = 0; k < 2000; ++k) indices.push_back(pick(generator));
    for (int32_t index : indices) {
        TPosition position;
        IndexToPosition(index, position);
        // The cell array and the mask are bridged through square names, so the comparison doesn't
        // rely on both numbering their squares alike.
        const TMask mask = ParseVariantPosition(variant, FormatPosition(position));
        ASSERT_EQ(variant.IndexOfMask(mask), index);
        ASSERT_EQ(variant.MaskOfIndex(index), mask);
    }
    EXPECT_EQ(variant.IndexOfMask(variant.GoalMask()), GoalIndex);
}

// Every index of the small variants, both ways, and the ends of the big ones.
TEST(VariantIndex, OneToOne) {
    for (const char* name : {"4x4-3", "4x4-9", "4x4-12", "5x5-6"}) {
        SCOPED_TRACE(name);
        const TVariant variant = Named(name);
        std::set<TMask> seen;
        for (int64_t index = 0; index < variant.PlacementCount(); ++index) {
            const TMask mask = variant.MaskOfIndex(index);
            ASSERT_EQ(__builtin_popcountll(mask), variant.Pieces());
            // No bit may lie beyond the board. The shift is defined because these boards have 16
            // or 25 squares; shifting a 64-bit mask by 64 would not be.
            ASSERT_EQ(mask >> variant.Squares(), 0u);
            ASSERT_EQ(variant.IndexOfMask(mask), index);
            seen.insert(mask);
        }
        // Distinct masks, each with the right number of pieces on the board, and as many as there
        // are placements: none is missing. For 4x4-3 that means 560 different masks.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), variant.PlacementCount());
    }
    for (const TVariant& variant : AllVariants()) {
        SCOPED_TRACE(variant.Name());
        // First, one inside and last: 0, 186 and 559 for 4x4-3. Walking billions of indices would
        // take too long.
        for (const int64_t index : {int64_t{0}, variant.PlacementCount() / 3, variant.PlacementCount() - 1})
            EXPECT_EQ(variant.IndexOfMask(variant.MaskOfIndex(index)), index);
        // One piece too few, or one off the board.
        EXPECT_EQ(variant.IndexOfMask(variant.GoalMask() & (variant.GoalMask() - 1)), -1);
        // On 8x8 every bit of the mask is a square, so there is no bit off the board to set.
        if (variant.Squares() < 64) {
            // Dropping the lowest piece and adding the first bit past the board keeps the piece
            // count right, so only the stray bit can cause the -1.
            EXPECT_EQ(variant.IndexOfMask((variant.GoalMask() & (variant.GoalMask() - 1)) | TMask{1} << variant.Squares()), -1);
        }
    }
}

TEST(VariantInput, ReadsSquaresOrAnIndexAndSaysWhatIsWrong) {
    const TVariant variant = Named("5x5-6");
    // Case, order and the mix of commas and blanks don't matter; the output comes back in board
    // order.
    EXPECT_EQ(Squares(variant, ParseVariantPosition(variant, "H8, g8 h7 F8 g7 h6")), "h6 g7 h7 f8 g8 h8");
    EXPECT_EQ(ParseVariantPosition(variant, " 0 "), variant.MaskOfIndex(0));
    const struct {
        // Each text has one fault, and the message must match word for word. The repeated d4 comes
        // among six names, so the count alone would not reveal it; 177100 is the first index past
        // the end.
        const char* text;
        const char* message;
    } cases[] = {
        {"c3 d4 e4 f4 g4 h4", "unknown square name \"c3\" (squares of 5x5-6 are d4..h8)"},
        {"d4 d4 e4 f4 g4 h4", "square \"d4\" is given twice"},
        {"d4 e4 f4 g4 h4 d5 e5", "too many squares: \"e5\" is square 7, a position of 5x5-6 has exactly 6"},
        {"d4 e4", "only 2 squares given, a position of 5x5-6 has exactly 6"},
        {"", "no squares given, a position of 5x5-6 has exactly 6"},
        {"177100", "index \"177100\" is out of range (an index of 5x5-6 is a whole number from 0 to 177099)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseVariantPosition(variant, c.text);
            // Reached only if nothing was thrown; without it, wrongly accepted input would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const VariantInputError& error) {
            // The std::string makes this compare characters; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // Digits followed by a letter are refused as a whole, not read as 12, and a number too large
    // for 64 bits must throw too.
    EXPECT_THROW(ParseVariantIndex(variant, "12a"), VariantInputError);
    EXPECT_THROW(ParseVariantIndex(variant, "99999999999999999999999"), VariantInputError);
}

}  // namespace
}  // namespace staircase
