/*
 * Runs a real TForm1 inside a test, with the user's part played by code. The form's dialogs are
 * replaced by callbacks that record what was asked or told and answer at once, so no test stops at
 * a box. Tests construct a TScratchDirectory before the window, start the form and wait until it
 * is ready, then send mouse events and compare the form's surface with a board drawn afresh by
 * PaintedBoard.
 */
#include "window_test_support.h"

#include <QMouseEvent>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "window/board_drawing.h"

namespace staircase::testing {

TScratchDirectory::TScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
}

// This body runs before folder_ is destroyed, so the process has already left the folder by then.
TScratchDirectory::~TScratchDirectory() { std::filesystem::current_path(previous_); }

TWindowUnderTest::TWindowUnderTest(bool answer) {
    // The callbacks capture this, so the object must stay at its address as long as the form
    // lives.
    form_ = std::make_unique<TForm1>(
        [this, answer](const QString& question, const QString& detail) {
            Questions.push_back(question);
            Details.push_back(detail);
            return answer;
        },
        [this](QMessageBox::Icon, const QString& text) {
            Messages.push_back(text);
            // Keeps the board as it stood when the message came. form_ is set only after TForm1's
            // constructor returns, so no message may come during construction.
            BoardsAtMessages.push_back(form_->Surface());
        },
        [this](int) -> std::optional<int> {
            // Answers are used up front to back, one for each question; an empty queue answers
            // with no distance.
            if (DistanceAnswers.empty()) return std::nullopt;
            const std::optional<int> answer = DistanceAnswers.front();
            DistanceAnswers.pop_front();
            return answer;
        },
        [this, answer](const QString& question, const QString& detail) {
            Questions.push_back(question);
            Details.push_back(detail);
            return answer;
        });
    // Moves stand on their squares at once, as most tests look at the board
    // right after a move; the animation's tests turn the slide on.
    form_->SetAnimation(false);
    // Connected after construction, so Captions holds only later changes of the title.
    QObject::connect(form_.get(), &QWidget::windowTitleChanged,
                     [this](const QString& caption) { Captions.push_back(caption); });
}

bool TWindowUnderTest::StartAndWaitUntilReady(int timeoutMs) {
    form_->show();
    return WaitUntilReady(timeoutMs);
}

bool TWindowUnderTest::WaitUntilReady(int timeoutMs) {
    // qWaitFor keeps the event loop turning while it waits, and gives false when the time runs
    // out.
    return QTest::qWaitFor([this] { return form_->Startup() == TStartup::Ready; }, timeoutMs);
}

void Press(TForm1& form, int x, int y) {
    QTest::mouseClick(form.ClientArea(), Qt::LeftButton, {}, QPoint(x, y));
}

void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

QPoint CellCentre(int32_t cell) {
    const TSquareBox box = WindowBoard.SquareBox(cell);
    return {box.CentreX(), box.CentreY()};
}

void PressCell(TForm1& form, int32_t cell) {
    const QPoint centre = CellCentre(cell);
    Press(form, centre.x(), centre.y());
}

bool Activate(TForm1& form) {
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form, 5'000);
}

// Grabs the cell at its present width and again at 200 pixels, then compares the narrow picture
// with the same top left part of the wide one. Text that is cut or elided at 18 pixels differs
// there. The old width is put back before the result is returned, and a cell without data counts
// as not shown.
bool CellShownWhole(QTableView& grid, int column, int row) {
    const QModelIndex cell = GridIndex(grid, column, row);
    if (!cell.data().isValid()) return false;
    // visualRect is relative to the viewport, so the cell must be scrolled into view before it is
    // grabbed.
    grid.scrollTo(cell);
    const auto shown = [&] { return grid.viewport()->grab(grid.visualRect(cell)).toImage(); };
    const QImage narrow = shown();
    const int width = grid.columnWidth(column);
    grid.setColumnWidth(column, 200);
    const QImage wide = shown();
    grid.setColumnWidth(column, width);
    return !narrow.isNull() && wide.height() == narrow.height() &&
           wide.copy(0, 0, narrow.width(), narrow.height()) == narrow;
}

// Callers give the column first, while the model takes the row first.
QModelIndex GridIndex(const QTableView& grid, int column, int row) { return grid.model()->index(row, column); }

QBrush GridBackground(const QTableView& grid, int column, int row) {
    return GridIndex(grid, column, row).data(Qt::BackgroundRole).value<QBrush>();
}

QString GridToolTip(const QTableView& grid, int column, int row) {
    return GridIndex(grid, column, row).data(Qt::ToolTipRole).toString();
}

Qt::ItemFlags GridFlags(const QTableView& grid, int column, int row) {
    return grid.model()->flags(GridIndex(grid, column, row));
}

// Draws the expected board with the form's own font, font colour and surface size, so that it can
// be compared pixel by pixel. Without an analysis no numbers are drawn; with one, only pieces
// whose best total is below NoBest get theirs.
QImage PaintedBoard(TForm1& form, const TPosition& position, const Analysis* analysis) {
    QImage image(form.Surface().size(), QImage::Format_RGB32);
    image.fill(ButtonFaceColor());
    TCanvas canvas(image, form.Canvas().Font());
    canvas.FontColor = form.Canvas().FontColor;
    DrawBoard(canvas, BoardLeft, BoardTop, BoardCellSize, position);
    if (analysis)
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (IsPlayableCell(cell) && position[cell] == Piece && analysis->PieceBest[cell] < NoBest)
                DrawPieceNumber(canvas, cell, analysis->PieceBest[cell]);
    return image;
}

}  // namespace staircase::testing
