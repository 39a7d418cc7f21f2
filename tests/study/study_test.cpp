// The study mid-end driven as the window drives it, without a window.
#include "study/study.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/board_setups.h"
#include "moves/move_path.h"
#include "table_near_house.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionAtDistance;
using testing::PositionOfSquares;

TEST(Study, PressesToggleSquaresAsSteps) {
    TStudy study;
    study.Toggle(CellNamed("c3"));
    study.Toggle(CellNamed("d4"));
    study.Toggle(CellNamed("c3"));
    EXPECT_EQ(study.Shown(), PositionOfSquares("d4"));
    EXPECT_EQ(study.History().Size(), 4u);
    ASSERT_TRUE(study.Undo().Position);
    EXPECT_EQ(study.Shown(), PositionOfSquares("c3 d4"));
    ASSERT_TRUE(study.Redo().Position);
    EXPECT_FALSE(study.Redo().Any());
    // A cell off the board is no square to press.
    study.Toggle(7);
    EXPECT_EQ(study.History().Size(), 4u);
}

TEST(Study, ResetKeepsOnlyThePositionGiven) {
    TStudy study;
    study.Show(StartPosition);
    study.Reset(GoalPosition);
    EXPECT_EQ(study.Shown(), GoalPosition);
    EXPECT_EQ(study.History().Size(), 1u);
    EXPECT_FALSE(study.Undo().Any());
    EXPECT_FALSE(study.RowsCurrent()) << "a board reset is analysed only when asked";
    study.Analyse();
    EXPECT_TRUE(study.RowsCurrent());
}

// The rows belong to the last position of ten pieces shown; a position of
// other pieces keeps them, stale, until one of ten is shown again.
TEST(Study, RowsAreCurrentOnlyForThePositionAnalysed) {
    TStudy study;
    EXPECT_FALSE(study.RowsCurrent()) << "nothing analysed yet";
    study.Show(StartPosition);
    ASSERT_TRUE(study.RowsCurrent());
    const Analysis expected = AnalysePosition(StartPosition, nullptr);
    ASSERT_EQ(study.Rows().Rows.size(), expected.Rows.size());
    EXPECT_EQ(study.Rows().Successor(*study.Row(0)), expected.Successor(expected.Rows[0]));

    // Nine pieces: the grid keeps the rows, but they are no moves of the
    // shown position and nothing plays or marks them.
    study.Toggle(CellNamed("c3"));
    EXPECT_EQ(study.Rows().Rows.size(), expected.Rows.size()) << "kept for the grid";
    EXPECT_EQ(study.Rows().Position, StartPosition);
    EXPECT_FALSE(study.RowsCurrent());
    EXPECT_EQ(study.Row(0), nullptr);
    EXPECT_FALSE(study.PlayRow(0).Any());
    EXPECT_EQ(study.History().Size(), 3u);

    // Back at the position analysed, its rows are its moves again.
    ASSERT_TRUE(study.Undo().Position);
    EXPECT_TRUE(study.RowsCurrent());
}

TEST(Study, PlayingARowMakesItsSuccessorAStep) {
    TStudy study;
    study.Show(StartPosition);
    const int last = static_cast<int>(study.Rows().Rows.size()) - 1;
    const TPosition successor = study.Rows().Successor(*study.Row(last));
    ASSERT_TRUE(study.PlayRow(last).Position);
    EXPECT_EQ(study.Shown(), successor);
    EXPECT_EQ(study.History().CurrentStep(), 2u);
    EXPECT_TRUE(study.RowsCurrent()) << "the step is analysed at once";
    EXPECT_EQ(study.Rows().Position, successor);
    const int rows = static_cast<int>(study.Rows().Rows.size());
    for (int row : {-1, rows}) EXPECT_EQ(study.Row(row), nullptr) << row;
}

// A record pasted back is replayed move by move up to the first move that
// is none of its position, each move a step, and analysed where it ends.
struct TReplayCase {
    const char* Name;
    const char* Text;
    bool IsRecord;
    std::vector<const char*> Played;  // the paths played, in order
    std::optional<size_t> BadMove;
    const char* BadMoveText;
};

class ReplayRecord : public ::testing::TestWithParam<TReplayCase> {};

TEST_P(ReplayRecord, PlaysTheMovesUpToTheFirstBadOne) {
    const TReplayCase& replay = GetParam();
    TStudy study;
    study.Show(GoalPosition);
    const TStudy::TReplay answer = study.ReplayRecord(replay.Text);
    EXPECT_EQ(answer.IsRecord, replay.IsRecord);
    if (!replay.IsRecord) {
        EXPECT_FALSE(answer.Changed.Any());
        EXPECT_EQ(study.Shown(), GoalPosition);
        return;
    }
    EXPECT_TRUE(answer.Changed.Position);
    std::vector<std::string> played;
    for (const TRecordEntry& entry : study.Record().Moves) played.push_back(PathText(entry.Path));
    EXPECT_EQ(played, std::vector<std::string>(replay.Played.begin(), replay.Played.end()));
    EXPECT_EQ(study.Record().Start, StartPosition);
    EXPECT_EQ(answer.BadMove, replay.BadMove);
    EXPECT_EQ(answer.BadMoveText, replay.BadMoveText);
    EXPECT_TRUE(study.RowsCurrent());
    EXPECT_EQ(study.Rows().Position, study.Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Study, ReplayRecord,
    ::testing::Values(
        TReplayCase{"Whole", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\ne3f4 # 13\nc3-e3\n", true, {"e3-f4", "c3-e3"}, {}, ""},
        TReplayCase{"NotLegal", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\ne3f4\nc3-e3-e5-g7\nd3e3\n", true, {"e3-f4"}, 2u,
                    "c3-e3-e5-g7"},
        TReplayCase{"NotAMove", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\ne3\n", true, {}, 1u, "e3"},
        TReplayCase{"NoMoves", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\n", false, {}, {}, ""},
        TReplayCase{"NoStart", "hello\ne3f4\n", false, {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

class BestLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = testing::TableNearTheHouse(4).release(); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    static inline THuf* table = nullptr;
};

TEST_F(BestLine, ReachesTheHouseOneBestMoveAtATime) {
    TStudy study;
    study.SetTable(table);
    study.Show(PositionAtDistance(3));
    // Not started: no move.
    EXPECT_FALSE(study.PlayBestLineMove().Any());
    ASSERT_TRUE(study.StartBestLine());
    for (int32_t distance = 3; distance > 0; --distance) {
        ASSERT_TRUE(study.BestLineCanGoOn()) << distance;
        EXPECT_TRUE(study.BestLineRunning()) << distance;
        const TStudyChange change = study.PlayBestLineMove();
        ASSERT_TRUE(change.Position);
        EXPECT_TRUE(change.Played);
        EXPECT_EQ(study.Rows().Distance, distance - 1);
    }
    EXPECT_EQ(study.Shown(), GoalPosition);
    EXPECT_FALSE(study.BestLineCanGoOn()) << "in the house";
    EXPECT_FALSE(study.BestLineRunning()) << "stopped by itself in the house";
    EXPECT_FALSE(study.StartBestLine());
    EXPECT_FALSE(study.PlayBestLineMove().Any());
    EXPECT_EQ(study.History().Size(), 5u);
}

// Without a table no move is known to be best, and a stale analysis plays
// nothing.
TEST_F(BestLine, NeedsTheTableAndCurrentRows) {
    TStudy study;
    study.Show(PositionAtDistance(3));
    EXPECT_FALSE(study.BestLineCanGoOn());
    EXPECT_TRUE(study.SetTable(table).Rows) << "the rows take the table's totals";
    EXPECT_TRUE(study.BestLineCanGoOn());
    study.Toggle(CellNamed("c3"));
    EXPECT_FALSE(study.PlayBestLineMove().Any());
}

}  // namespace
}  // namespace staircase
