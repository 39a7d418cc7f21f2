// Training in the window: starting and leaving it, the grid and caption that
// hide the answer, the grade of each move on the board, the summary at the
// house and the scores kept in the settings. The grading and the hidden
// information are the study mid-end's; this file only shows them.
#include <QSettings>
#include <QStringList>

#include "window/Unit1.h"
#include "window/string_grid.h"
#include "window/training_texts.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// The user's settings of the program, where the scores are kept.
const QString SettingsName = QStringLiteral("staircase");

QString ScoreKey(int32_t distance, const char* field) {
    return QStringLiteral("training/distance%1/%2").arg(distance, 2, 10, QLatin1Char('0')).arg(field);
}

TDistanceScore LoadScore(QSettings& settings, int32_t distance) {
    TDistanceScore score;
    score.Tries = settings.value(ScoreKey(distance, "tries"), 0).toInt();
    score.SolvedOptimally = settings.value(ScoreKey(distance, "optimal"), 0).toInt();
    score.Streak = settings.value(ScoreKey(distance, "streak"), 0).toInt();
    score.BestStreak = settings.value(ScoreKey(distance, "best_streak"), 0).toInt();
    return score;
}

void SaveScore(QSettings& settings, int32_t distance, const TDistanceScore& score) {
    settings.setValue(ScoreKey(distance, "tries"), score.Tries);
    settings.setValue(ScoreKey(distance, "optimal"), score.SolvedOptimally);
    settings.setValue(ScoreKey(distance, "streak"), score.Streak);
    settings.setValue(ScoreKey(distance, "best_streak"), score.BestStreak);
}

QString SummaryText(const TTrainingSummary& summary) {
    QString text = WindowText(SummaryReached)
                       .arg(QString::number(summary.Moves), MovesWord(summary.Moves), QString::number(summary.Optimum));
    text += QLatin1Char('\n') +
            WindowText(SummaryBestMoves).arg(QString::number(summary.OptimalMoves), QString::number(summary.Moves));
    if (summary.Hints > 0) text += QLatin1Char(' ') + WindowText(SummaryHints).arg(summary.Hints);
    if (!summary.Costly.empty()) {
        QStringList costly;
        for (const TRecordEntry& entry : summary.Costly)
            costly << QStringLiteral("%1. %2 (+%3)")
                          .arg(entry.Number)
                          .arg(QString::fromStdString(PathText(entry.Path)))
                          .arg(entry.Cost);
        text += QLatin1Char('\n') + WindowText(SummaryCostlyMoves).arg(costly.join(QStringLiteral(", ")));
    }
    return text;
}

}  // namespace

void TForm1::StartTraining() {
    if (startup_ != TStartup::Ready) return;
    if (!Distances) {
        ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsTable));
        return;
    }
    if (!study_.StartTraining(*Distances)) {
        ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsPosition));
        return;
    }
    gradeMark_.reset();
    UpdateActions();
    ShowStep();
}

void TForm1::StartRandomTraining() {
    if (ShowRandomPuzzle()) StartTraining();
}

void TForm1::StopTraining() {
    if (!study_.Training()) return;
    study_.StopTraining();
    gradeMark_.reset();
    UpdateActions();
    ShowStep();
}

void TForm1::ShowHint() {
    const std::optional<MovePath> hint = study_.Hint();
    if (!hint) return;
    StringGrid1->clearSelection();
    markedPath_ = hint;
    clientArea_->update();
}

void TForm1::ShowMoveMade() {
    UpdateActions();
    if (study_.Training() && Distances) {
        const TPlayRecord record = study_.Record(Distances.get());
        if (record.Current) {
            const TRecordEntry& move = record.Moves[*record.Current];
            gradeMark_ = {move.Path.Reached(), move.Cost};
            gradeMarkTimer_.start();
        }
    }
    ShowStep();
}

void TForm1::ShowTrainingCaption() {
    const TTrainingSummary summary = study_.TrainingSummary();
    const TPlayRecord record = study_.Record(Distances.get());
    const int32_t lastCost = record.Current ? record.Moves[*record.Current].Cost : 0;
    setWindowTitle(TrainingCaption(summary.Optimum, summary.Moves, lastCost));
}

void TForm1::ShowTrainingAnalysis(const TPosition& position) {
    study_.Analyse(position, Distances.get());
    markedPath_.reset();
    ShowTrainingCaption();

    // The moves by their text alone: no totals, no colours, no numbers on
    // the pieces.
    const std::vector<TTrainingMove> moves = study_.TrainingMoves();
    StringGrid1->clearSelection();
    StringGrid1->setCurrentItem(nullptr);
    const int rowCount = static_cast<int>(moves.size());
    StringGrid1->setRowCount(rowCount);
    for (int k = 0; k < rowCount; ++k) {
        SetGridCell(*StringGrid1, 0, k, QString::fromStdString(moves[static_cast<size_t>(k)].Text));
        SetGridCell(*StringGrid1, 1, k, QString());
        SetGridCellBackground(*StringGrid1, 0, k, QBrush());
        SetGridCellBackground(*StringGrid1, 1, k, QBrush());
    }
    StringGrid1->scrollToTop();
    clientArea_->update();
    if (study_.TrainingOver()) FinishTraining();
}

void TForm1::FinishTraining() {
    const TTrainingSummary summary = study_.TrainingSummary();
    QSettings settings(SettingsName, SettingsName);
    TDistanceScore score = LoadScore(settings, summary.Optimum);
    score.Count(summary.TotalCost == 0 && summary.Hints == 0);
    SaveScore(settings, summary.Optimum, score);

    // The house with its full analysis behind the summary.
    study_.StopTraining();
    UpdateActions();
    ShowAnalysis(CurrentPosition);
    ShowMessage(QMessageBox::Information, SummaryText(summary));
    if (summary.FirstMistakeStep && confirmation_(WindowText(ReplayQuestion))) {
        study_.GoToStep(*summary.FirstMistakeStep);
        UpdateActions();
        ShowStep();
        StartBestLine();
    }
}

void TForm1::ShowTrainingScores() {
    QSettings settings(SettingsName, SettingsName);
    QStringList lines;
    for (int32_t distance = 1; distance <= RandomPuzzleMaxDistance; ++distance) {
        const TDistanceScore score = LoadScore(settings, distance);
        if (score.Tries == 0) continue;
        lines << WindowText(ScoreLine).arg(QString::number(distance), MovesWord(distance),
                                           QString::number(score.Tries), QString::number(score.SolvedOptimally),
                                           QString::number(score.BestStreak));
    }
    ShowMessage(QMessageBox::Information,
                lines.isEmpty() ? WindowText(NoScores) : lines.join(QLatin1Char('\n')));
}

}  // namespace staircase
