// A window in a directory of its own, with the start-up question and the
// message boxes answered and recorded by the test instead of a person.
#pragma once

#include <QCoreApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "scratch_folder.h"
#include "table_near_house.h"
#include "window/Unit1.h"

namespace staircase::testing {

// A fresh empty directory made the working directory for the test's life.
class TScratchDirectory {
public:
    TScratchDirectory();
    ~TScratchDirectory();
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::vector<std::string> FileNames() const { return folder_.Names(); }

private:
    std::filesystem::path previous_;
    ScratchFolder folder_{"staircase-window"};
};

class TWindowUnderTest {
public:
    // `answer` is the reply to every question.
    explicit TWindowUnderTest(bool answer);

    // Shows the window and turns the event loop until its start-up is over
    // (or the time is up).
    bool StartAndWaitUntilReady(int timeoutMs = 10'000);
    bool WaitUntilReady(int timeoutMs);

    TForm1& Form() { return *form_; }
    // Every question asked, the build question and the others, in order;
    // each is answered as the build question.
    std::vector<QString> Questions;
    std::vector<QString> Details;  // below each question, in the same order
    std::vector<QString> Messages;
    // The board's canvas as it was while each message was shown.
    std::vector<QImage> BoardsAtMessages;
    std::vector<QString> Captions;  // every caption set, in order
    // The answers to the random puzzle's question, first first; nothing
    // (cancelled) once they are used up.
    std::deque<std::optional<int>> DistanceAnswers;

private:
    std::unique_ptr<TForm1> form_;
};

// A test with a window of its own in a scratch directory, the build question
// answered no; fixtures start the window in their SetUp.
class WindowTest : public ::testing::Test {
protected:
    TScratchDirectory directory;
    TWindowUnderTest window{false};
    TForm1& form = window.Form();
};

// Presses the board the way the window's mouse handler does; x and y are
// coordinates in the area below the menu bar.
void Press(TForm1& form, int x, int y);

// A double click at `at` as it arrives from the system: press, release,
// double click, release. The second press comes as the double-click event
// alone.
void DoubleClick(QWidget* widget, QPoint at);
// The centre of a square's cell, in the area below the menu bar.
QPoint CellCentre(int32_t cell);
// Presses the centre of a square's cell.
void PressCell(TForm1& form, int32_t cell);

// Makes the window the active one, as a user's click on it does, so that
// its keys work; false when the platform does not activate it.
bool Activate(TForm1& form);

// Whether a cell of the grid shows its text whole: drawn in its column as it
// is, it looks the same, up to the column's edge, as in a column wide enough
// for any text, so nothing was shortened to "...". Widens the column for a
// moment and scrolls the cell into view.
bool CellShownWhole(QTableView& grid, int column, int row);

// A cell of the move list read through its model, as the view shows it.
QModelIndex GridIndex(const QTableView& grid, int column, int row);
QBrush GridBackground(const QTableView& grid, int column, int row);
QString GridToolTip(const QTableView& grid, int column, int row);
Qt::ItemFlags GridFlags(const QTableView& grid, int column, int row);

// The window's canvas as FormPaint leaves it for a position, and with the
// per-piece numbers of an analysis drawn on it when one is given.
QImage PaintedBoard(TForm1& form, const TPosition& position, const Analysis* analysis = nullptr);

}  // namespace staircase::testing
