/*
 * Checks the conversion between text and positions or indices. Fixed tables hold accepted texts
 * with their results and refused texts with a fragment of the expected message. The strict parsers
 * want exactly ten squares or a bare number, while the ParseSquares family takes any number of
 * squares, and the tests mark where the two differ. FormatPosition is tested on its own and then
 * used for round trips, which rely on its output being readable by the parsers again.
 */
#include "model/position_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/board_setups.h"
#include "model/position_index.h"
#include "model/position_input.h"

namespace staircase {
namespace {

struct GoodPositionCase {
    const char* text;
    // Comparing indices shows that differently written texts give the same ten pieces without
    // spelling out a board for each.
    int32_t index;  // the index of the position the text names
};

// Order, case and separators do not matter; every text names one position.
const GoodPositionCase goodPositions[] = {
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6", 253'873'520},
    {"c6 d5 c5 e4 d4 c4 f3 e3 d3 c3", 253'873'520},
    {"C3 D3 E3 F3 C4 D4 E4 C5 D5 C6", 253'873'520},
    {"c3,d3,e3,f3,c4,d4,e4,c5,d5,c6", 253'873'520},
    {"  c3, d3 ,e3,,f3   c4\td4\ne4\r\nc5 , d5 c6 ,", 253'873'520},
    {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", GoalIndex},
    {"H8 g8 F8 e8 h7 G7 f7 h6 g6 H5", GoalIndex},
    {"e7 f7 g7 h7 c8 d8 e8 f8 g8 h8", 0},
    {"c3 d3 e3 f3 g3 h3 c4 d4 e4 h8", 254'186'855},
};

TEST(PositionParser, ReadsTenSquaresInAnyOrderCaseAndSeparation) {
    for (const auto& c : goodPositions) {
        SCOPED_TRACE(c.text);
        const TPosition position = ParsePosition(c.text);
        EXPECT_EQ(PositionToIndex(position), c.index);
        // Everything outside the ten pieces is the empty board.
        TPosition cleared = position;
        // Taking the pieces off again must leave EmptyBoard exactly, border included. No check for
        // playable cells is needed, because a border cell does not hold Piece.
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (cleared[cell] == Piece) cleared[cell] = Empty;
        EXPECT_EQ(cleared, EmptyBoard);
    }
}

struct BadPositionCase {
    const char* text;
    // Only a fragment is looked for, so the rest of the sentence may be reworded without touching
    // this table.
    const char* named;  // the part of the message that names the fault
};

// Only blanks and commas part the tokens here, so "c6;" and "c3d3" are each one unknown name. Case
// is ignored when looking for repeats, but the message quotes the name as typed. The literal
// before "3" is split because a hex escape would otherwise take in the digit as well.
const BadPositionCase badPositions[] = {
    {"", "no squares"},
    {" , ,\t", "no squares"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5", "only 9"},
    {"c3", "only 1"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 c7", "\"c7\" is the 11th"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c3", "\"c3\" is given twice"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 C3", "\"C3\" is given twice"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 b3", "unknown square name \"b3\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 i3", "unknown square name \"i3\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c2", "unknown square name \"c2\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c9", "unknown square name \"c9\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6;", "unknown square name \"c6;\""},
    {"c3d3 e3 f3 c4 d4 e4 c5 d5 c6", "unknown square name \"c3d3\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 3c", "unknown square name \"3c\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c", "unknown square name \"c\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 \xc3\xa9" "3", "unknown square name \"\\xc3\\xa93\""},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 C\x03", "unknown square name \"C\\x03\""},
};

TEST(PositionParser, RejectsBadTextWithOneLineNamingTheFault) {
    for (const auto& c : badPositions) {
        SCOPED_TRACE(c.text);
        try {
            ParsePosition(c.text);
            // Getting here means that nothing was thrown; the failure is recorded and the loop
            // goes on to the next text.
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(PositionParser, ShortensVeryLongTokensInTheMessage) {
    try {
        ParsePosition(std::string(100'000, 'x'));
        ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
        // The message has to stay short however long the token is, here 100'000 characters.
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

TEST(PositionFormatter, WritesPiecesInAscendingCellOrder) {
    EXPECT_EQ(FormatPosition(GoalPosition), "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8");
    // h8 is given first and comes out last, and C3 comes out in lower case: the text depends on
    // the board alone, not on how it was entered.
    EXPECT_EQ(FormatPosition(ParsePosition("h8 C3 e4, d4 c4 f3 e3 d3 g3 h3")), "c3 d3 e3 f3 g3 h3 c4 d4 e4 h8");
    // Formatting does not insist on ten pieces; a board without pieces gives an empty text.
    EXPECT_EQ(FormatPosition(EmptyBoard), "");
}

struct GoodIndexCase {
    const char* text;
    int32_t index;
};

// Leading zeros are allowed, so the number of digits alone can't decide whether an index is too
// large.
const GoodIndexCase goodIndices[] = {
    {"0", 0},
    {"44989", 44'989},
    {"254186855", 254'186'855},
    {"000000000000000000000000000007", 7},
};

TEST(IndexParser, ReadsDecimalIndicesInRange) {
    for (const auto& c : goodIndices) EXPECT_EQ(ParseIndex(c.text), c.index) << c.text;
}

// 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, so overflow must be noticed while
// reading. "-0" is refused for its sign although its value would be in range, and digits outside
// ASCII don't count as digits. Blanks around the number are refused here too, unlike in
// ParseSquaresOrIndex.
const char* const badIndices[] = {
    "",           "254186856", "4294967296", "99999999999999999999999999999", "-1", "-0", "+5", " 5",
    "5 ",         "5x",        "0x10",       "1e3",                           "1.0", "١",  "12,3", "\xef\xbc\x91",
};

TEST(IndexParser, RejectsJunkSignsAndValuesOutOfRange) {
    for (const char* text : badIndices) {
        SCOPED_TRACE(text);
        try {
            ParseIndex(text);
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

// Any number of squares is a board for ParseSquares; bad names and repeats
// are still refused.
TEST(SquaresParser, ReadsAnyNumberOfSquaresAndFormatsThemBack) {
    struct Case {
        const char* text;
        const char* formatted;  // the squares in ascending order
    };
    // None of these boards has ten pieces; ParsePosition would refuse them all, for having no, too
    // few or too many squares.
    const Case cases[] = {
        {"", ""},
        {"e4", "e4"},
        {"c3 h8 d5", "c3 d5 h8"},
        {"h8 c6 d5 c5 e4 d4 c4 f3 e3 d3 c3", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 h8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TPosition position = ParseSquares(c.text);
        EXPECT_EQ(FormatPosition(position), c.formatted);
        // The formatted text must lead back to the same board, so nothing is lost by sorting the
        // squares.
        EXPECT_EQ(ParseSquares(c.formatted), position);
    }
    EXPECT_EQ(FormatPosition(ParseSquares("H8, c3 e4")), "c3 e4 h8");
    EXPECT_EQ(CountPieces(ParseSquares("c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 h8")), 11);
    // A repeat is an error even though setting the same square twice would give a usable board.
    EXPECT_THROW(ParseSquares("c3 c3"), InputError);
    EXPECT_THROW(ParseSquares("c3 i9"), InputError);
}

// What the window pastes: any board FormatPosition wrote, from none to all
// 36 squares, or an index.
TEST(SquaresOrIndexParser, ReadsBackEveryBoardAndIndices) {
    TPosition full = EmptyBoard;
    // The range from first to last playable cell includes the border cells between rows. Without
    // the check they would be filled as well, and no parsed board could equal this one.
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell)) full[cell] = Piece;
    TPosition one = EmptyBoard;
    one[CellOfName("h8")] = Piece;
    for (const TPosition& board : {EmptyBoard, one, StartPosition, full})
        EXPECT_EQ(ParseSquaresOrIndex(FormatPosition(board)), board) << FormatPosition(board);
    // Blank text is the board without pieces, so that an empty board survives copying and pasting;
    // ParsePosition reports the same kind of text as having no squares.
    EXPECT_EQ(ParseSquaresOrIndex(" \n\t"), EmptyBoard);
    EXPECT_EQ(ParseSquaresOrIndex(" 44989\n"), GoalPosition);
    // A number that is too large is reported as an error and does not fall back to some board.
    EXPECT_THROW(ParseSquaresOrIndex("254186856"), InputError);
    EXPECT_THROW(ParseSquaresOrIndex("c3 c3"), InputError);
}

}  // namespace
}  // namespace staircase
