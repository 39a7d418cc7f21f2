#include "model/quoted_input.h"

#include <gtest/gtest.h>

#include <string>

namespace staircase {
namespace {

struct QuoteCase {
    std::string input;
    std::string quoted;
};

// Echoed input can neither steer the terminal nor fill it.
TEST(QuoteInput, EscapesControlBytesAndCutsLongInputShort) {
    const QuoteCase cases[] = {
        {"c3", "\"c3\""},
        {"a\nb", "\"a\\x0ab\""},
        {"\x1b]0;TITLE\a", "\"\\x1b]0;TITLE\\x07\""},
        {"say \"hi\"", "\"say \\x22hi\\x22\""},
        {std::string(131'071, 'x'), "\"" + std::string(24, 'x') + "...\""},
        {"\xd0\x96", "\"\\xd0\\x96\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteInput(c.input), c.quoted);
}

}  // namespace
}  // namespace staircase
