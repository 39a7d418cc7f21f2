// Counts as the window shows them: the digits grouped as the interface
// language groups them ("254 186 856", "254,186,856"), and the word after a
// count in the form the language picks for it: Russian has three ("1 ход",
// "2 хода", "5 ходов", "21 ход"), English two ("1 move", "2 moves").
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

namespace staircase {

// One form of a counted word: its Russian text and which form it is (one,
// few, many), as QT_TRANSLATE_NOOP3 gives them, so that two forms written
// alike in Russian ("1 байт", "5 байт") have English of their own.
struct TWordForm {
    const char* Source;
    const char* Form;
};

struct TCountedWord {
    TWordForm One;
    TWordForm Few;
    TWordForm Many;
};

inline constexpr TCountedWord MovesWords{QT_TRANSLATE_NOOP3("staircase", "ход", "one"),
                                         QT_TRANSLATE_NOOP3("staircase", "хода", "few"),
                                         QT_TRANSLATE_NOOP3("staircase", "ходов", "many")};
inline constexpr TCountedWord PositionsWords{QT_TRANSLATE_NOOP3("staircase", "позиция", "one"),
                                             QT_TRANSLATE_NOOP3("staircase", "позиции", "few"),
                                             QT_TRANSLATE_NOOP3("staircase", "позиций", "many")};
inline constexpr TCountedWord BytesWords{QT_TRANSLATE_NOOP3("staircase", "байт", "one"),
                                         QT_TRANSLATE_NOOP3("staircase", "байта", "few"),
                                         QT_TRANSLATE_NOOP3("staircase", "байт", "many")};
inline constexpr TCountedWord TriesWords{QT_TRANSLATE_NOOP3("staircase", "попытка", "one"),
                                         QT_TRANSLATE_NOOP3("staircase", "попытки", "few"),
                                         QT_TRANSLATE_NOOP3("staircase", "попыток", "many")};

// A number with the interface language's grouping of digits.
QString NumberText(int64_t value);
// The word's form for `count` in the interface language.
QString CountedWord(int64_t count, const TCountedWord& word);
// The count and its word: "254 186 856 позиций", "1 move".
QString CountedText(int64_t count, const TCountedWord& word);

}  // namespace staircase
