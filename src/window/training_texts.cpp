/*
 * Puts together the training's caption, closing summary and score lines from translated templates.
 * Numbers and counted words are worded first and then set into the numbered places, so a
 * translation may reorder them. Parts with nothing to report are left out.
 */
#include "window/training_texts.h"

#include <QStringList>

#include "moves/move_path.h"

namespace staircase {

// `lastCost` counts only once a move is made: with `movesMade` 3 and `lastCost` 1 the Russian
// caption ends in "ход 3: +1", with `movesMade` 0 it stops after the optimum.
QString TrainingCaption(int32_t optimum, int32_t movesMade, int32_t lastCost) {
    QString caption = WindowText(TrainingCaptionText).arg(CountedText(optimum, MovesWords));
    if (movesMade > 0)
        caption += QStringLiteral(" \u2014 ") +
                   WindowText(TrainingLastMove).arg(QString::number(movesMade), GradeWord(lastCost));
    return caption;
}

QString TrainingSummaryText(const TTrainingSummary& summary) {
    QString text = WindowText(SummaryReached).arg(CountedText(summary.Moves, MovesWords), NumberText(summary.Optimum));
    text += QLatin1Char('\n') +
            WindowText(SummaryBestMoves).arg(NumberText(summary.OptimalMoves), NumberText(summary.Moves));
    // Joined by a space, so the hints share the line of the best moves.
    if (summary.Hints > 0) text += QLatin1Char(' ') + WindowText(SummaryHints).arg(NumberText(summary.Hints));
    if (!summary.Costly.empty()) {
        QStringList costly;
        for (const TRecordEntry& entry : summary.Costly)
            costly << WindowText(CostlyMove).arg(QString::number(entry.Number),
                                                 QString::fromStdString(PathText(entry.Path)),
                                                 CountedText(entry.Cost, MovesWords));
        // Entries keep the order of `Costly`, on a line of their own.
        text += QLatin1Char('\n') + WindowText(SummaryCostlyMoves).arg(costly.join(QStringLiteral("; ")));
    }
    return text;
}

QString ScoreText(int32_t distance, const TDistanceScore& score) {
    return WindowText(ScoreLine).arg(CountedText(distance, MovesWords), CountedText(score.Tries, TriesWords),
                                     NumberText(score.SolvedOptimally), NumberText(score.BestStreak));
}

}  // namespace staircase
