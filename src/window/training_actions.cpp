// Training in the window: starting and leaving it, the grid and caption that
// hide the answer, the grade of each move on the board, the summary at the
// house and the scores kept in the settings (window_settings.h). The grading and the hidden
// information are the study mid-end's; this file only shows them.
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>

#include "model/board_setups.h"
#include "moves/move_path.h"
#include "window/Unit1.h"
#include "window/string_grid.h"
#include "window/training_texts.h"
#include "window/window_texts.h"

namespace staircase {

void TForm1::StartTraining() {
    if (startup_ != TStartup::Ready) return;
    if (!Distances) {
        ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsTable));
        return;
    }
    bool fromStart = false;
    if (!study_.StartTraining(*Distances)) {
        // No puzzle on the board (fewer or more than ten pieces, or the
        // house): the start position's, and the status line says so.
        study_.Show(StartPosition);
        fromStart = true;
        if (!study_.StartTraining(*Distances)) {
            UpdateActions();
            ShowStep();
            ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsPosition));
            return;
        }
    }
    gradeMark_.reset();
    UpdateActions();
    ShowStep();
    if (fromStart) NotePress(TrainingFromStart);
}

void TForm1::StartRandomTraining() {
    if (ShowRandomPuzzle()) StartTraining();
}

void TForm1::StopTraining() {
    if (!study_.Training()) return;
    study_.StopTraining();
    gradeMark_.reset();
    RestoreGridColumns();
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
    ShowTrainingStatus();
}

void TForm1::NotePress(const char* text, const QString& first, const QString& second) {
    pressNote_ = {text, first, second};
    ShowTrainingStatus();
}

void TForm1::ShowTrainingStatus() {
    if (!study_.Training() || !Distances) {
        statusLine_->hide();
        return;
    }
    QStringList parts;
    // The grade stays until the next move; the note until the next press.
    const TPlayRecord record = study_.Record(Distances.get());
    if (record.Current) {
        const TRecordEntry& move = record.Moves[*record.Current];
        parts << WindowText(TrainingLastMove).arg(QString::number(move.Number), GradeWord(move.Cost));
    }
    if (pressNote_.Text) {
        QString note = WindowText(pressNote_.Text);
        if (!pressNote_.Second.isEmpty())
            note = note.arg(pressNote_.First, pressNote_.Second);
        else if (!pressNote_.First.isEmpty())
            note = note.arg(pressNote_.First);
        parts << note;
    }
    statusLine_->setText(parts.join(QStringLiteral(" \u2014 ")));
    statusLine_->setVisible(!parts.isEmpty());
}

std::vector<int32_t> TForm1::ReachableSquares() const {
    std::vector<int32_t> cells;
    const std::optional<int32_t> chosen = study_.ChosenPiece();
    if (!chosen || !study_.Training()) return cells;
    for (const TTrainingMove& move : study_.TrainingMoves())
        if (move.Path.Leaving() == *chosen && std::find(cells.begin(), cells.end(), move.Path.Reached()) == cells.end())
            cells.push_back(move.Path.Reached());
    return cells;
}

void TForm1::ShowTrainingAnalysis(const TPosition& position) {
    study_.Analyse(position, Distances.get());
    markedPath_.reset();
    pressNote_ = {};
    ShowTrainingCaption();

    // The moves by their text alone, in the order of their texts: no
    // totals, no colours, no numbers on the pieces, and every row's
    // tooltip its own path, so that nothing of the full analysis shows. A
    // text that two chains share is shown as each one's path.
    SetGridHeaders(false);
    const std::vector<TTrainingMove> moves = study_.TrainingMoves();
    std::map<std::string, int> uses;
    for (const TTrainingMove& move : moves) ++uses[move.Text];
    StringGrid1->clearSelection();
    StringGrid1->setCurrentItem(nullptr);
    const int rowCount = static_cast<int>(moves.size());
    StringGrid1->setRowCount(rowCount);
    for (int k = 0; k < rowCount; ++k) {
        const TTrainingMove& move = moves[static_cast<size_t>(k)];
        const QString path = QString::fromStdString(PathText(move.Path));
        SetGridCell(*StringGrid1, 0, k, uses[move.Text] > 1 ? path : QString::fromStdString(move.Text));
        SetGridCell(*StringGrid1, 1, k, QString());
        SetGridCellBackground(*StringGrid1, 0, k, QBrush());
        SetGridCellBackground(*StringGrid1, 1, k, QBrush());
        SetGridRowLive(*StringGrid1, k, true);
        SetGridRowToolTip(*StringGrid1, k, path);
    }
    FitTrainingColumns();
    StringGrid1->scrollToTop();
    clientArea_->update();
    if (study_.TrainingOver()) FinishTraining();
}

void TForm1::FinishTraining() {
    const TTrainingSummary summary = study_.TrainingSummary();
    settings_.Score(summary.Optimum).Count(summary.TotalCost == 0 && summary.Hints == 0);
    SaveSettings();

    // The house with its full analysis behind the summary.
    study_.StopTraining();
    RestoreGridColumns();
    UpdateActions();
    ShowAnalysis(CurrentPosition);
    ShowMessage(QMessageBox::Information, TrainingSummaryText(summary));
    if (summary.FirstMistakeStep && question_(WindowText(ReplayQuestion))) {
        study_.GoToStep(*summary.FirstMistakeStep);
        UpdateActions();
        ShowStep();
        StartBestLine();
    }
}

void TForm1::ShowTrainingScores() {
    QStringList lines;
    for (int32_t distance = 1; distance <= RandomPuzzleMaxDistance; ++distance) {
        const TDistanceScore& score = settings_.Score(distance);
        if (score.Tries == 0) continue;
        lines << ScoreText(distance, score);
    }
    ShowMessage(QMessageBox::Information,
                lines.isEmpty() ? WindowText(NoScores) : lines.join(QLatin1Char('\n')));
}

}  // namespace staircase
