/*
 * Checks that a rejected input is described in two forms that agree: as data (kind, offending
 * token, count) and as an English sentence. A table pairs each input with one of three parser
 * wrappers; the test runs the wrapper, catches the InputError, compares the details it carries,
 * and then expects the same sentence from DescribePositionError and from what(). A second test
 * uses one very long token, where the data and the sentence must differ.
 */
#include "model/position_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/position_input.h"
#include "model/position_text.h"

namespace staircase {
namespace {

using Parser = std::function<void(std::string_view)>;

// The wrappers give all three parsers one signature, so that a table row can point to any of them.
// The parsed result is dropped because only the exception matters here.
const Parser parsePosition = [](std::string_view text) { ParsePosition(text); };
const Parser parseIndex = [](std::string_view text) { ParseIndex(text); };
const Parser parseEither = [](std::string_view text) { ParsePositionOrIndex(text); };

struct ErrorCase {
    const char* input;
    const Parser* parser;
    // Fields a row leaves out keep their defaults and are still compared, so a fault without a
    // token or a count must leave those details at the defaults.
    PositionError expected;
    const char* wording;  // the command-line tool's message, whole
};

// Text holds the token as typed, including a raw control byte, which only the wording escapes.
// When twelve squares are given, the first surplus one, c7, is reported and not the last.
const ErrorCase errorCases[] = {
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 b3", &parsePosition, {.Kind = PositionErrorKind::UnknownSquareName, .Text = "b3"},
     "unknown square name \"b3\" (squares are c3 to h8)"},
    {"c3 d3 C\x1b", &parsePosition, {.Kind = PositionErrorKind::UnknownSquareName, .Text = "C\x1b"},
     "unknown square name \"C\\x1b\" (squares are c3 to h8)"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 C3", &parsePosition, {.Kind = PositionErrorKind::SquareGivenTwice, .Text = "C3"},
     "square \"C3\" is given twice"},
    {"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 c7 c8", &parsePosition, {.Kind = PositionErrorKind::TooManySquares, .Text = "c7"},
     "too many squares: \"c7\" is the 11th, a position has exactly 10"},
    {" ,\t", &parsePosition, {.Kind = PositionErrorKind::NoSquares}, "no squares given, a position has exactly 10"},
    {"c3 d3 e3", &parsePosition, {.Kind = PositionErrorKind::TooFewSquares, .Count = 3},
     "only 3 squares given, a position has exactly 10"},
    {"h8", &parsePosition, {.Kind = PositionErrorKind::TooFewSquares, .Count = 1},
     "only 1 square given, a position has exactly 10"},
    {"", &parseIndex, {.Kind = PositionErrorKind::NoIndex},
     "no index given (an index is a whole number from 0 to 254186855)"},
    {"12abc", &parseIndex, {.Kind = PositionErrorKind::NotAnIndex, .Text = "12abc"},
     "not an index: \"12abc\" (an index is a whole number from 0 to 254186855)"},
    {"254186856", &parseIndex, {.Kind = PositionErrorKind::IndexOutOfRange, .Text = "254186856"},
     "index \"254186856\" is out of range (an index is a whole number from 0 to 254186855)"},
    // Pasted text: blanks around an index are not part of it.
    {" 254186856\n", &parseEither, {.Kind = PositionErrorKind::IndexOutOfRange, .Text = "254186856"},
     "index \"254186856\" is out of range (an index is a whole number from 0 to 254186855)"},
    {"c3 d3", &parseEither, {.Kind = PositionErrorKind::TooFewSquares, .Count = 2},
     "only 2 squares given, a position has exactly 10"},
};

// Each fault comes back as its kind and details, and the English wording of
// those is the message the exception carries.
TEST(PositionError, ReportsKindAndDetailsAndWordsThemInEnglish) {
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(c.input);
        try {
            (*c.parser)(c.input);
            // Reached only when the parser returns normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(error.Error.Kind, c.expected.Kind);
            EXPECT_EQ(error.Error.Text, c.expected.Text);
            EXPECT_EQ(error.Error.Count, c.expected.Count);
            EXPECT_EQ(DescribePositionError(error.Error), c.wording);
            // what() returns a C string; STREQ compares its characters, where EXPECT_EQ would
            // compare two pointers.
            EXPECT_STREQ(error.what(), c.wording);
        }
    }
}

// The details keep the token whole; only its wording is shortened.
TEST(PositionError, KeepsALongTokenWholeAndShortensItsWording) {
    const std::string token(1000, 'x');
    try {
        ParsePosition(token);
        ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
        EXPECT_EQ(error.Error.Text, token);
        // Of the 1000 characters 24 are kept, and the three dots stand inside the quotes.
        EXPECT_EQ(DescribePositionError(error.Error),
                  "unknown square name \"" + std::string(24, 'x') + "...\" (squares are c3 to h8)");
    }
}

}  // namespace
}  // namespace staircase
