// Feeds the parsers random and malformed text from a fixed seed: whatever
// they get, they either return a sound result or raise InputError with a
// short one-line message.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/position_text.h"
#include "model/position_index.h"

namespace staircase {
namespace {

const std::string validText = "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6";

class ParserFuzz : public ::testing::Test {
protected:
    std::mt19937 random{20'261'215};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::string RandomBytes(int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>(Uniform(0, 255));
        return text;
    }

    std::string FromAlphabet(std::string_view alphabet, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += alphabet[Uniform(0, static_cast<int>(alphabet.size()) - 1)];
        return text;
    }

    // A valid position text with one small fault or harmless change.
    std::string NearMiss() {
        std::string text = validText;
        switch (Uniform(0, 4)) {
        case 0: text[Uniform(0, static_cast<int>(text.size()) - 1)] = static_cast<char>(Uniform(32, 126)); break;
        case 1: text.insert(text.begin() + Uniform(0, static_cast<int>(text.size())), static_cast<char>(Uniform(0, 255))); break;
        case 2: text.erase(text.begin() + Uniform(0, static_cast<int>(text.size()) - 1)); break;
        case 3: text += ' ' + FromAlphabet("cdefghij", 1) + FromAlphabet("123456789", 1); break;
        default: text = text.substr(0, Uniform(0, static_cast<int>(text.size())));
        }
        return text;
    }

    // Multi-byte UTF-8 (Cyrillic letters that look like Latin ones, full-width
    // digits, wide blanks), byte sequences that are not UTF-8 at all, and a
    // few plain characters and NUL bytes among them.
    std::string Utf8Garbage() {
        using namespace std::string_view_literals;
        static constexpr std::string_view pieces[] = {
            "\xd1\x81"sv, "\xd0\xb5"sv, "\xef\xbc\x93"sv, "\xe2\x80\x83"sv, "\xc2\xa0"sv,
            "\x80"sv,     "\xc0\xaf"sv, "\xed\xa0\x80"sv, "\xf4\x90\x80\x80"sv, "\xff"sv,
            "c"sv,        "3"sv,        " "sv,            ","sv,                "\0"sv,
        };
        std::string text;
        for (int i = Uniform(0, 30); i > 0; --i) text += pieces[Uniform(0, std::size(pieces) - 1)];
        return text;
    }

    // Eight to twelve tokens, mostly square names in either case, between
    // runs of separators: some texts are valid, most are near it.
    std::string TokensAndSeparators() {
        std::string text = FromAlphabet(" ,\t", Uniform(0, 2));
        for (int i = Uniform(8, 12); i > 0; --i) {
            if (Uniform(0, 19) == 0)
                text += FromAlphabet("abcdefghijk0123456789", Uniform(1, 3));
            else
                text += FromAlphabet("cdefghCDEFGH", 1) + FromAlphabet("345678", 1);
            text += FromAlphabet(" ,\t\r\n", Uniform(1, 3));
        }
        return text;
    }
};

// A returned position holds ten pieces on playable cells and nothing else,
// and its written form reads back as the same position.
void ExpectSoundPosition(const std::string& text) {
    try {
        const TPosition position = ParsePosition(text);
        ASSERT_EQ(CountPieces(position), PieceCount);
        TPosition cleared = position;
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (cleared[cell] == Piece) cleared[cell] = Empty;
        ASSERT_EQ(cleared, EmptyBoard);
        ASSERT_EQ(ParsePosition(FormatPosition(position)), position);
        const int32_t index = PositionToIndex(position);
        ASSERT_TRUE(index >= 0 && index < PositionCount);
    } catch (const InputError& error) {
        const std::string message = error.what();
        ASSERT_FALSE(message.empty());
        ASSERT_EQ(message.find('\n'), std::string::npos) << message;
        ASSERT_LT(message.size(), 200u) << message;
    }
}

void ExpectSoundIndex(const std::string& text) {
    try {
        const int32_t index = ParseIndex(text);
        ASSERT_TRUE(index >= 0 && index < PositionCount);
        ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
    } catch (const InputError& error) {
        const std::string message = error.what();
        ASSERT_EQ(message.find('\n'), std::string::npos) << message;
        ASSERT_LT(message.size(), 200u) << message;
    }
}

TEST_F(ParserFuzz, RandomBytes) {
    for (int i = 0; i < 20'000; ++i) {
        const std::string text = RandomBytes(Uniform(0, 64));
        ExpectSoundPosition(text);
        ExpectSoundIndex(text);
    }
}

TEST_F(ParserFuzz, NamesAndSeparatorsInAnyMix) {
    int accepted = 0;
    for (int i = 0; i < 20'000; ++i) {
        const std::string text = TokensAndSeparators();
        ExpectSoundPosition(text);
        try {
            ParsePosition(text);
            ++accepted;
        } catch (const InputError&) {
        }
    }
    EXPECT_GT(accepted, 0) << "the mix should sometimes form a valid position";
}

TEST_F(ParserFuzz, NearMissesOfAValidPosition) {
    for (int i = 0; i < 20'000; ++i) ExpectSoundPosition(NearMiss());
}

TEST_F(ParserFuzz, Utf8Garbage) {
    for (int i = 0; i < 20'000; ++i) ExpectSoundPosition(Utf8Garbage());
}

TEST_F(ParserFuzz, LongTexts) {
    for (const std::string& text : {std::string(1 << 20, ' '), std::string(1 << 20, ','), std::string(1 << 20, 'c'),
                                    std::string(1 << 20, '9'), [] {
                                        std::string names;
                                        while (names.size() < (1 << 20)) names += validText + ",";
                                        return names;
                                    }()}) {
        ExpectSoundPosition(text);
        ExpectSoundIndex(text);
    }
}

TEST_F(ParserFuzz, DigitsAndSigns) {
    for (int i = 0; i < 20'000; ++i) ExpectSoundIndex(FromAlphabet("0123456789+- x.", Uniform(0, 14)));
}

}  // namespace
}  // namespace staircase
