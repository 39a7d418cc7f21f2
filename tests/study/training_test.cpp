// The record of the moves played and the training, driven without a window
// on a small table that is right near the house.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/board_setups.h"
#include "model/position_index.h"
#include "study/study.h"
#include "table_near_house.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionAtDistance;
using testing::PositionOfSquares;

class StudyWithTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = testing::TableNearTheHouse(4).release(); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }

    void SetUp(const TPosition& position) {
        study.SetTable(table);
        study.Show(position);
    }
    // Plays the first move of the shown position that costs `cost`.
    void PlayCosting(int32_t cost) {
        const Analysis& rows = study.Rows();
        for (int k = 0; k < static_cast<int>(rows.Rows.size()); ++k) {
            if (rows.Rows[static_cast<size_t>(k)].Total - rows.Distance != cost) continue;
            ASSERT_TRUE(study.PlayMove(rows.Rows[static_cast<size_t>(k)].Move).Position);
            return;
        }
        FAIL() << "no move costs " << cost;
    }
    std::vector<int32_t> RecordCosts() const {
        std::vector<int32_t> costs;
        for (const TRecordEntry& entry : study.Record().Moves) costs.push_back(entry.Cost);
        return costs;
    }

    static inline THuf* table = nullptr;
    TStudy study;
};

TEST_F(StudyWithTable, RecordFollowsUndoRedoAndANewMove) {
    SetUp(PositionAtDistance(3));
    PlayCosting(0);
    PlayCosting(1);
    PlayCosting(0);
    TPlayRecord record = study.Record();
    EXPECT_EQ(record.Start, PositionAtDistance(3));
    ASSERT_EQ(record.Moves.size(), 3u);
    EXPECT_EQ(RecordCosts(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(record.Moves[1].DistanceAfter, 2);
    EXPECT_EQ(record.Moves[2].Number, 3);
    EXPECT_EQ(record.Current, 2u);

    // Undo and redo move the highlight; the moves ahead stay listed.
    ASSERT_TRUE(study.Undo().Position);
    ASSERT_TRUE(study.Undo().Position);
    record = study.Record();
    EXPECT_EQ(record.Moves.size(), 3u);
    EXPECT_EQ(record.Current, 0u);
    ASSERT_TRUE(study.Redo().Position);
    EXPECT_EQ(study.Record().Current, 1u);
    ASSERT_TRUE(study.Undo().Position);
    ASSERT_TRUE(study.Undo().Position);
    EXPECT_FALSE(study.Record().Current.has_value()) << "the start is shown";

    // A new move drops the moves ahead.
    PlayCosting(2);
    EXPECT_EQ(RecordCosts(), (std::vector<int32_t>{2}));

    // An entry shows the position after it, as a step.
    ASSERT_TRUE(study.GoToStep(study.Record().StartStep).Position);
    EXPECT_EQ(study.Shown(), PositionAtDistance(3));
    ASSERT_TRUE(study.GoToStep(study.Record().Moves[0].Step).Position);
    EXPECT_EQ(study.Record().Current, 0u);
}

TEST_F(StudyWithTable, ASetUpStartsANewRecord) {
    SetUp(PositionAtDistance(2));
    PlayCosting(0);
    study.Toggle(CellNamed("c3"));
    EXPECT_TRUE(study.Record().Moves.empty());
    EXPECT_EQ(study.Record().Start, study.Shown());
    // Back behind the set-up, the earlier record is shown again.
    ASSERT_TRUE(study.Undo().Position);
    EXPECT_EQ(study.Record().Moves.size(), 1u);
}

TEST_F(StudyWithTable, AMoveOutOfTheHouseCostsTwo) {
    SetUp(GoalPosition);
    ASSERT_TRUE(study.PlayRow(0).Position);
    const TPlayRecord record = study.Record();
    ASSERT_EQ(record.Moves.size(), 1u);
    EXPECT_EQ(record.Moves[0].DistanceAfter, 1);
    EXPECT_EQ(record.Moves[0].Cost, 2);
    EXPECT_FALSE(study.Record(false).Graded);
}

// Training starts from a puzzle on the board, or else from the start
// position, which needs the table to know it.
TEST_F(StudyWithTable, TrainingStartsOnlyWhereThereIsSomethingToDo) {
    using S = TStudy::TTrainingStart;
    SetUp(GoalPosition);
    EXPECT_EQ(study.StartTraining().Start, S::NeedsPosition) << "the house, and a start position the table does not know";
    EXPECT_FALSE(study.Training());
    EXPECT_EQ(study.Shown(), StartPosition) << "shown all the same";
    SetUp(PositionOfSquares("c3 d3"));
    EXPECT_EQ(study.StartTraining().Start, S::NeedsPosition) << "two pieces";
    SetUp(PositionAtDistance(2));
    const TStudy::TTrainingAnswer answer = study.StartTraining();
    ASSERT_EQ(answer.Start, S::Started);
    EXPECT_TRUE(answer.Changed.Training);
    EXPECT_TRUE(study.Training());
    EXPECT_EQ(study.Shown(), PositionAtDistance(2));
    EXPECT_TRUE(study.Record().Moves.empty()) << "the training starts a record";
    EXPECT_FALSE(study.Undo().Any()) << "not behind the training's start";
    EXPECT_TRUE(study.Show(StartPosition).Training);
    EXPECT_FALSE(study.Training()) << "a position set up ends it";
}

// The moves listed in training are in the same order whatever they cost:
// the order of their text, which is also the order without any table.
TEST_F(StudyWithTable, TrainingListsTheMovesByTextOnly) {
    SetUp(PositionAtDistance(3));
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    const std::vector<TTrainingMove> withTable = study.TrainingMoves();
    ASSERT_EQ(withTable.size(), study.Rows().Rows.size());
    EXPECT_TRUE(std::is_sorted(withTable.begin(), withTable.end(),
                               [](const auto& a, const auto& b) { return a.Text < b.Text; }));
    study.SetTable(nullptr);
    const std::vector<TTrainingMove> withoutTable = study.TrainingMoves();
    ASSERT_EQ(withoutTable.size(), withTable.size());
    for (size_t k = 0; k < withTable.size(); ++k) EXPECT_EQ(withoutTable[k].Path, withTable[k].Path) << k;
}

// Piece-then-square input: a step, a jump, a chain to a square two chains
// reach (the shorter is played), a second press letting the piece go.
struct TInputCase {
    const char* Name;
    const char* Position;
    std::vector<const char*> Presses;
    std::vector<TStudy::TPress> Answers;
    const char* Played;  // the path played, or "" for none
};

class PieceThenSquare : public StudyWithTable, public ::testing::WithParamInterface<TInputCase> {};

TEST_P(PieceThenSquare, PlaysTheMoveMeant) {
    const TInputCase& input = GetParam();
    const TPosition start = PositionOfSquares(input.Position);
    SetUp(start);
    // The table knows only positions near the house; training needs the
    // start to read a distance other than 0, which any position far away
    // does not. Give it one.
    THuf& distances = *table;
    const int32_t saved = distances.GetDistance(PositionToIndex(start));
    distances.SetDistance(PositionToIndex(start), saved == 0 ? 9 : saved);
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    for (size_t k = 0; k < input.Presses.size(); ++k)
        EXPECT_EQ(study.Press(CellNamed(input.Presses[k])).Kind, input.Answers[k]) << input.Presses[k];
    distances.SetDistance(PositionToIndex(start), saved);
    const TPlayRecord record = study.Record(false);
    if (*input.Played == '\0') {
        EXPECT_TRUE(record.Moves.empty());
        EXPECT_EQ(study.Shown(), start);
    } else {
        ASSERT_EQ(record.Moves.size(), 1u);
        EXPECT_EQ(PathText(record.Moves[0].Path), input.Played);
    }
    EXPECT_EQ(study.ChosenPiece(), std::nullopt);
}

using P = TStudy::TPress;
const char* const Chains = "c3 d3 f3 c4 e4 f4 c5 d5 f6 c6";
INSTANTIATE_TEST_SUITE_P(
    Training, PieceThenSquare,
    ::testing::Values(TInputCase{"Step", Chains, {"d5", "e6"}, {P::Chosen, P::Moved}, "d5-e6"},
                      TInputCase{"Jump", Chains, {"c3", "e3"}, {P::Chosen, P::Moved}, "c3-e3"},
                      TInputCase{"ShortestChain", Chains, {"c3", "g7"}, {P::Chosen, P::Moved}, "c3-e3-e5-g7"},
                      TInputCase{"OtherPieceChosen", Chains, {"c3", "d5", "e6"}, {P::Chosen, P::Chosen, P::Moved},
                                 "d5-e6"},
                      TInputCase{"SecondPressLetsGo", Chains, {"c3", "c3", "e3"}, {P::Chosen, P::LetGo, P::Ignored},
                                 ""},
                      TInputCase{"NoMoveThere", Chains, {"c3", "h8", "c3"}, {P::Chosen, P::Ignored, P::LetGo}, ""},
                      TInputCase{"SquareFirst", Chains, {"e6"}, {P::Ignored}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Training on a position far from the house that the small table is made
// to know, so that it can start there.
class TrainingFarAway : public StudyWithTable {
protected:
    void Start(const TPosition& start) {
        SetUp(start);
        index_ = PositionToIndex(start);
        saved_ = table->GetDistance(index_);
        table->SetDistance(index_, saved_ == 0 ? 9 : saved_);
        ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    }
    void TearDown() override {
        if (index_ >= 0) table->SetDistance(index_, saved_);
    }
    int32_t index_ = -1;
    int32_t saved_ = 0;
};

// A piece pressed and let go over a square plays the move there, as two
// presses would; anything else plays nothing, and says why.
TEST_F(TrainingFarAway, ADropPlaysTheMoveToTheSquareLetGoOver) {
    using N = TPressNote::TKind;
    const struct {
        const char* From;
        const char* To;
        const char* Played;  // "" for none
        N Note;
    } cases[] = {
        {"d5", "e6", "d5-e6", N::None},
        {"c3", "g7", "c3-e3-e5-g7", N::None},
        {"c3", "c3", "", N::None},
        {"c3", "h8", "", N::CannotGoThere},
        {"c3", "d3", "", N::CannotGoThere},
        {"e6", "f7", "", N::None},
    };
    for (const auto& [from, to, played, note] : cases) {
        Start(PositionOfSquares(Chains));
        const TStudy::TPressAnswer answer = study.Drop(CellNamed(from), CellNamed(to));
        const TPlayRecord record = study.Record(false);
        if (*played == '\0') {
            EXPECT_NE(answer.Kind, TStudy::TPress::Moved) << from << to;
            EXPECT_TRUE(record.Moves.empty()) << from << to;
        } else {
            EXPECT_EQ(answer.Kind, TStudy::TPress::Moved) << from << to;
            EXPECT_TRUE(answer.Changed.Played) << from << to;
            ASSERT_EQ(record.Moves.size(), 1u) << from << to;
            EXPECT_EQ(PathText(record.Moves[0].Path), played);
        }
        EXPECT_EQ(study.PressNote().Kind, note) << from << to;
        if (note == N::CannotGoThere) {
            EXPECT_EQ(study.PressNote().First, CellNamed(from));
            EXPECT_EQ(study.PressNote().Second, CellNamed(to));
        }
        study.StopTraining();
        TearDown();
        index_ = -1;
    }
}

// The note of a press that moved nothing stays until the next press or
// move; the hint stays until the next move.
TEST_F(TrainingFarAway, TheNoteAndTheHintLastUntilTheNextPressOrMove) {
    using N = TPressNote::TKind;
    Start(PositionOfSquares(Chains));
    EXPECT_EQ(study.PressNote().Kind, N::None);
    study.Press(CellNamed("e6"));
    EXPECT_EQ(study.PressNote().Kind, N::PressPieceFirst);
    study.Press(CellNamed("c3"));
    EXPECT_EQ(study.PressNote().Kind, N::None);
    study.Press(CellNamed("h8"));
    EXPECT_EQ(study.PressNote(), (TPressNote{N::CannotGoThere, CellNamed("c3"), CellNamed("h8")}));
    study.StopTraining();
    EXPECT_EQ(study.PressNote().Kind, N::None);

    // Near the house, where the table knows the best moves.
    TearDown();
    index_ = -1;
    SetUp(PositionAtDistance(3));
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    study.Press(CellNamed("e6"));
    EXPECT_EQ(study.ShownHint(), std::nullopt);
    const std::optional<MovePath> hint = study.Hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(study.ShownHint(), hint);
    study.PlayMove(*hint);
    EXPECT_EQ(study.ShownHint(), std::nullopt);
    EXPECT_EQ(study.PressNote().Kind, N::None);
}

TEST_F(StudyWithTable, SummaryCountsTheMovesThatCostAndTheHints) {
    SetUp(PositionAtDistance(2));
    ASSERT_EQ(study.StartTraining().Start, TStudy::TTrainingStart::Started);
    const size_t start = study.History().CurrentStep();
    ASSERT_TRUE(study.Hint().has_value());
    PlayCosting(0);
    PlayCosting(1);
    EXPECT_TRUE(study.Training());
    PlayCosting(0);
    ASSERT_FALSE(study.Training()) << "over in the house";
    EXPECT_FALSE(study.Hint().has_value()) << "nothing left to hint";
    ASSERT_TRUE(study.FinishedTraining().has_value());
    const TTrainingSummary summary = *study.FinishedTraining();
    EXPECT_TRUE(summary.ReachedHouse);
    EXPECT_EQ(summary.Optimum, 2);
    EXPECT_EQ(summary.Moves, 3);
    EXPECT_EQ(summary.OptimalMoves, 2);
    EXPECT_EQ(summary.TotalCost, 1);
    EXPECT_EQ(summary.Hints, 1);
    ASSERT_EQ(summary.Costly.size(), 1u);
    EXPECT_EQ(summary.Costly[0].Number, 2);
    EXPECT_EQ(summary.FirstMistakeStep, start + 1) << "the position before the second move";

}

TEST(DistanceScore, CountsTriesOptimalSolutionsAndTheBestStreak) {
    TDistanceScore score;
    for (bool optimal : {true, true, false, true, true, true, false}) score.Count(optimal);
    EXPECT_EQ(score.Tries, 7);
    EXPECT_EQ(score.SolvedOptimally, 5);
    EXPECT_EQ(score.BestStreak, 3);
    EXPECT_EQ(score.Streak, 0);
}

// A count at its greatest stays there instead of wrapping round.
TEST(DistanceScore, CountsStopAtTheirGreatest) {
    TDistanceScore score{MaxScoreCount, MaxScoreCount, MaxScoreCount, MaxScoreCount};
    score.Count(true);
    EXPECT_EQ(score.Tries, MaxScoreCount);
    EXPECT_EQ(score.SolvedOptimally, MaxScoreCount);
    EXPECT_EQ(score.Streak, MaxScoreCount);
    EXPECT_EQ(score.BestStreak, MaxScoreCount);
    score.Count(false);
    EXPECT_EQ(score.Tries, MaxScoreCount);
    EXPECT_EQ(score.Streak, 0);
    EXPECT_EQ(score.BestStreak, MaxScoreCount);
}

}  // namespace
}  // namespace staircase
