// A whole session with the study as a front end drives it, without one: the
// table given once, a puzzle drawn, presses, a training played and graded
// with a mistake and a hint, its summary and scores, undo through it, and
// the table replaced in the middle of a training.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/board_setups.h"
#include "model/position_index.h"
#include "study/study.h"
#include "table_near_house.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionAtDistance;

class Session : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = testing::TableNearTheHouse(4).release(); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }

    int32_t DistanceOf(const TPosition& position) const { return table->GetDistance(PositionToIndex(position)); }

    // The first row of the shown position whose move costs `cost`.
    const AnalysisRow& RowCosting(int32_t cost) const {
        const Analysis& rows = study.Rows();
        const auto row = std::find_if(rows.Rows.begin(), rows.Rows.end(), [&](const AnalysisRow& r) {
            return r.Total - rows.Distance == cost;
        });
        EXPECT_NE(row, rows.Rows.end()) << "no move costs " << cost;
        return *row;
    }

    // A move pressed as training takes it: the piece, then its square.
    TStudyChange PressMove(const MovePath& move) {
        const TStudy::TPressAnswer piece = study.Press(move.Leaving());
        EXPECT_EQ(piece.Kind, TStudy::TPress::Chosen);
        EXPECT_TRUE(piece.Changed.Choice);
        const TStudy::TPressAnswer square = study.Press(move.Reached());
        EXPECT_EQ(square.Kind, TStudy::TPress::Moved);
        return square.Changed;
    }

    static inline THuf* table = nullptr;
    TStudy study;
};

// The same seed draws the same puzzles; each is at the distance asked for
// and another than the one shown. Without a table, or out of range, nothing.
TEST_F(Session, PuzzlesAreDrawnFromTheLayerAskedFor) {
    EXPECT_FALSE(study.NewPuzzle(3).Any()) << "no table";
    study.SetTable(table);
    for (const int32_t distance : {0, RandomPuzzleMaxDistance + 1}) EXPECT_FALSE(study.NewPuzzle(distance).Any());
    EXPECT_EQ(study.PuzzleDistance(), 5) << "only a distance drawn from is kept";

    TStudy again;
    again.SetTable(table);
    study.SeedPuzzles(7);
    again.SeedPuzzles(7);
    const TStudyChange change = study.NewPuzzle(3);
    EXPECT_TRUE(change.Position);
    again.NewPuzzle(3);
    EXPECT_EQ(study.Shown(), again.Shown());
    EXPECT_EQ(DistanceOf(study.Shown()), 3);
    EXPECT_EQ(study.PuzzleDistance(), 3);
    EXPECT_TRUE(study.RowsCurrent()) << "the puzzle is analysed";
    EXPECT_EQ(study.Rows().Distance, 3);
    const TPosition first = study.Shown();
    study.NewPuzzle(3);
    EXPECT_NE(study.Shown(), first);
    EXPECT_EQ(study.History().Size(), 3u) << "each puzzle a step";
}

TEST_F(Session, PuzzlePressesTrainingHintsSummaryAndUndo) {
    study.SetTable(table);
    study.SeedPuzzles(11);
    ASSERT_TRUE(study.NewPuzzle(3).Position);
    const TPosition puzzle = study.Shown();

    // A press outside training takes a piece off, as a step: nine pieces,
    // the rows kept but stale; a press back brings them back.
    const int32_t piece = study.Rows().Rows.front().Move.Leaving();
    const TStudy::TPressAnswer off = study.Press(piece);
    EXPECT_EQ(off.Kind, TStudy::TPress::Toggled);
    EXPECT_TRUE(off.Changed.Position);
    EXPECT_FALSE(study.RowsCurrent());
    study.Press(piece);
    ASSERT_EQ(study.Shown(), puzzle);
    EXPECT_TRUE(study.RowsCurrent());

    // Training: a best move, a mistake, a hint, then best moves home.
    const TStudy::TTrainingAnswer start = study.StartTraining();
    ASSERT_EQ(start.Start, TStudy::TTrainingStart::Started);
    EXPECT_TRUE(start.Changed.Training);
    const size_t startStep = study.History().CurrentStep();
    EXPECT_FALSE(study.LastTrainingMove().has_value());

    const MovePath best = RowCosting(0).Move;
    TStudyChange change = PressMove(best);
    EXPECT_TRUE(change.Position && change.Graded && change.Choice);
    EXPECT_EQ(study.GradeMark(), (TGradeMark{best.Reached(), 0}));

    const MovePath mistake = RowCosting(1).Move;
    ASSERT_TRUE(study.PlayMove(mistake).Graded);
    EXPECT_EQ(study.GradeMark(), (TGradeMark{mistake.Reached(), 1}));
    ASSERT_TRUE(study.LastTrainingMove().has_value());
    EXPECT_EQ(study.LastTrainingMove()->Number, 2);
    EXPECT_EQ(study.LastTrainingMove()->Cost, 1);
    EXPECT_EQ(DistanceOf(study.Shown()), 2);

    // Undo within the training, not behind its start; redo back.
    EXPECT_TRUE(study.Undo().Position);
    EXPECT_TRUE(study.Undo().Position);
    EXPECT_FALSE(study.Undo().Any()) << "the training's start";
    EXPECT_EQ(study.Shown(), puzzle);
    EXPECT_TRUE(study.Redo().Position);
    EXPECT_TRUE(study.Redo().Position);
    EXPECT_EQ(study.TrainingSummary().TotalCost, 1);

    const std::optional<MovePath> hint = study.Hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(DistanceOf(SuccessorOf(study.Shown(), *hint)), 1);
    // The training's grid lists its moves by text: the hint is one of them.
    const std::vector<TTrainingMove> listed = study.TrainingMoves();
    const auto hinted = std::find_if(listed.begin(), listed.end(), [&](const TTrainingMove& m) { return m.Path == *hint; });
    ASSERT_NE(hinted, listed.end());
    EXPECT_TRUE(study.PlayRow(static_cast<int>(hinted - listed.begin())).Graded);
    EXPECT_TRUE(study.Training());

    change = PressMove(RowCosting(0).Move);
    EXPECT_TRUE(change.Finished);
    EXPECT_TRUE(change.Training);
    EXPECT_TRUE(change.Graded) << "the last move's grade is shown in the house too";
    EXPECT_FALSE(study.Training());
    EXPECT_EQ(study.Shown(), GoalPosition);
    ASSERT_TRUE(study.FinishedTraining().has_value());
    const TTrainingSummary& summary = *study.FinishedTraining();
    EXPECT_TRUE(summary.ReachedHouse);
    EXPECT_EQ(summary.Optimum, 3);
    EXPECT_EQ(summary.Moves, 4);
    EXPECT_EQ(summary.OptimalMoves, 3);
    EXPECT_EQ(summary.TotalCost, 1);
    EXPECT_EQ(summary.Hints, 1);
    ASSERT_EQ(summary.Costly.size(), 1u);
    EXPECT_EQ(summary.Costly[0].Path, mistake);
    EXPECT_EQ(summary.FirstMistakeStep, startStep + 1);
    const TDistanceScore& score = study.Scores()[2];
    EXPECT_EQ(score.Tries, 1);
    EXPECT_EQ(score.SolvedOptimally, 0);

    // Over: undo goes back through the training and before it.
    EXPECT_TRUE(study.GoToStep(*summary.FirstMistakeStep).Position);
    EXPECT_TRUE(study.BestLineCanGoOn());
    while (study.Undo().Position) {
    }
    EXPECT_EQ(study.History().CurrentStep(), 0u);
}

// A training solved with best moves only and no hint counts as such.
TEST_F(Session, ASolutionWithBestMovesOnlyCountsItsStreak) {
    study.SetTable(table);
    TTrainingScores scores{};
    scores[1].Streak = 2;
    scores[1].BestStreak = 2;
    study.SetScores(scores);
    study.Show(PositionAtDistance(2));
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    study.PlayMove(RowCosting(0).Move);
    EXPECT_TRUE(study.PlayMove(RowCosting(0).Move).Finished);
    const TDistanceScore& score = study.Scores()[1];
    EXPECT_EQ(score.Tries, 1);
    EXPECT_EQ(score.SolvedOptimally, 1);
    EXPECT_EQ(score.BestStreak, 3);
}

// The table is given once; giving another ends a training (its grades were
// the old table's) and analyses the shown position with the new one.
TEST_F(Session, AnotherTableEndsTheTrainingAndAnalysesAgain) {
    EXPECT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::NeedsTable);
    study.SetTable(table);
    study.Show(PositionAtDistance(3));
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    study.Press(study.Rows().Rows.front().Move.Leaving());
    ASSERT_TRUE(study.ChosenPiece().has_value());

    const std::unique_ptr<THuf> nearer = testing::TableNearTheHouse(2);
    const TStudyChange change = study.SetTable(nearer.get());
    EXPECT_TRUE(change.Training);
    EXPECT_TRUE(change.Choice);
    EXPECT_TRUE(change.Rows);
    EXPECT_FALSE(study.Training());
    EXPECT_FALSE(study.ChosenPiece().has_value());
    EXPECT_FALSE(study.Hint().has_value());
    EXPECT_EQ(study.Table(), nearer.get());
    EXPECT_EQ(study.Rows().Distance, 0) << "three moves out is beyond the new table";
    // No table: the moves without totals.
    study.SetTable(nullptr);
    EXPECT_TRUE(study.RowsCurrent());
    EXPECT_TRUE(std::all_of(study.Rows().Rows.begin(), study.Rows().Rows.end(),
                            [](const AnalysisRow& row) { return row.Total == 0; }));
    EXPECT_FALSE(study.Record().Graded);
}

}  // namespace
}  // namespace staircase
