// The texts of the training, written in Russian and given in the interface
// language by WindowText (window_texts.h).
#pragma once

#include <QString>
#include <cstdint>

#include "study/training.h"
#include "window/counted_words.h"
#include "window/window_texts.h"

namespace staircase {

inline constexpr const char* TrainingNeedsTable =
    QT_TRANSLATE_NOOP("staircase", "Для тренировки нужна загруженная база данных.");
inline constexpr const char* TrainingNeedsPosition =
    QT_TRANSLATE_NOOP("staircase", "Тренировка начинается с позиции из десяти фишек, которые ещё не в доме.");
inline constexpr const char* ReplayQuestion =
    QT_TRANSLATE_NOOP("staircase", "Показать лучшее решение с первой ошибки?");
inline constexpr const char* NoScores = QT_TRANSLATE_NOOP("staircase", "Тренировок ещё не было.");
// The training's status line below the board: the last move's grade, and
// what a press did not do, until the next press.
inline constexpr const char* PressPieceFirst = QT_TRANSLATE_NOOP("staircase", "Сначала выберите фишку.");
// %1 the chosen piece's square, %2 the square pressed.
inline constexpr const char* CannotGoThere = QT_TRANSLATE_NOOP("staircase", "%1 не может пойти на %2.");
inline constexpr const char* NoMovesForPiece = QT_TRANSLATE_NOOP("staircase", "У фишки %1 нет ходов.");
// Said when Ctrl+T finds no puzzle on the board (not ten pieces, or the
// house) and takes the start position.
inline constexpr const char* TrainingFromStart = QT_TRANSLATE_NOOP("staircase", "Тренировка с начальной позиции.");

// The summary at the end of a training, a sentence each: the moves made
// (%1, counted) and the fewest (%2); the best moves; the hints; the moves
// that cost more, each as CostlyMove, joined by semicolons.
inline constexpr const char* SummaryReached =
    QT_TRANSLATE_NOOP("staircase", "Дом достигнут за %1, меньше всего нужно %2.");
inline constexpr const char* SummaryBestMoves = QT_TRANSLATE_NOOP("staircase", "Лучших ходов: %1 из %2.");
inline constexpr const char* SummaryHints = QT_TRANSLATE_NOOP("staircase", "Подсказок: %1.");
inline constexpr const char* SummaryCostlyMoves = QT_TRANSLATE_NOOP("staircase", "Ходы с потерей: %1.");
// A move that cost more: its number %1, its path %2 and the moves it cost
// %3, counted.
inline constexpr const char* CostlyMove = QT_TRANSLATE_NOOP("staircase", "ход %1, %2, потеря %3");
// A line of the scores: the distance %1 (counted in moves), the tries %2
// (counted), those solved without a loss %3, the longest run of them %4.
inline constexpr const char* ScoreLine =
    QT_TRANSLATE_NOOP("staircase", "%1: %2, без потерь %3, лучшая серия %4");

// The caption while training: %1 moves (counted) to the house, then the
// number and grade of the last move.
inline constexpr const char* TrainingCaptionText = QT_TRANSLATE_NOOP("staircase", "Тренировка: %1 до дома");
inline constexpr const char* TrainingLastMove = QT_TRANSLATE_NOOP("staircase", "ход %1: %2");
inline constexpr const char* BestGrade = QT_TRANSLATE_NOOP("staircase", "лучший");

// The word for moves after a number, in the interface language.
inline QString MovesWord(int32_t count) { return CountedWord(count, MovesWords); }

// What the last move was worth, as the record and the board say it.
inline QString GradeWord(int32_t cost) {
    if (cost <= 0) return WindowText(BestGrade);
    return QStringLiteral("+%1").arg(cost);
}

QString TrainingCaption(int32_t optimum, int32_t movesMade, int32_t lastCost);
// The summary in the house.
QString TrainingSummaryText(const TTrainingSummary& summary);
// One distance's line of the scores.
QString ScoreText(int32_t distance, const TDistanceScore& score);

}  // namespace staircase
