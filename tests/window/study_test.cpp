// Studying a position in the window: playing moves from the list, the marks
// of a selected move, the history, the best line, the position as text, the
// menus and the look of the move list.
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "analysis/random_draw.h"
#include "model/board_setups.h"
#include "model/position_index.h"
#include "model/position_text.h"
#include "moves/move_path.h"
#include "window/board_drawing.h"
#include "window/grid_cell_delegate.h"
#include "window/move_marks.h"
#include "window/string_grid.h"
#include "window/total_colours.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::Activate;
using testing::PaintedBoard;
using testing::PositionAtDistance;
using testing::PressCell;
using testing::TableNearTheHouse;
using testing::TScratchDirectory;
using testing::TWindowUnderTest;

// A window whose start-up is over (the build declined), active, so that its
// keys work; SetUp may put a small table in place of the missing one.
class Study : public testing::WindowTest {
protected:
    // The start-up comes first because it sets the board and asks its question; only then is the
    // window made active and the grid given the focus. A failed ASSERT here keeps the test's body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(window.StartAndWaitUntilReady());
        ASSERT_TRUE(Activate(form));
        form.StringGrid1->setFocus();
    }
    // Distances is global and outlives the window, so the table is taken out here and the next
    // test starts without one.
    void TearDown() override { form.ReplaceTable(nullptr); }

    // A table right up to four moves from the house, shown from `position`.
    void UseSmallTable(const TPosition& position) {
        // The table goes in before the position is shown, since showing a position analyses it
        // with the table then in place. Four moves are enough for a position at distance 3: its
        // successors are at most 4 away, so their distances are right too.
        form.ReplaceTable(TableNearTheHouse(4));
        form.ShowNewPosition(position);
    }

    // Keys go to the grid, which holds the focus, so a test also fails when the grid keeps a key
    // such as Space or Return that the window's actions need.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.StringGrid1, static_cast<Qt::Key>(key), modifiers);
    }

    // Scrolls first, because visualRect is relative to the viewport and a row out of view would
    // give a rectangle that a click cannot hit. The arguments are column then row, while the
    // model's index takes the row first.
    QRect CellRect(int column, int row) {
        const QModelIndex cell = form.StringGrid1->model()->index(row, column);
        form.StringGrid1->scrollTo(cell);
        return form.StringGrid1->visualRect(cell);
    }

    void ClickCell(int column, int row) {
        QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, CellRect(column, row).center());
    }

    void DoubleClickCell(int column, int row) {
        testing::DoubleClick(form.StringGrid1->viewport(), CellRect(column, row).center());
    }
};

TEST_F(Study, DoubleClickOnARowPlaysIt) {
    form.ShowNewPosition(StartPosition);
    // Made with the same arguments as the window's own analysis, a null table included, so row k
    // here is row k of the grid.
    const Analysis analysis = AnalysePosition(StartPosition, nullptr);
    const int row = static_cast<int>(analysis.Rows.size()) - 1;  // the last jump chain
    DoubleClickCell(0, row);
    EXPECT_EQ(CurrentPosition, analysis.Successor(analysis.Rows[static_cast<size_t>(row)]));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(NoTableCaption));
    EXPECT_EQ(form.Surface(), PaintedBoard(form, CurrentPosition));
    // Steps count from 0: the board the start-up left, then the start position, then the move just
    // played.
    EXPECT_EQ(form.History().CurrentStep(), 2u);
}

// Return and the keypad's Enter are different keys in Qt, so each plays one move.
TEST_F(Study, EnterPlaysTheSelectedRow) {
    form.ShowNewPosition(StartPosition);
    const Analysis analysis = AnalysePosition(StartPosition, nullptr);
    Key(Qt::Key_Return);
    EXPECT_EQ(CurrentPosition, StartPosition) << "nothing is selected";
    ClickCell(1, 3);
    Key(Qt::Key_Return);
    EXPECT_EQ(CurrentPosition, analysis.Successor(analysis.Rows[3]));
    // The grid now lists the moves of the new position, so the rows have to be worked out again
    // before the second choice.
    const Analysis next = AnalysePosition(CurrentPosition, nullptr);
    ClickCell(0, 1);
    Key(Qt::Key_Enter);
    EXPECT_EQ(CurrentPosition, next.Successor(next.Rows[1]));
}

// Rows that are not the shown position's moves are not played: the rows a
// position of nine pieces leaves in the grid.
TEST_F(Study, RowsOfAnEarlierPositionPlayNothing) {
    form.ShowNewPosition(StartPosition);
    PressCell(form, 1);
    ASSERT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
    ClickCell(0, 0);
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    // Calls the form directly, without the grid or a shortcut in between, so PlayRow itself has to
    // refuse a row that is out of date.
    form.PlayRow(0);
    TPosition nine = StartPosition;
    // Cell 1 is c3, one of the start position's squares, so the press above took a piece away.
    nine[1] = Empty;
    EXPECT_EQ(CurrentPosition, nine);
    EXPECT_FALSE(form.MarkedPath().has_value());
}

TEST_F(Study, SpacePlaysABestMove) {
    const TPosition start = PositionAtDistance(3);
    UseSmallTable(start);
    ASSERT_EQ(form.windowTitle(), QStringLiteral("3"));
    // The expected move comes from the same table the window uses. Row 0 is a best move, so the
    // distance in the caption falls from 3 to 2.
    const Analysis analysis = AnalysePosition(start, Distances.get());
    Key(Qt::Key_Space);
    EXPECT_EQ(CurrentPosition, analysis.Successor(analysis.Rows[0]));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("2"));
    const Analysis after = AnalysePosition(CurrentPosition, Distances.get());
    EXPECT_EQ(form.Surface(), PaintedBoard(form, CurrentPosition, &after));
}

// Without a table the first row is the generator's first move.
TEST_F(Study, SpaceWithoutTablePlaysTheFirstRow) {
    form.ShowNewPosition(StartPosition);
    const Analysis analysis = AnalysePosition(StartPosition, nullptr);
    Key(Qt::Key_Space);
    EXPECT_EQ(CurrentPosition, analysis.Successor(analysis.Rows[0]));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(NoTableCaption));
}

// In the house the puzzle is solved: Space and F5 play nothing, with the
// table or without it; a row chosen by hand still plays.
TEST_F(Study, TheHouseIsLeftOnlyByAChosenRow) {
    // The second round shows the house again because the first one ends by leaving it with a
    // chosen row.
    for (const bool table : {false, true}) {
        if (table) form.ReplaceTable(TableNearTheHouse(2));
        form.ShowNewPosition(GoalPosition);
        // Counted after the house is shown, so any later growth could only come from a move being
        // played.
        const size_t steps = form.History().Size();
        EXPECT_FALSE(form.Menu().BestMove->isEnabled());
        EXPECT_FALSE(form.Menu().BestLine->isEnabled());
        Key(Qt::Key_Space);
        Key(Qt::Key_F5);
        // The disabled menu action already holds back the key, so the method is also called
        // directly to test its own check.
        form.PlayBestMove();
        EXPECT_FALSE(form.BestLineRunning());
        EXPECT_EQ(CurrentPosition, GoalPosition);
        EXPECT_EQ(form.History().Size(), steps);
        ClickCell(0, 0);
        EXPECT_TRUE(form.Menu().PlaySelected->isEnabled());
        Key(Qt::Key_Return);
        EXPECT_NE(CurrentPosition, GoalPosition);
    }
}

// Rows left from the last position of ten pieces are greyed, without their
// colours: nothing plays or marks them, and the move menu is off.
TEST_F(Study, StaleRowsAreGreyAndInert) {
    UseSmallTable(PositionAtDistance(3));
    const int rows = form.StringGrid1->model()->rowCount();
    ASSERT_GT(rows, 1);
    const QString firstMove = GridCell(*form.StringGrid1, 0, 0);
    EXPECT_TRUE(form.Menu().BestMove->isEnabled());
    ClickCell(0, 1);
    EXPECT_TRUE(form.Menu().PlaySelected->isEnabled());
    EXPECT_TRUE(form.MarkedPath().has_value());

    // Which it is depends on whether the position found at distance 3 has a piece on cell 1.
    // Either way the count is no longer ten.
    PressCell(form, 1);  // eleven or nine pieces now
    const TPosition shown = CurrentPosition;
    const size_t steps = form.History().Size();
    ASSERT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
    EXPECT_EQ(form.StringGrid1->model()->rowCount(), rows);
    EXPECT_EQ(GridCell(*form.StringGrid1, 0, 0), firstMove);
    EXPECT_FALSE(form.MarkedPath().has_value());
    for (int row = 0; row < rows; ++row)
        for (int column : {0, 1}) {
            // An index outside the grid would also have no flags and no brush, so the cell is
            // shown to exist before the two checks below can mean anything.
            ASSERT_TRUE(testing::GridIndex(*form.StringGrid1, column, row).data().isValid());
            EXPECT_FALSE(testing::GridFlags(*form.StringGrid1, column, row) & Qt::ItemIsEnabled) << row;
            EXPECT_EQ(testing::GridBackground(*form.StringGrid1, column, row).style(), Qt::NoBrush) << row;
        }
    for (QAction* action : {form.Menu().BestMove, form.Menu().BestLine, form.Menu().PlaySelected})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    ClickCell(0, 1);
    // A disabled item cannot be selected, so the click leaves no selection and no marked path.
    EXPECT_TRUE(form.StringGrid1->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(form.MarkedPath().has_value());
    // From here every way of playing is tried in turn: double click, Return, Space, F5 and the
    // direct call. The position and the history must stay as they were.
    DoubleClickCell(0, 1);
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    Key(Qt::Key_F5);
    form.PlayRow(0);
    EXPECT_EQ(CurrentPosition, shown);
    EXPECT_EQ(form.History().Size(), steps);
    EXPECT_FALSE(form.BestLineRunning());

    // Back to ten pieces: the rows are live again.
    PressCell(form, 1);
    // The second press on the same cell undoes the first, so the earlier ten pieces are back and
    // are analysed again.
    EXPECT_TRUE(testing::GridFlags(*form.StringGrid1, 0, 0) & Qt::ItemIsEnabled);
    EXPECT_NE(testing::GridBackground(*form.StringGrid1, 1, 0).style(), Qt::NoBrush);
}

// Each row's tooltip is its whole path, so two chains to one square read
// apart without selecting them.
TEST_F(Study, EveryRowTellsItsPath) {
    // A position in which c3 reaches g7 by exactly two jump chains, which gives two rows with the
    // same move text.
    const TPosition position = ParseSquares("c3 d3 f3 c4 e4 f4 c5 d5 f6 c6");
    form.ShowNewPosition(position);
    const Analysis analysis = AnalysePosition(position, nullptr);
    QStringList sameEnd;
    for (int row = 0; row < static_cast<int>(analysis.Rows.size()); ++row) {
        const QString path = QString::fromStdString(PathText(analysis.Rows[static_cast<size_t>(row)].Move));
        EXPECT_EQ(testing::GridToolTip(*form.StringGrid1, 0, row), path);
        EXPECT_EQ(testing::GridToolTip(*form.StringGrid1, 1, row), path);
        // Collects the tooltips of the rows that read the same in the grid; they must differ, or
        // the user could not tell the rows apart.
        if (GridCell(*form.StringGrid1, 0, row) == QStringLiteral("c3g7")) sameEnd << path;
    }
    ASSERT_EQ(sameEnd.size(), 2);
    EXPECT_NE(sameEnd[0], sameEnd[1]);
}

TEST_F(Study, UndoAndRedoWalkTheSteps) {
    // The history becomes empty board, one piece, two pieces, house: each press and each shown
    // position adds a step.
    PressCell(form, 1);
    PressCell(form, 2);
    form.ShowNewPosition(GoalPosition);
    TPosition one = EmptyBoard;
    one[1] = Piece;
    TPosition two = one;
    two[2] = Piece;

    // One step back from the house is the board with two pieces. The caption has to follow, since
    // that board cannot be analysed.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, two);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
    EXPECT_EQ(form.Surface(), PaintedBoard(form, two));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    // The fourth undo has no step left to go to and must leave the board alone.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, EmptyBoard) << "nothing before the first step";

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, one);
    // Redo has two keys of its own, Ctrl+Y and Ctrl+Shift+Z; both are used on the way forward.
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CurrentPosition, two);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, GoalPosition);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(NoTableCaption)) << "the step is analysed";

    // A new change after going back drops the steps ahead.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // The second undo stands on the one-piece board. The press on cell 3 then replaces the two
    // steps ahead, so redo has nothing to do and undo returns to the one-piece board.
    Key(Qt::Key_Z, Qt::ControlModifier);
    PressCell(form, 3);
    TPosition other = one;
    other[3] = Piece;
    EXPECT_EQ(CurrentPosition, other);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, other);
    EXPECT_FALSE(form.Menu().Redo->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, one);
}

TEST_F(Study, CopyPutsTheSquaresOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    form.ShowNewPosition(StartPosition);
    // Emptied first so that text left from another test cannot pass for a copy.
    clipboard->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"));
    // Any number of pieces: the squares that hold one.
    PressCell(form, 41);
    Key(Qt::Key_C, Qt::ControlModifier);
    // Cell 41 is h8. The squares are written row by row from c3, so it comes last.
    EXPECT_EQ(clipboard->text(), QStringLiteral("c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 h8"));
    form.ShowNewPosition(EmptyBoard);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString());
}

// Text is what is pasted. Squares is the expected board in the order FormatPosition writes, which
// need not be the order of the text.
struct TPasteCase {
    const char* Text;
    const char* Squares;
};

// Study is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PasteText : public Study, public ::testing::WithParamInterface<TPasteCase> {};

TEST_P(PasteText, ShowsThePositionAsANewStep) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().Text));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(window.Messages.empty());
    EXPECT_EQ(FormatPosition(CurrentPosition), GetParam().Squares);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(NoTableCaption));
    // One undo must reach the empty board, so the paste counts as a single step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, EmptyBoard);
}

// The second case mixes capitals, commas, blanks, a tab and line breaks, and lists the squares
// from last to first. The third gives the same board by its number, and the fourth has blanks
// around the number.
INSTANTIATE_TEST_SUITE_P(
    Window, PasteText,
    ::testing::Values(TPasteCase{"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"},
                      TPasteCase{"H8,G8, f8 E8\nh7 G7 f7\th6 g6 H5\n", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"},
                      TPasteCase{"44989", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"},
                      TPasteCase{" 253873520\n", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"}));

// Whatever the board shows, Ctrl+C copies and Ctrl+V pastes back: no piece,
// a few, eleven, every square.
TEST_F(Study, PasteOfACopyGivesTheSameBoard) {
    TPosition full = EmptyBoard;
    // The cells between the two limits are not all squares: c3 is 1 and c4 is 8, so each row of
    // six squares is followed by one cell that is skipped here.
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell)) full[cell] = Piece;
    TPosition eleven = StartPosition;
    eleven[41] = Piece;
    // The empty board is copied as an empty text, so pasting nothing has to clear the board and
    // not be refused.
    const TPosition boards[] = {EmptyBoard, ParseSquares("c3 d3 e3"), eleven, full, StartPosition};
    for (const TPosition& board : boards) {
        form.ShowNewPosition(board);
        Key(Qt::Key_C, Qt::ControlModifier);
        // Another board is shown in between, so a paste that did nothing would leave the house and
        // fail.
        form.ShowNewPosition(GoalPosition);
        Key(Qt::Key_V, Qt::ControlModifier);
        // The part after << is evaluated only when the check fails, that is, when there is a
        // message, so back() is not called on an empty list.
        EXPECT_TRUE(window.Messages.empty()) << window.Messages.back().toStdString();
        EXPECT_EQ(CurrentPosition, board) << FormatPosition(board);
        // Only a board of exactly ten pieces is analysed; the other boards get the caption about
        // the number of pieces.
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(CountPieces(board) == 10 ? NoTableCaption : PieceCountMessage));
    }
}

class BadPaste : public Study, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPaste, ChangesNothingAndSaysWhy) {
    form.ShowNewPosition(StartPosition);
    // The picture, the caption and the history size are taken before the paste, so a refused text
    // that changed any of them is noticed.
    const QImage board = form.Surface();
    const QString caption = form.windowTitle();
    const size_t steps = form.History().Size();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam()));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, StartPosition);
    EXPECT_EQ(form.Surface(), board);
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(form.History().Size(), steps);
    ASSERT_EQ(window.Messages.size(), 1u);
    const QString prefix = QString::fromUtf8(BadPasteMessage);
    EXPECT_TRUE(window.Messages[0].startsWith(prefix)) << window.Messages[0].toStdString();
    // The message must go on after the fixed opening, since the reason follows it.
    EXPECT_GT(window.Messages[0].size(), prefix.size()) << "says what is wrong";
}

// Wrong in different ways: a word, an eleventh square off the board, c3 given twice, a1 off the
// board, a number one past the last position, a negative one, one too large for 64 bits, two
// numbers, and ten good squares followed by control characters.
INSTANTIATE_TEST_SUITE_P(Window, BadPaste,
                         ::testing::Values("hello", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 i9",
                                           "c3 c3 e3 f3 c4 d4 e4 c5 d5 c6", "c3 d3 e3 f3 c4 d4 e4 c5 d5 a1",
                                           "254186856", "-1", "99999999999999999999", "1 2",
                                           "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\x1b[2J"));

TEST_F(Study, MenuPositions) {
    struct TMenuCase {
        QAction* Action;
        TPosition Expected;
    };
    TPosition mirrored = EmptyBoard;
    // The mirror swaps columns and rows. With seven cells to a row, d3 and e3 (2 and 3) become c4
    // and c5 (8 and 15), while h8 (41) lies on the diagonal and stays.
    for (int32_t cell : {2, 3, 41}) mirrored[cell] = Piece;  // d3 e3 h8, whose mirror is c4 c5 h8
    const TMenuCase cases[] = {
        {form.Menu().StartPosition, StartPosition},
        {form.Menu().House, GoalPosition},
        {form.Menu().Clear, EmptyBoard},
    };
    size_t steps = form.History().Size();
    for (const TMenuCase& item : cases) {
        item.Action->trigger();
        EXPECT_EQ(CurrentPosition, item.Expected) << item.Action->text().toStdString();
        // The expected size is raised as it is compared, so each menu action must add exactly one
        // step.
        EXPECT_EQ(form.History().Size(), ++steps);
    }
    // The same action again, this time through its shortcut.
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, StartPosition);
    form.ShowNewPosition(mirrored);
    form.Menu().Mirror->trigger();
    TPosition expected = EmptyBoard;
    for (int32_t cell : {8, 15, 41}) expected[cell] = Piece;
    EXPECT_EQ(CurrentPosition, expected);
}

TEST_F(Study, MenusAndKeys) {
    const QList<QAction*> menus = form.MenuBar()->actions();
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(menus.size(), 6);
    EXPECT_EQ(menus[0]->text(), QString::fromUtf8("&Файл"));
    EXPECT_EQ(menus[1]->text(), QString::fromUtf8("&Позиция"));
    EXPECT_EQ(menus[2]->text(), QString::fromUtf8("&Ход"));
    EXPECT_EQ(menus[3]->text(), QString::fromUtf8("&Вид"));
    EXPECT_EQ(menus[4]->text(), QString::fromUtf8("&База"));
    EXPECT_EQ(menus[5]->text(), QString::fromUtf8("&Справка"));
    // The window's own keys come first, as the menu shows them; the
    // platform's standard keys for the action follow where they differ.
    struct TKeyCase {
        // Keys lists the window's own shortcuts in their menu order, separated by "; ". Standard
        // stays empty for an action that has no standard key in Qt.
        QAction* Action;
        const char* Keys;
        std::optional<QKeySequence::StandardKey> Standard = std::nullopt;
    };
    const TMainMenu& menu = form.Menu();
    const TKeyCase cases[] = {
        {menu.Open, "Ctrl+O", QKeySequence::Open},
        {menu.SavePosition, "Ctrl+S", QKeySequence::Save},
        {menu.SaveRecord, "Ctrl+Shift+S"},
        {menu.StartPosition, "Ctrl+N"},
        {menu.Copy, "Ctrl+C", QKeySequence::Copy},
        {menu.Paste, "Ctrl+V", QKeySequence::Paste},
        {menu.RandomPuzzle, "Ctrl+R"},
        {menu.Quit, "Ctrl+Q", QKeySequence::Quit},
        {menu.Undo, "Ctrl+Z", QKeySequence::Undo},
        {menu.Redo, "Ctrl+Y; Ctrl+Shift+Z", QKeySequence::Redo},
        {menu.BestMove, "Space"},
        {menu.BestLine, "F5"},
        {menu.PlaySelected, "Return; Enter"},
        {menu.ZoomIn, "Ctrl+=; Ctrl++", QKeySequence::ZoomIn},
        {menu.ZoomOut, "Ctrl+-", QKeySequence::ZoomOut},
        {menu.ZoomReset, "Ctrl+0"},
        {menu.Help, "F1", QKeySequence::HelpContents},
        {menu.StopBuild, "Esc"},
        {menu.StopTraining, "Esc"},
    };
    for (const TKeyCase& item : cases) {
        const QList<QKeySequence> shortcuts = item.Action->shortcuts();
        const QStringList own = QString::fromLatin1(item.Keys).split(QStringLiteral("; "));
        QStringList leading;
        // mid cuts at the end of the list, so an action with too few shortcuts fails the
        // comparison below and does not read past the end.
        for (const QKeySequence& key : shortcuts.mid(0, own.size())) leading << key.toString();
        EXPECT_EQ(leading, own) << item.Action->text().toStdString();
        // The standard bindings differ from platform to platform, so only their presence is
        // checked. An action without a standard key must have its own shortcuts and no more.
        if (item.Standard)
            for (const QKeySequence& key : QKeySequence::keyBindings(*item.Standard))
                EXPECT_TRUE(shortcuts.contains(key)) << item.Action->text().toStdString() << " lacks " << key.toString().toStdString();
        else
            EXPECT_EQ(shortcuts.size(), own.size()) << item.Action->text().toStdString();
        // A shortcut works while its menu is closed only if the action belongs to a widget of the
        // window; adding it to the form sees to that.
        EXPECT_TRUE(form.actions().contains(item.Action));
    }
}

TEST_F(Study, SelectingARowMarksItsPath) {
    form.ShowNewPosition(StartPosition);
    const Analysis analysis = AnalysePosition(StartPosition, nullptr);
    EXPECT_FALSE(form.MarkedPath().has_value());
    // The first and the last row, so that both ends of the list are tried and the grid has to
    // scroll for the second.
    for (int row : {0, static_cast<int>(analysis.Rows.size()) - 1}) {
        ClickCell(0, row);
        const MovePath& path = analysis.Rows[static_cast<size_t>(row)].Move;
        ASSERT_TRUE(form.MarkedPath().has_value());
        EXPECT_EQ(*form.MarkedPath(), path);
        // The dot where the move ends is drawn over the board.
        const QImage shown = form.ClientArea()->grab().toImage();
        const int32_t reached = path.Reached();
        EXPECT_EQ(shown.pixelColor(testing::CellCentre(reached)), MoveMarkColor) << row;
        // The mark is drawn only when the widget paints itself, so it shows in the grab above but
        // not in the canvas.
        EXPECT_EQ(form.Surface(), PaintedBoard(form, StartPosition)) << "the canvas itself is untouched";
    }
    // Arrow keys move the selection and the mark with it.
    Key(Qt::Key_Up);
    // The loop left the last row selected, so one step up is the row before it.
    EXPECT_EQ(*form.MarkedPath(), analysis.Rows[analysis.Rows.size() - 2].Move);
    // The next analysis takes the mark away.
    PressCell(form, 41);
    EXPECT_FALSE(form.MarkedPath().has_value());
    // The board's part of the client area, left of the grid. With no mark on it, what the widget
    // shows must equal the canvas pixel for pixel.
    const QRect board(0, 0, 270, 270);
    EXPECT_EQ(form.ClientArea()->grab(board).toImage(), form.Surface().copy(board));
}

// Two jump chains that end on the same square are two rows with the same
// text, and each marks its own path: c3 reaches e5 over d3 and e4, and over
// c4 and d5.
TEST_F(Study, ChainsToTheSameSquareMarkTheirOwnPaths) {
    // The first five pieces make the two chains, c3-e3-e5 and c3-c5-e5. The other five only bring
    // the count to ten, without which nothing would be analysed.
    const TPosition position = ParsePosition("c3 d3 e4 c4 d5 h8 g8 f8 h7 g7");
    form.ShowNewPosition(position);
    const Analysis analysis = AnalysePosition(position, nullptr);
    int found = 0;
    // Looks at each pair of rows once and keeps those with equal text, so the test does not depend
    // on where the generator puts the two chains.
    for (size_t a = 0; a < analysis.Rows.size(); ++a)
        for (size_t b = a + 1; b < analysis.Rows.size(); ++b) {
            const std::string text = MoveText(analysis.Rows[a].Move);
            if (text != MoveText(analysis.Rows[b].Move)) continue;
            // Equal texts must still be different paths; otherwise the same move would be listed
            // twice.
            ASSERT_NE(analysis.Rows[a].Move, analysis.Rows[b].Move) << text;
            for (size_t row : {a, b}) {
                ClickCell(0, static_cast<int>(row));
                ASSERT_TRUE(form.MarkedPath().has_value());
                EXPECT_EQ(*form.MarkedPath(), analysis.Rows[row].Move);
            }
            ++found;
        }
    // Without this the test would pass when no such pair turned up.
    EXPECT_GT(found, 0) << "the position has two chains ending on one square";
}

TEST_F(Study, NewAnalysisScrollsToTheTopAndClearsTheSelection) {
    form.ShowNewPosition(StartPosition);
    const int last = form.StringGrid1->model()->rowCount() - 1;
    ClickCell(0, last);
    // Clicking the last row scrolled the grid down. Both ASSERTs make sure there is something for
    // the new analysis to reset.
    ASSERT_GT(form.StringGrid1->verticalScrollBar()->value(), 0);
    ASSERT_FALSE(form.StringGrid1->selectionModel()->selection().isEmpty());
    Key(Qt::Key_Return);
    EXPECT_TRUE(form.StringGrid1->selectionModel()->selection().isEmpty());
    EXPECT_EQ(form.StringGrid1->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(form.SelectedRow().has_value());
}

TEST_F(Study, TotalsAreColouredByWhatTheMoveCosts) {
    const TPosition start = PositionAtDistance(3);
    UseSmallTable(start);
    const Analysis analysis = AnalysePosition(start, Distances.get());
    // Counts the rows by how much longer they are than the best: 0, 1 or 2 moves.
    int seen[3] = {};
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) {
        // A row's total is the move itself plus the distance after it. From distance 3 a move
        // leads to 2, 3 or 4, so the totals are 3, 4 or 5 and the excess is 0, 1 or 2.
        const int excess = analysis.Rows[static_cast<size_t>(k)].Total - analysis.Distance;
        // These are ASSERTs because the excess is used as an index into the three counters.
        ASSERT_GE(excess, 0);
        ASSERT_LE(excess, 2);
        ++seen[excess];
        EXPECT_EQ(testing::GridBackground(*form.StringGrid1, 1, k), TotalBrush(excess)) << k;
        EXPECT_EQ(testing::GridBackground(*form.StringGrid1, 0, k).style(), Qt::NoBrush) << k;
    }
    // At least one best row and one longer row must occur, or the colours would not have been told
    // apart.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1] + seen[2], 0);
    EXPECT_EQ(TotalBrush(0).color(), OptimalTotalColor);
    // Without a table, no colours.
    form.ReplaceTable(nullptr);
    form.ShowNewPosition(start);
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k)
        EXPECT_EQ(testing::GridBackground(*form.StringGrid1, 1, k).style(), Qt::NoBrush) << k;
}

// After a build the columns are 68 and 18 pixels wide for the rest of the
// run; two-digit totals must still show whole. A cell is drawn the same in
// a narrow column as in a wide one, up to the narrow one's edge: cut off,
// never shortened.
TEST_F(Study, NoElidedTotalsInNarrowColumns) {
    // A table with only the entries this position needs, set by hand so that every total has two
    // digits.
    auto table = std::make_unique<THuf>();
    const MoveList moves = GenerateMoves(StartPosition);
    table->SetDistance(PositionToIndex(StartPosition), 14);
    // The distances run 13, 14, 15 and round again. With the move itself added, the rows show 14,
    // 15 and 16.
    for (int32_t k = 0; k < moves.size(); ++k) table->SetDistance(PositionToIndex(moves[k]), 13 + k % 3);
    form.ReplaceTable(std::move(table));
    form.StringGrid1->setColumnWidth(0, 68);
    form.StringGrid1->setColumnWidth(1, 18);
    // Shown only after the table and the widths are set, so the rows are filled from the one and
    // drawn in the other.
    form.ShowNewPosition(StartPosition);
    ASSERT_EQ(GridCell(*form.StringGrid1, 1, 0), QStringLiteral("14"));

    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(testing::CellShownWhole(*form.StringGrid1, 1, row))
            << GridCell(*form.StringGrid1, 1, row).toStdString();
        // The text begins a couple of pixels from the left edge.
        const QImage cell =
            form.StringGrid1->viewport()->grab(CellRect(1, row)).toImage();
        // Taken at the left edge, where no text is drawn, so it is the cell's own colour,
        // including the colour given to its total.
        const QColor background = cell.pixelColor(0, cell.height() / 2);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < CellTextInset; ++x) EXPECT_EQ(cell.pixelColor(x, y), background);
    }
}

TEST_F(Study, BestLineReachesTheHouse) {
    const TPosition start = PositionAtDistance(3);
    UseSmallTable(start);
    const size_t steps = form.History().Size();
    QTest::keyClick(form.StringGrid1, Qt::Key_F5);
    // The first move is played at once and the others follow on their own, so the line is still
    // running when the key press returns.
    EXPECT_TRUE(form.BestLineRunning());
    // Waits for the position and not for a fixed time, since the moves come through the event
    // loop.
    ASSERT_TRUE(QTest::qWaitFor([this] { return CurrentPosition == GoalPosition; }, 10'000));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("0"));
    // The run ends with the move that reaches the house; it does not wait for one more turn to
    // find nothing to play.
    EXPECT_FALSE(form.BestLineRunning());
    EXPECT_EQ(form.History().Size(), steps + 3) << "each move a step";
    // In the house it does nothing.
    form.Menu().BestLine->trigger();
    EXPECT_FALSE(form.BestLineRunning());
    // Three undos take back the three moves one at a time and reach the position the line started
    // from.
    for (int k = 0; k < 3; ++k) Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentPosition, start);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("3"));
}

// What becomes part of the test's name, so it may hold only letters, digits and underscores. Stop
// is the input that has to end the line.
struct TStopCase {
    const char* What;
    std::function<void(TForm1&)> Stop;
};

class BestLineStops : public Study, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(BestLineStops, OnAnyInput) {
    const TPosition start = PositionAtDistance(3);
    UseSmallTable(start);
    form.Menu().BestLine->trigger();
    // Three moves are needed and only the first has been played, so the line cannot have ended by
    // itself when the input arrives.
    ASSERT_TRUE(form.BestLineRunning());
    const TPosition first = CurrentPosition;
    ASSERT_NE(first, start) << "the first move comes at once";
    GetParam().Stop(form);
    EXPECT_FALSE(form.BestLineRunning());
}

// Shift alone plays nothing, and F5, which starts the line, stops it while it runs. Copy leaves
// the board as it is, so any menu action counts as input even when it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Window, BestLineStops,
    ::testing::Values(TStopCase{"Key", [](TForm1& form) { QTest::keyClick(form.StringGrid1, Qt::Key_Shift); }},
                      TStopCase{"F5", [](TForm1& form) { QTest::keyClick(form.StringGrid1, Qt::Key_F5); }},
                      TStopCase{"PressOffTheBoard",
                                [](TForm1& form) {
                                    // Below the grid, which ends at y 273, and to the right of the
                                    // board's 270 pixels, so the press meets no square and no row.
                                    QTest::mouseClick(form.ClientArea(), Qt::LeftButton, {}, QPoint(300, 280));
                                }},
                      TStopCase{"PressInTheGrid",
                                [](TForm1& form) {
                                    // Given in the viewport's coordinates, so it falls in the
                                    // first cell. The grid takes this press itself, and the form
                                    // has to notice it all the same.
                                    QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                                }},
                      TStopCase{"MenuAction", [](TForm1& form) { form.Menu().Copy->trigger(); }}),
    [](const auto& info) { return std::string(info.param.What); });

TEST_F(Study, RandomPuzzleComesFromTheChosenLayer) {
    EXPECT_FALSE(form.Menu().RandomPuzzle->isEnabled()) << "no table";
    UseSmallTable(GoalPosition);
    EXPECT_TRUE(form.Menu().RandomPuzzle->isEnabled());
    // The answers to the next three questions about the distance: 3 twice, then none, which stands
    // for a cancelled question.
    window.DistanceAnswers = {3, 3, std::nullopt};
    std::vector<TPosition> shown;
    for (int k = 0; k < 2; ++k) {
        Key(Qt::Key_R, Qt::ControlModifier);
        // The distance is read from the table itself, so the caption checked below is not the only
        // evidence.
        EXPECT_EQ(Distances->GetDistance(PositionToIndex(CurrentPosition)), 3);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("3"));
        shown.push_back(CurrentPosition);
    }
    // Both draws come from the same layer, so only a fresh draw can make them differ.
    EXPECT_NE(shown[0], shown[1]) << "each call gives another position";
    const size_t steps = form.History().Size();
    Key(Qt::Key_R, Qt::ControlModifier);  // cancelled
    EXPECT_EQ(CurrentPosition, shown[1]);
    // A cancelled question must add no step, not even one that repeats the same board.
    EXPECT_EQ(form.History().Size(), steps);
}

// The program's argument is shown as the first step once the start-up is
// over; Ctrl+Z goes back to the board the start-up left.
TEST(StartPositionArgument, IsShownOnceReady) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    // Handed over before the window starts; the form keeps it until the start-up has ended.
    window.Form().SetStartPosition(StartPosition);
    EXPECT_EQ(CurrentPosition, TPosition{}) << "not before the start-up is over";
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    EXPECT_EQ(CurrentPosition, StartPosition);
    EXPECT_EQ(window.Form().windowTitle(), QString::fromUtf8(NoTableCaption));
    // The empty board the start-up left and the position from the argument. Because the first is a
    // step too, Undo has somewhere to go.
    EXPECT_EQ(window.Form().History().Size(), 2u);
    window.Form().Undo();
    EXPECT_EQ(CurrentPosition, EmptyBoard);
}

}  // namespace
}  // namespace staircase
