/*
 * Words a position error as one sentence: its kind picks a template, WindowText gives that
 * template in the interface language, and the offending text or the count fills the markers. Text
 * that came from the user goes through Quoted first, which makes it printable and short.
 */
#include "window/position_error_text.h"

#include "model/position_index.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// The macro marks a text for translation and leaves it unchanged; the lookup waits for WindowText
// at each call.
constexpr const char* UnknownSquareText = QT_TRANSLATE_NOOP("staircase", "Нет поля %1: поля — от c3 до h8.");
constexpr const char* SquareTwiceText = QT_TRANSLATE_NOOP("staircase", "Поле %1 названо дважды.");
constexpr const char* TooManySquaresText = QT_TRANSLATE_NOOP("staircase", "Полей больше десяти: %1 — лишнее.");
constexpr const char* NoSquaresText = QT_TRANSLATE_NOOP("staircase", "Не названо ни одного поля.");
constexpr const char* TooFewSquaresText = QT_TRANSLATE_NOOP("staircase", "Названо полей: %1, а в позиции их 10.");
constexpr const char* NoIndexText = QT_TRANSLATE_NOOP("staircase", "Номер позиции пуст.");
constexpr const char* NotAnIndexText = QT_TRANSLATE_NOOP("staircase", "%1 — не номер позиции.");
constexpr const char* IndexOutOfRangeText = QT_TRANSLATE_NOOP("staircase", "Номера позиций — от 0 до %2, а не %1.");
// The quotation marks are a template too, so a translation can use its own.
constexpr const char* QuotedText = QT_TRANSLATE_NOOP("staircase", "«%1»");

// Longer pasted words are cut short, so that a whole clipboard of text
// never fills the box.
constexpr qsizetype MostQuoted = 24;

// The offending text as the user gave it, in quotes; characters that do not
// print (control characters, broken UTF-8) show as the replacement mark.
QString Quoted(const std::string& text) {
    QString shown;
    // Works on one UTF-16 unit at a time and swaps one for one, so the length tested below is that
    // of the decoded text.
    for (const QChar c : QString::fromUtf8(text)) shown += c.isPrint() ? c : QChar(QChar::ReplacementCharacter);
    // A text of 24 units stays whole; one of 25 keeps its first 24 and gains the ellipsis.
    if (shown.size() > MostQuoted) shown = shown.left(MostQuoted) + QStringLiteral("…");
    return WindowText(QuotedText).arg(shown);
}

}  // namespace

QString PositionErrorText(const PositionError& error) {
    switch (error.Kind) {
        case PositionErrorKind::UnknownSquareName:
            return WindowText(UnknownSquareText).arg(Quoted(error.Text));
        case PositionErrorKind::SquareGivenTwice:
            return WindowText(SquareTwiceText).arg(Quoted(error.Text));
        case PositionErrorKind::TooManySquares:
            return WindowText(TooManySquaresText).arg(Quoted(error.Text));
        case PositionErrorKind::NoSquares:
            return WindowText(NoSquaresText);
        case PositionErrorKind::TooFewSquares:
            return WindowText(TooFewSquaresText).arg(error.Count);
        case PositionErrorKind::NoIndex:
            return WindowText(NoIndexText);
        case PositionErrorKind::NotAnIndex:
            return WindowText(NotAnIndexText).arg(Quoted(error.Text));
        case PositionErrorKind::IndexOutOfRange:
            // The first arg fills %1, though %2 stands earlier in the sentence. Indices start at
            // 0, so the highest is one less than the count.
            return WindowText(IndexOutOfRangeText).arg(Quoted(error.Text)).arg(PositionCount - 1);
    }
    // Reached when the kind matches none of the cases above.
    return WindowText(NoSquaresText);
}

}  // namespace staircase
