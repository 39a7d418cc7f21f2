// Training in the window on a small table: what it hides, piece-then-square
// play graded at once, the summary in the house, the hint, and Esc.
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis.h"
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
        Distances = testing::TableNearTheHouse(4);
        form.ShowNewPosition(start);
    }
    void TearDown() override { Distances.reset(); }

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
    ASSERT_EQ(form.StringGrid1->rowCount(), static_cast<int>(analysis.Rows.size()));
    std::vector<std::string> texts;
    for (int k = 0; k < form.StringGrid1->rowCount(); ++k) {
        texts.push_back(GridCell(*form.StringGrid1, 0, k).toStdString());
        EXPECT_EQ(GridCell(*form.StringGrid1, 1, k), QString()) << k;
        EXPECT_EQ(form.StringGrid1->item(k, 1)->background().style(), Qt::NoBrush) << k;
    }
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // No numbers on the pieces, and a chosen row marks nothing.
    EXPECT_EQ(form.Surface(), PaintedBoard(form, start));
    form.StringGrid1->setCurrentCell(0, 0);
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

}  // namespace
}  // namespace staircase
