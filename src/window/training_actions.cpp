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
        case TStudy::TTrainingStart::StartedFromStartPosition:
            // Without a puzzle on the board (fewer or more than ten pieces,
            // or the house) the status line says where it starts.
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
    if (!study_.Hint()) return;
    // The hint is drawn where a selected row's move would be.
    StringGrid1->clearSelection();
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

void TForm1::ShowTrainingStatus() {
    if (!study_.Training()) {
        statusLine_->hide();
        return;
    }
    QStringList parts;
    // The grade stays until the next move; the note until the next press.
    if (const std::optional<TRecordEntry> move = study_.LastTrainingMove())
        parts << WindowText(TrainingLastMove).arg(QString::number(move->Number), GradeWord(move->Cost));
    const auto name = [](int32_t square) {
        const std::string_view text = SquareNames[static_cast<size_t>(square)];
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    const TPressNote& note = study_.PressNote();
    using TKind = TPressNote::TKind;
    switch (note.Kind) {
        case TKind::None:
            break;
        case TKind::PressPieceFirst:
            parts << WindowText(PressPieceFirst);
            break;
        case TKind::CannotGoThere:
            parts << WindowText(CannotGoThere).arg(name(note.First), name(note.Second));
            break;
        case TKind::NoMovesForPiece:
            parts << WindowText(NoMovesForPiece).arg(name(note.First));
            break;
        case TKind::TrainingFromStart:
            parts << WindowText(TrainingFromStart);
            break;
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
    if (summary.FirstMistakeStep && question_(WindowText(ReplayQuestion), {})) {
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
