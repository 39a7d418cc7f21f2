// The texts of the training, written in Russian and given in the interface
// language by WindowText (window_texts.h).
#pragma once

#include <QString>
#include <cstdint>

#include "window/interface_language.h"
#include "window/window_texts.h"

namespace staircase {

inline constexpr const char* TrainingNeedsTable =
    QT_TRANSLATE_NOOP("staircase", "Для тренировки нужна загруженная база данных.");
inline constexpr const char* TrainingNeedsPosition =
    QT_TRANSLATE_NOOP("staircase", "Тренировка начинается с позиции из десяти фишек, которые ещё не в доме.");
inline constexpr const char* ReplayQuestion =
    QT_TRANSLATE_NOOP("staircase", "Показать лучшее решение с первой ошибки?");
inline constexpr const char* NoScores = QT_TRANSLATE_NOOP("staircase", "Тренировок ещё не было.");

// The summary at the end of a training, a sentence each: %1 moves (%2 the
// word "moves" for it), %3 the fewest; the best moves; the hints; the moves
// that cost more, as "3. c3-e3 (+1)" joined by commas.
inline constexpr const char* SummaryReached =
    QT_TRANSLATE_NOOP("staircase", "Дом достигнут за %1 %2, меньше всего нужно %3.");
inline constexpr const char* SummaryBestMoves = QT_TRANSLATE_NOOP("staircase", "Лучших ходов: %1 из %2.");
inline constexpr const char* SummaryHints = QT_TRANSLATE_NOOP("staircase", "Подсказок: %1.");
inline constexpr const char* SummaryCostlyMoves = QT_TRANSLATE_NOOP("staircase", "Ходы с потерей: %1.");
// A line of the scores: the distance %1 with its word %2, the tries, those
// solved without a loss, the longest run of them.
inline constexpr const char* ScoreLine =
    QT_TRANSLATE_NOOP("staircase", "%1 %2: попыток %3, без потерь %4, лучшая серия %5");

// The caption while training: %1 %2 moves to the house, then the number and
// grade of the last move.
inline constexpr const char* TrainingCaptionText = QT_TRANSLATE_NOOP("staircase", "Тренировка: %1 %2 до дома");
inline constexpr const char* TrainingLastMove = QT_TRANSLATE_NOOP("staircase", "ход %1: %2");
inline constexpr const char* BestGrade = QT_TRANSLATE_NOOP("staircase", "лучший");

// The word for moves after a number: Russian has three forms ("1 ход",
// "2 хода", "5 ходов"), English two ("1 move", "2 moves"); each language picks
// its form by its own rule, and the form is then translated.
inline constexpr const char* MovesOne = QT_TRANSLATE_NOOP("staircase", "ход");
inline constexpr const char* MovesFew = QT_TRANSLATE_NOOP("staircase", "хода");
inline constexpr const char* MovesMany = QT_TRANSLATE_NOOP("staircase", "ходов");

inline QString MovesWord(int32_t count) {
    if (InterfaceLanguage() == TLanguage::English) return WindowText(count == 1 ? MovesOne : MovesMany);
    const int32_t lastTwo = count % 100;
    const int32_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return WindowText(MovesMany);
    if (last == 1) return WindowText(MovesOne);
    if (last >= 2 && last <= 4) return WindowText(MovesFew);
    return WindowText(MovesMany);
}

// What the last move was worth, as the record and the board say it.
inline QString GradeWord(int32_t cost) {
    if (cost <= 0) return WindowText(BestGrade);
    return QStringLiteral("+%1").arg(cost);
}

inline QString TrainingCaption(int32_t optimum, int32_t movesMade, int32_t lastCost) {
    QString caption = WindowText(TrainingCaptionText).arg(QString::number(optimum), MovesWord(optimum));
    if (movesMade > 0)
        caption += QStringLiteral(" \u2014 ") +
                   WindowText(TrainingLastMove).arg(QString::number(movesMade), GradeWord(lastCost));
    return caption;
}

}  // namespace staircase
