// Training in the window: starting and leaving it, the caption and status
// line that hide the answer, the grade of each move on the board, the summary
// at the house and the scores kept in the settings (window_settings.h); the
// grid is filled in study_view.cpp. The grading,
// the hidden information and the scores are the study mid-end's; this file
// only shows them.
#include <QStringList>

#include "window/Unit1.h"
#include "window/training_texts.h"
#include "window/window_texts.h"

namespace staircase {

void TForm1::StartTraining() {
    if (startup_ != TStartup::Ready) return;
    const TStudy::TTrainingAnswer answer = study_.StartTraining();
    ShowChange(answer.Changed);
    switch (answer.Start) {
        case TStudy::TTrainingStart::Started:
            break;
        case TStudy::TTrainingStart::StartedFromStartPosition:
            // No puzzle was on the board (fewer or more than ten pieces, or
            // the house): the status line says where it starts.
            NotePress(TrainingFromStart);
            break;
        case TStudy::TTrainingStart::NeedsTable:
            ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsTable));
            break;
        case TStudy::TTrainingStart::NeedsPosition:
            ShowMessage(QMessageBox::Information, WindowText(TrainingNeedsPosition));
            break;
    }
}

void TForm1::StartRandomTraining() {
    if (ShowRandomPuzzle()) StartTraining();
}

void TForm1::StopTraining() { ShowChange(study_.StopTraining()); }

void TForm1::ShowHint() {
    const std::optional<MovePath> hint = study_.Hint();
    if (!hint) return;
    StringGrid1->clearSelection();
    markedPath_ = hint;
    clientArea_->update();
}

std::optional<TGradeMark> TForm1::ShownGradeMark() const {
    if (!gradeMarkTimer_.isActive()) return std::nullopt;
    return study_.GradeMark();
}

void TForm1::ShowTrainingCaption() {
    const TTrainingSummary summary = study_.TrainingSummary();
    const std::optional<TRecordEntry> last = study_.LastTrainingMove();
    setWindowTitle(TrainingCaption(summary.Optimum, summary.Moves, last ? last->Cost : 0));
    ShowTrainingStatus();
}

void TForm1::NotePress(const char* text, const QString& first, const QString& second) {
    pressNote_ = {text, first, second};
    ShowTrainingStatus();
}

void TForm1::ShowTrainingStatus() {
    if (!study_.Training()) {
        statusLine_->hide();
        return;
    }
    QStringList parts;
    // The grade stays until the next move; the note until the next press.
    if (const std::optional<TRecordEntry> move = study_.LastTrainingMove())
        parts << WindowText(TrainingLastMove).arg(QString::number(move->Number), GradeWord(move->Cost));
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

void TForm1::FinishTraining() {
    // The study counted the training in its scores; they are kept here.
    settings_.Scores = study_.Scores();
    SaveSettings();

    // The house is shown with its full analysis behind the summary.
    const TTrainingSummary summary = *study_.FinishedTraining();
    ShowMessage(QMessageBox::Information, TrainingSummaryText(summary));
    if (summary.FirstMistakeStep && question_(WindowText(ReplayQuestion))) {
        ShowChange(study_.GoToStep(*summary.FirstMistakeStep));
        StartBestLine();
    }
}

void TForm1::ShowTrainingScores() {
    QStringList lines;
    for (int32_t distance = 1; distance <= RandomPuzzleMaxDistance; ++distance) {
        const TDistanceScore& score = study_.Scores()[static_cast<size_t>(distance - 1)];
        if (score.Tries == 0) continue;
        lines << ScoreText(distance, score);
    }
    ShowMessage(QMessageBox::Information,
                lines.isEmpty() ? WindowText(NoScores) : lines.join(QLatin1Char('\n')));
}

}  // namespace staircase
