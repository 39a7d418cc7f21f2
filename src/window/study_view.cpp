// The study drawn in the window: what an action on the study changed, the
// shown step with its analysis (the caption, the move list, the numbers on
// the pieces), in training only what training may show. Everything here
// reads the study; nothing changes it.
#include "window/Unit1.h"
#include "window/board_drawing.h"
#include "window/move_list_model.h"
#include "window/window_texts.h"

namespace staircase {

void TForm1::ShowChange(const TStudyChange& change) {
    // A slide still running ends where its move ends before anything else is drawn.
    if (change.Any()) animation_.Finish();
    // Training's grid hides the totals' column; the study's shows it.
    if (change.Training && !study_.Training()) RestoreGridColumns();
    if (change.Graded) gradeMarkTimer_.start();
    if (change.Position || change.Rows || change.Training) {
        ShowStep();
    } else if (change.Choice) {
        // The chosen piece's marks, and the note of the press.
        if (study_.Training()) ShowTrainingStatus();
        clientArea_->update();
    }
    UpdateActions();
    if (change.Played && settings_.Animation)
        if (const auto& move = study_.History().MoveTo(study_.History().CurrentStep())) animation_.Start(*move);
    if (change.Finished) FinishTraining();
}

void TForm1::TakeShownPosition() { CurrentPosition = study_.Shown(); }

void TForm1::ShowStep() {
    TakeShownPosition();
    // The rows come straight from the study; the board, the caption and the
    // numbers on the pieces follow.
    ShowMoveList();
    Repaint();
    ShowAnalysis();
    RefreshRecord();
    RefreshDistanceChart();
}

void TForm1::ShowMoveList() {
    // A new list starts unselected; greyed rows stay where they were.
    StringGrid1->clearSelection();
    StringGrid1->setCurrentIndex(QModelIndex());
    moveList_->ShowStudy(study_);
    if (study_.RowsCurrent()) StringGrid1->scrollToTop();
}

void TForm1::ShowLayerRow(int row, const QString& count, const QString& layer) {
    moveList_->ShowLayerRow(row, count, layer);
}

void TForm1::ShowAnalysis() {
    markedPath_.reset();
    if (study_.Training()) {
        ShowTrainingAnalysis();
        return;
    }
    ShowEmptyBoardHint();
    if (!study_.RowsCurrent()) {
        SetCaption(PieceCountMessage);
        // The rows of the last position of ten pieces stay, greyed, without
        // their colours: no moves of what the board shows.
        UpdateActions();
        clientArea_->update();
        return;
    }
    if (Distances)
        SetCaption(QString::number(study_.Rows().Distance));
    else
        SetCaption(NoTableCaption);
    UpdateActions();

    // The numbers on the pieces stay on the canvas until it is drawn again:
    // without a table the board is drawn afresh, so that the totals of a
    // table that was dropped go with its caption and its grid.
    if (!Distances) FormPaint();
    DrawShownPieceNumbers();
    clientArea_->update();
}

void TForm1::ShowEmptyBoardHint() {
    // On an empty board a new user is told what to do first; the caption
    // keeps what it says.
    if (study_.Training()) return;
    if (startup_ != TStartup::Ready || CountPieces(CurrentPosition) != 0) {
        statusLine_->hide();
        return;
    }
    statusLine_->setText(
        WindowText(EmptyBoardHint).arg(menu_.StartPosition->shortcut().toString(QKeySequence::NativeText)));
    statusLine_->show();
}

void TForm1::ShowTrainingAnalysis() {
    ShowTrainingCaption();
    // The moves by their text alone: no totals, no colours, no numbers on
    // the pieces; the column of the moves as wide as their texts.
    FitTrainingColumns();
    StringGrid1->scrollToTop();
    clientArea_->update();
}

void TForm1::DrawShownPieceNumbers() {
    // Training hides the totals.
    if (!Distances || !study_.RowsCurrent() || study_.Training()) return;
    const Analysis& analysis = study_.Rows();
    for (int cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && CurrentPosition[cell] == Piece && analysis.PieceBest[cell] < NoBest)
            DrawPieceNumber(cell, analysis.PieceBest[cell]);
}

}  // namespace staircase
