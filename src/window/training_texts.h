// The texts of the training, in UTF-8.
#pragma once

#include <QString>
#include <cstdint>

namespace staircase {

inline constexpr const char* TrainingNeedsTable = "Для тренировки нужна загруженная база данных.";
inline constexpr const char* TrainingNeedsPosition =
    "Тренировка начинается с позиции из десяти фишек, которые ещё не в доме.";
inline constexpr const char* TrainingSummaryTitle = "Тренировка окончена";
inline constexpr const char* ReplayQuestion = "Показать лучшее решение с первой ошибки?";
inline constexpr const char* ScoresTitle = "Статистика тренировок";
inline constexpr const char* NoScores = "Тренировок ещё не было.";

// "ход", "хода" or "ходов", as a Russian number before it asks.
inline QString MovesWord(int32_t count) {
    const int32_t lastTwo = count % 100;
    const int32_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return QString::fromUtf8("ходов");
    if (last == 1) return QString::fromUtf8("ход");
    if (last >= 2 && last <= 4) return QString::fromUtf8("хода");
    return QString::fromUtf8("ходов");
}

// What the last move was worth, as the record and the board say it.
inline QString GradeWord(int32_t cost) {
    if (cost <= 0) return QString::fromUtf8("лучший");
    return QStringLiteral("+%1").arg(cost);
}

// The caption while training: the task, and the grade of the last move.
inline QString TrainingCaption(int32_t optimum, int32_t movesMade, int32_t lastCost) {
    QString caption = QString::fromUtf8("Тренировка: %1 %2 до дома").arg(optimum).arg(MovesWord(optimum));
    if (movesMade > 0)
        caption += QString::fromUtf8(" — ход %1: %2").arg(movesMade).arg(GradeWord(lastCost));
    return caption;
}

}  // namespace staircase
