// The move list's model alone, over a study without a window: what each cell
// says, and which cells can be chosen, through the steps a session takes.
#include <gtest/gtest.h>

#include <QBrush>

#include "model/board_setups.h"
#include "moves/move_path.h"
#include "study/study.h"
#include "table_near_house.h"
#include "window/move_list_model.h"
#include "window/total_colours.h"

namespace staircase {
namespace {

// Takes the column before the row, the reverse of Qt's index(row, column), so swapped arguments
// would compile and read another cell.
QVariant Cell(const TMoveListModel& model, int column, int row, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role);
}

// Looks at the enabled flag alone; whether a cell is selectable is not tested.
bool Live(const TMoveListModel& model, int column, int row) {
    return model.flags(model.index(row, column)) & Qt::ItemIsEnabled;
}

// One model goes through all the steps, so each step also checks that what the step before left in
// the cells is replaced.
TEST(MoveListModel, StartsEmptyTakesStatisticsAndTheStudysRows) {
    TMoveListModel model;
    ASSERT_EQ(model.rowCount(), TMoveListModel::StartRows);
    ASSERT_EQ(model.columnCount(), 2);
    // An invalid QVariant is asked for here because toString() would give an empty string for it
    // too, hiding the difference from a cell holding empty text.
    EXPECT_FALSE(Cell(model, 0, 0).isValid()) << "a cell never written holds nothing";
    EXPECT_TRUE(Live(model, 0, 0));

    // Statistics rows are written over the rows there are, and no further.
    model.ShowLayerRow(0, QStringLiteral("25"), QStringLiteral("1"));
    // Rows run from 0 to StartRows - 1, so this index is one past the last; the write must neither
    // add a row nor disturb row 0.
    model.ShowLayerRow(TMoveListModel::StartRows, QStringLiteral("7"), QStringLiteral("51"));
    EXPECT_EQ(Cell(model, 0, 0).toString(), QStringLiteral("25"));
    EXPECT_EQ(Cell(model, 1, 0).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.rowCount(), TMoveListModel::StartRows);

    // The study's rows without a table: moves, no totals, each path a tooltip.
    TStudy study;
    study.Show(StartPosition);
    model.ShowStudy(study);
    const Analysis& analysis = study.Rows();
    // Stops the test on a mismatch, since the loop uses the model's row numbers to index
    // analysis.Rows and a surplus row would read past its end.
    ASSERT_EQ(model.rowCount(), static_cast<int>(analysis.Rows.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        const AnalysisRow& move = analysis.Rows[static_cast<size_t>(row)];
        EXPECT_EQ(Cell(model, 0, row).toString().toStdString(), MoveText(move.Move));
        EXPECT_EQ(Cell(model, 1, row).toString(), QString());
        for (const int column : {0, 1}) {
            EXPECT_EQ(Cell(model, column, row, Qt::ToolTipRole).toString().toStdString(), PathText(move.Move));
            // A role without a value converts to a default QBrush, whose style is NoBrush, so no
            // background and an empty brush both pass.
            EXPECT_EQ(Cell(model, column, row, Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
            EXPECT_TRUE(Live(model, column, row));
        }
    }

    // Nine pieces: the same rows, greyed.
    study.Toggle(1);
    model.ShowStudy(study);
    ASSERT_EQ(model.rowCount(), static_cast<int>(analysis.Rows.size()));
    EXPECT_EQ(Cell(model, 0, 0).toString().toStdString(), MoveText(analysis.Rows.front().Move));
    for (const int column : {0, 1}) EXPECT_FALSE(Live(model, column, 0));
}

TEST(MoveListModel, TotalsAreColouredAndTrainingHidesThem) {
    const std::unique_ptr<THuf> table = testing::TableNearTheHouse(3);
    TStudy study;
    // The study gets a bare pointer; the table is declared before it and so is destroyed after it.
    study.SetTable(table.get());
    study.Show(testing::PositionAtDistance(2));
    TMoveListModel model;
    model.ShowStudy(study);
    const Analysis& analysis = study.Rows();
    for (int row = 0; row < model.rowCount(); ++row) {
        const AnalysisRow& move = analysis.Rows[static_cast<size_t>(row)];
        EXPECT_EQ(Cell(model, 1, row).toString(), QString::number(move.Total));
        // The colour follows the total's difference from the position's distance, not the total
        // itself: with Distance 2, a Total of 4 is compared with TotalBrush(2).
        EXPECT_EQ(Cell(model, 1, row, Qt::BackgroundRole).value<QBrush>(), TotalBrush(move.Total - analysis.Distance));
    }

    // The rows below are compared with the training's moves, which mean something only once
    // training has started.
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    model.ShowStudy(study);
    const std::vector<TTrainingMove> moves = study.TrainingMoves();
    ASSERT_EQ(model.rowCount(), static_cast<int>(moves.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        const TTrainingMove& move = moves[static_cast<size_t>(row)];
        const QString text = Cell(model, 0, row).toString();
        // Either the short text or the full path is accepted, so the test does not fix which one a
        // row shows.
        EXPECT_TRUE(text.toStdString() == move.Text || text.toStdString() == PathText(move.Path)) << row;
        EXPECT_EQ(Cell(model, 1, row).toString(), QString());
        // The colour has to go along with the number, as it alone would tell how a move's total
        // compares with the distance.
        EXPECT_EQ(Cell(model, 1, row, Qt::BackgroundRole).value<QBrush>().style(), Qt::NoBrush);
    }
}

}  // namespace
}  // namespace staircase
