// Training in the window on a small table: what it hides, piece-then-square
// play graded at once, the summary in the house, the hint, and Esc.
#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis.h"
#include "model/board_setups.h"
#include "model/position_index.h"
#include "model/position_text.h"
#include "window/record_panel.h"
#include "window/string_grid.h"
#include "window/total_colours.h"
#include "window/training_texts.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::PaintedBoard;
using testing::PositionAtDistance;
using testing::PressCell;

class Training : public testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.StartAndWaitUntilReady());
        ASSERT_TRUE(testing::Activate(form));
        form.StringGrid1->setFocus();
        form.ReplaceTable(testing::TableNearTheHouse(4));
        form.ShowNewPosition(start);
    }
    void TearDown() override { form.ReplaceTable(nullptr); }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.StringGrid1, static_cast<Qt::Key>(key), modifiers);
    }
    // A best move of the shown position, pressed piece first, then square.
    void PressBestMove() {
        const Analysis analysis = AnalysePosition(CurrentPosition, Distances.get());
        const MovePath& best = analysis.Rows.front().Move;
        PressCell(form, best.Leaving());
        PressCell(form, best.Reached());
    }

    const TPosition start = PositionAtDistance(3);
};

TEST_F(Training, HidesEveryDistance) {
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(form.Training());
    EXPECT_EQ(form.windowTitle(), TrainingCaption(3, 0, 0));
    EXPECT_EQ(CurrentPosition, start);
    // The grid: every move, by its text, with no totals and no colours.
    const Analysis analysis = AnalysePosition(start, nullptr);
    ASSERT_EQ(form.StringGrid1->model()->rowCount(), static_cast<int>(analysis.Rows.size()));
    std::vector<std::string> texts;
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) {
        texts.push_back(GridCell(*form.StringGrid1, 0, k).toStdString());
        EXPECT_EQ(GridCell(*form.StringGrid1, 1, k), QString()) << k;
        EXPECT_EQ(testing::GridBackground(*form.StringGrid1, 1, k).style(), Qt::NoBrush) << k;
    }
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // No numbers on the pieces, and a chosen row marks nothing.
    EXPECT_EQ(form.Surface(), PaintedBoard(form, start));
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    EXPECT_FALSE(form.MarkedPath().has_value());
    // A best move and the best line would tell the answer: they do nothing.
    Key(Qt::Key_Space);
    Key(Qt::Key_F5);
    EXPECT_EQ(CurrentPosition, start);
    EXPECT_FALSE(form.BestLineRunning());
}

TEST_F(Training, EscapeShowsTheFullAnalysisWhereItStopped) {
    form.StartTraining();
    PressBestMove();
    const TPosition stopped = CurrentPosition;
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form.Training());
    EXPECT_EQ(CurrentPosition, stopped);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("2"));
    const Analysis analysis = AnalysePosition(stopped, Distances.get());
    EXPECT_EQ(GridCell(*form.StringGrid1, 1, 0), QString::number(analysis.Rows.front().Total));
    EXPECT_EQ(form.Surface(), PaintedBoard(form, stopped, &analysis));
}

TEST_F(Training, EachMoveIsGradedAndTheHouseSumsUp) {
    QSettings settings(QStringLiteral("staircase"), QStringLiteral("staircase"));
    const int triesBefore = settings.value(QStringLiteral("training/distance03/tries"), 0).toInt();
    form.StartTraining();
    PressBestMove();
    EXPECT_EQ(form.windowTitle(), TrainingCaption(3, 1, 0));
    // A move that keeps the distance costs one.
    const Analysis analysis = AnalysePosition(CurrentPosition, Distances.get());
    const auto costly = std::find_if(analysis.Rows.begin(), analysis.Rows.end(),
                                     [&](const AnalysisRow& row) { return row.Total == analysis.Distance + 1; });
    ASSERT_NE(costly, analysis.Rows.end());
    PressCell(form, costly->Move.Leaving());
    PressCell(form, costly->Move.Reached());
    EXPECT_EQ(form.windowTitle(), TrainingCaption(3, 2, 1));
    PressBestMove();
    PressBestMove();
    EXPECT_EQ(CurrentPosition, GoalPosition);
    EXPECT_FALSE(form.Training());
    ASSERT_FALSE(window.Messages.empty());
    EXPECT_TRUE(window.Messages.back().contains(QString::fromUtf8("Лучших ходов: 3 из 4"))) << window.Messages.back().toStdString();
    // The costly move by its number, its path and what it cost.
    const QString summary = window.Messages.back();
    EXPECT_TRUE(summary.contains(QString::fromUtf8("\nХоды с потерей: ход 2, ")) &&
                summary.endsWith(QString::fromUtf8(", потеря 1 ход.")))
        << summary.toStdString();
    ASSERT_FALSE(window.Questions.empty());
    EXPECT_EQ(window.Questions.back(), QString::fromUtf8(ReplayQuestion));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("0")) << "the house's own analysis";
    QSettings after(QStringLiteral("staircase"), QStringLiteral("staircase"));
    EXPECT_EQ(after.value(QStringLiteral("training/distance03/tries")).toInt(), triesBefore + 1);
}

// The task in the caption follows a change of language at once, not at the
// next move.
TEST_F(Training, TheCaptionFollowsTheLanguage) {
    form.StartTraining();
    PressBestMove();
    form.SetLanguage(TLanguage::English);
    EXPECT_EQ(form.windowTitle(), TrainingCaption(3, 1, 0));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Training"))) << form.windowTitle().toStdString();
    form.SetLanguage(TLanguage::Russian);
    EXPECT_EQ(form.windowTitle(), TrainingCaption(3, 1, 0));
}

TEST_F(Training, AHintMarksABestMove) {
    form.StartTraining();
    Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(form.MarkedPath().has_value());
    const Analysis analysis = AnalysePosition(start, Distances.get());
    const auto row = std::find_if(analysis.Rows.begin(), analysis.Rows.end(),
                                  [&](const AnalysisRow& r) { return r.Move == *form.MarkedPath(); });
    ASSERT_NE(row, analysis.Rows.end());
    EXPECT_EQ(row->Total, analysis.Distance);
    EXPECT_EQ(form.Study().TrainingSummary().Hints, 1);
}

// Loading the table again ends a training: its moves were graded against
// the table that goes, and a hint afterwards finds no table to read.
TEST_F(Training, EndsWhenItsTableIsLoadedAgain) {
    form.StartTraining();
    ASSERT_TRUE(form.Training());
    form.Menu().ReloadTable->trigger();  // no file: the table is dropped
    EXPECT_FALSE(form.Training());
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(form.MarkedPath().has_value());
}

// The record panel follows play, undo and redo; a click on a row shows its
// step; the record copied and pasted replays the line.
TEST_F(Training, RecordFollowsPlayAndUndoAndReplaysFromTheClipboard) {
    form.Menu().Record->trigger();
    ASSERT_NE(form.RecordPanel(), nullptr);
    QTableWidget& record = *form.RecordPanel()->Table();
    const auto highlighted = [&] { return record.selectedItems().isEmpty() ? -1 : record.selectedItems().front()->row(); };
    EXPECT_EQ(record.rowCount(), 1) << "the start alone";
    for (int k = 0; k < 3; ++k) Key(Qt::Key_Space);
    ASSERT_EQ(CurrentPosition, GoalPosition);
    ASSERT_EQ(record.rowCount(), 4);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(record.item(1, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(record.item(3, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(record.item(3, 2)->background().color(), OptimalTotalColor);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(highlighted(), 2);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(highlighted(), 3);
    QTest::mouseClick(record.viewport(), Qt::LeftButton, {}, record.visualItemRect(record.item(1, 1)).center());
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(form.History().CurrentStep(), form.History().Size() - 3);
    EXPECT_EQ(record.rowCount(), 4) << "the moves ahead stay";

    form.Menu().CopyRecord->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QString::fromStdString(FormatPosition(start)) + '\n')) << copied.toStdString();
    form.ShowNewPosition(EmptyBoard);
    EXPECT_EQ(record.rowCount(), 1);
    form.Menu().Paste->trigger();
    EXPECT_EQ(CurrentPosition, GoalPosition);
    EXPECT_EQ(record.rowCount(), 4);
    EXPECT_TRUE(window.Messages.empty());
    form.Menu().Record->trigger();
    EXPECT_FALSE(form.RecordPanel()->isVisible());
}

// In training every row shows its own move and nothing else: its text (or
// its path where two chains share the text), no total, and a tooltip that is
// its own path, never one from the full analysis shown before, which lists
// the best moves first; after a move, the new position's.
TEST_F(Training, EveryRowShowsItsOwnMoveAndNothingOfTheAnalysis) {
    // The full analysis first: best first, each row's tooltip its path.
    ASSERT_FALSE(form.Training());
    const auto expectRowsOfTraining = [&] {
        const std::vector<TTrainingMove> moves = form.Study().TrainingMoves();
        ASSERT_EQ(form.StringGrid1->model()->rowCount(), static_cast<int>(moves.size()));
        for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) {
            const QString path = QString::fromStdString(PathText(moves[static_cast<size_t>(k)].Path));
            const QString text = GridCell(*form.StringGrid1, 0, k);
            EXPECT_TRUE(text == QString::fromStdString(moves[static_cast<size_t>(k)].Text) || text == path) << k;
            EXPECT_EQ(GridCell(*form.StringGrid1, 1, k), QString()) << k;
            for (int column = 0; column < 2; ++column) {
                EXPECT_EQ(testing::GridToolTip(*form.StringGrid1, column, k), path) << k << "," << column;
                EXPECT_EQ(testing::GridBackground(*form.StringGrid1, column, k).style(), Qt::NoBrush) << k;
            }
        }
        EXPECT_TRUE(form.StringGrid1->isColumnHidden(1));
    };
    form.StartTraining();
    ASSERT_TRUE(form.Training());
    expectRowsOfTraining();
    PressBestMove();
    ASSERT_TRUE(form.Training());
    expectRowsOfTraining();
    // Leaving training gives the totals' column back.
    form.StopTraining();
    EXPECT_FALSE(form.StringGrid1->isColumnHidden(1));
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 27);
}

// Two chains to one square read alike in the study's grid (its move text);
// in training, where no total tells them apart, each shows its path.
TEST_F(Training, RowsThatShareATextShowTheirPaths) {
    TPosition twoChains = ParsePosition("c3 d3 f3 c4 e4 f4 c5 d5 f6 c6");
    Distances->SetDistance(PositionToIndex(twoChains), 9);
    form.ShowNewPosition(twoChains);
    QStringList study;
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) study << GridCell(*form.StringGrid1, 0, k);
    EXPECT_EQ(study.count(QStringLiteral("c3g7")), 2);
    form.StartTraining();
    ASSERT_TRUE(form.Training());
    QStringList training;
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) training << GridCell(*form.StringGrid1, 0, k);
    EXPECT_EQ(training.count(QStringLiteral("c3g7")), 0);
    EXPECT_TRUE(training.contains(QStringLiteral("c3-e3-g3-e5-g7"))) << training.join(' ').toStdString();
    EXPECT_TRUE(training.contains(QStringLiteral("c3-e3-e5-g7"))) << training.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(training.begin(), training.end()).size(), training.size()) << "every row its own text";
    // Each path is shown whole in its column.
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k)
        if (training[k].contains('-')) EXPECT_TRUE(testing::CellShownWhole(*form.StringGrid1, 0, k)) << k;
}

// A press in training that moves nothing says why below the board, without
// a box; the chosen piece's squares are marked; the last move's grade stays
// there until the next move.
TEST_F(Training, PressesExplainThemselvesAndTheGradeStays) {
    form.StartTraining();
    const Analysis analysis = AnalysePosition(start, Distances.get());
    const MovePath& best = analysis.Rows.front().Move;
    const auto emptySquare = [&](auto wanted) {
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (IsPlayableCell(cell) && CurrentPosition[cell] == Empty && wanted(cell)) return cell;
        return int32_t{0};
    };
    const auto name = [](int32_t cell) {
        const std::string_view text = SquareNames[static_cast<size_t>(cell)];
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };

    PressCell(form, emptySquare([](int32_t) { return true; }));
    EXPECT_FALSE(form.StatusLine()->isHidden());
    EXPECT_EQ(form.StatusLine()->text(), WindowText(PressPieceFirst));

    PressCell(form, best.Leaving());
    std::vector<int32_t> expected;
    for (const AnalysisRow& row : analysis.Rows)
        if (row.Move.Leaving() == best.Leaving() &&
            std::find(expected.begin(), expected.end(), row.Move.Reached()) == expected.end())
            expected.push_back(row.Move.Reached());
    std::vector<int32_t> marked = form.ReachableSquares();
    std::sort(marked.begin(), marked.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(marked, expected);
    // Drawn: a reachable square's centre differs from the board beneath,
    // an unreachable empty square's does not.
    const QImage shown = form.ClientArea()->grab().toImage();
    for (const int32_t cell : expected)
        EXPECT_NE(shown.pixel(testing::CellCentre(cell)), form.Surface().pixel(testing::CellCentre(cell))) << cell;
    const int32_t unreachable =
        emptySquare([&](int32_t cell) { return std::find(expected.begin(), expected.end(), cell) == expected.end(); });
    ASSERT_NE(unreachable, 0);
    EXPECT_EQ(shown.pixel(testing::CellCentre(unreachable)), form.Surface().pixel(testing::CellCentre(unreachable)));

    PressCell(form, unreachable);
    EXPECT_EQ(form.StatusLine()->text(), WindowText(CannotGoThere).arg(name(best.Leaving()), name(unreachable)));
    EXPECT_EQ(CurrentPosition, start);

    PressCell(form, best.Reached());
    const QString grade = WindowText(TrainingLastMove).arg(QStringLiteral("1"), WindowText(BestGrade));
    EXPECT_EQ(form.StatusLine()->text(), grade);
    // A later press that moves nothing keeps the grade beside its note.
    PressCell(form, emptySquare([](int32_t) { return true; }));
    EXPECT_TRUE(form.StatusLine()->text().startsWith(grade)) << form.StatusLine()->text().toStdString();
    EXPECT_TRUE(form.StatusLine()->text().endsWith(WindowText(PressPieceFirst)));
    EXPECT_TRUE(window.Messages.empty());
    // Outside training the line is gone.
    form.StopTraining();
    EXPECT_TRUE(form.StatusLine()->isHidden());
}

// Ctrl+T on a board without a puzzle (empty, short of ten pieces, the
// house) starts from the start position and says so.
TEST_F(Training, WithoutAPuzzleTrainingStartsFromTheStartPosition) {
    Distances->SetDistance(PositionToIndex(StartPosition), 14);
    TPosition nine = StartPosition;
    nine[1] = Empty;
    for (const TPosition& board : {EmptyBoard, nine, GoalPosition}) {
        form.ShowNewPosition(board);
        Key(Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(form.Training());
        EXPECT_EQ(CurrentPosition, StartPosition);
        EXPECT_EQ(form.StatusLine()->text(), WindowText(TrainingFromStart));
        EXPECT_TRUE(window.Messages.empty());
        Key(Qt::Key_Escape);
    }
}


// A piece pressed and let go over the square it is to reach plays that move,
// graded as a move made with two presses; the slide of a played move ends at
// the next key.
TEST_F(Training, DraggingAPieceToItsSquarePlaysTheMove) {
    form.StartTraining();
    const Analysis analysis = AnalysePosition(start, Distances.get());
    const MovePath& best = analysis.Rows.front().Move;
    form.SetAnimation(true);
    QTest::mousePress(form.ClientArea(), Qt::LeftButton, {}, testing::CellCentre(best.Leaving()));
    EXPECT_EQ(form.Study().ChosenPiece(), best.Leaving());
    QTest::mouseRelease(form.ClientArea(), Qt::LeftButton, {}, testing::CellCentre(best.Reached()));
    EXPECT_EQ(form.History().MoveTo(form.History().CurrentStep()), best);
    EXPECT_EQ(form.StatusLine()->text(), WindowText(TrainingLastMove).arg(QStringLiteral("1"), WindowText(BestGrade)));
    EXPECT_TRUE(form.Animation().Running());
    // The sliding piece is drawn where the board's piece is not yet.
    const QImage sliding = form.ClientArea()->grab().toImage();
    EXPECT_NE(sliding.pixel(testing::CellCentre(best.Reached())), form.Surface().pixel(testing::CellCentre(best.Reached())));
    Key(Qt::Key_Shift);
    EXPECT_FALSE(form.Animation().Running());
    form.SetAnimation(false);
}

}  // namespace
}  // namespace staircase
