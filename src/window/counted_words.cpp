/*
 * Writes a count with its noun: NumberText groups the digits, CountedWord picks the form, and
 * CountedText joins them. Both read the interface language at each call.
 */
#include "window/counted_words.h"

#include <QLocale>

#include "window/interface_language.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// Form goes in as the disambiguation, which keeps apart entries with the same Russian text.
QString Translated(const TWordForm& form) {
    return QCoreApplication::translate(WindowTextContext, form.Source, form.Form);
}

}  // namespace

QString NumberText(int64_t value) {
    const QLocale locale(InterfaceLanguage() == TLanguage::English ? QLocale::English : QLocale::Russian);
    return locale.toString(static_cast<qlonglong>(value));
}

QString CountedWord(int64_t count, const TCountedWord& word) {
    // The sign plays no part in the choice: -1 takes the form of 1.
    const int64_t size = count < 0 ? -count : count;
    if (InterfaceLanguage() == TLanguage::English) return Translated(size == 1 ? word.One : word.Many);
    const int64_t lastTwo = size % 100;
    const int64_t last = size % 10;
    // Must come before the last digit is looked at: 112 ends in 2 but takes Many, while 22 takes
    // Few.
    if (lastTwo >= 11 && lastTwo <= 14) return Translated(word.Many);
    if (last == 1) return Translated(word.One);
    if (last >= 2 && last <= 4) return Translated(word.Few);
    return Translated(word.Many);
}

QString CountedText(int64_t count, const TCountedWord& word) {
    return NumberText(count) + QLatin1Char(' ') + CountedWord(count, word);
}

}  // namespace staircase
