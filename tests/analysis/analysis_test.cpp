#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "model/position_text.h"
#include "moves/move_generator.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;

// c3 d3 e3 c4 d4 e4 c5 d5 e5 and h8: the piece on c3 is walled in, it can
// neither step nor jump.
const TPosition WalledIn = PositionOfSquares("c3 d3 e3 c4 d4 e4 c5 d5 e5 h8");

std::vector<std::string> Moves(const std::vector<AnalysisRow>& rows) {
    std::vector<std::string> moves;
    for (const AnalysisRow& row : rows) moves.push_back(MoveText(row.Move));
    return moves;
}

// Rows told apart by a letter in place of their successor's index.
AnalysisRow Labelled(char label, int32_t total) { return {.Total = total, .SuccessorIndex = label}; }

std::string Labels(const std::vector<AnalysisRow>& rows) {
    std::string labels;
    for (const AnalysisRow& row : rows) labels += static_cast<char>(row.SuccessorIndex);
    return labels;
}

struct SortCase {
    std::vector<AnalysisRow> rows;
    std::string order;
};

TEST(ExchangeSort, EqualTotalsDoNotKeepTheirOrder) {
    const std::vector<SortCase> cases = {
        {{Labelled('A', 3), Labelled('B', 3), Labelled('C', 1)}, "CBA"},
        {{Labelled('A', 2), Labelled('B', 1), Labelled('C', 1)}, "BCA"},
        {{Labelled('A', 1), Labelled('B', 1), Labelled('C', 2)}, "ABC"},
        {{Labelled('A', 5), Labelled('B', 4), Labelled('C', 4), Labelled('D', 3)}, "DCBA"},
        {{}, ""},
        {{Labelled('A', 7)}, "A"},
    };
    for (SortCase c : cases) {
        ExchangeSort(c.rows);
        EXPECT_EQ(Labels(c.rows), c.order);
    }
}

TEST(AnalysePosition, OnlyTenPiecesAreAnalysed) {
    THuf store;
    for (const TPosition& position : {EmptyBoard, PositionOfSquares("c3 d3 e3 f3 g3 h3 c4 d4 e4"),
                                      PositionOfSquares("c3 d3 e3 f3 g3 h3 c4 d4 e4 f4 g4")}) {
        const Analysis analysis = AnalysePosition(position, &store);
        EXPECT_FALSE(analysis.TenPieces);
        EXPECT_TRUE(analysis.Rows.empty());
    }
}

// Without a table the rows are those of the generator, in its order, with no
// totals, and no piece has a best.
TEST(AnalysePosition, WithoutATableListsTheMovesOnly) {
    const Analysis analysis = AnalysePosition(GoalPosition, nullptr);
    EXPECT_TRUE(analysis.TenPieces);
    EXPECT_EQ(analysis.Distance, 0);
    const std::vector<std::string> houseMoves = {
        "h5g5", "h5h4", "h5g4", "g6f6", "g6g5", "g6f5", "h6g5", "f7e7", "f7f6", "f7e6", "g7f6", "e8d8",
        "e8e7", "e8d7", "f8e7", "h6f6", "h6h4", "g7e7", "g7g5", "h7f5", "f8d8", "f8f6", "g8e6", "h8f6"};
    EXPECT_EQ(Moves(analysis.Rows), houseMoves);
    for (const AnalysisRow& row : analysis.Rows) EXPECT_EQ(row.Total, 0);
    for (int32_t best : analysis.PieceBest) EXPECT_EQ(best, NoBest);
}

// A hand-made table around the house: every move gives 10, except e8e7 (3)
// and e8d8 (5); e8's best is therefore 3.
TEST(AnalysePosition, TotalsSortAndPieceBests) {
    THuf store;
    const MoveList houseMoves = GenerateMoves(GoalPosition);
    for (int32_t k = 0; k < houseMoves.size(); ++k) {
        const std::string text = MoveText(houseMoves.Path(k));
        store.SetDistance(PositionToIndex(houseMoves[k]), text == "e8e7" ? 2 : text == "e8d8" ? 4 : 9);
    }
    store.SetDistance(GoalIndex, 0);

    const Analysis analysis = AnalysePosition(GoalPosition, &store);
    EXPECT_EQ(analysis.Distance, 0);
    ASSERT_EQ(analysis.Rows.size(), 24u);
    EXPECT_EQ(MoveText(analysis.Rows[0].Move), "e8e7");
    EXPECT_EQ(analysis.Rows[0].Total, 3);
    EXPECT_EQ(MoveText(analysis.Rows[1].Move), "e8d8");
    EXPECT_EQ(analysis.Rows[1].Total, 5);
    for (size_t k = 2; k < analysis.Rows.size(); ++k) EXPECT_EQ(analysis.Rows[k].Total, 10);
    EXPECT_EQ(analysis.PieceBest[38], 3);  // e8
    EXPECT_EQ(analysis.PieceBest[41], 10); // h8
    EXPECT_EQ(analysis.PieceBest[1], NoBest);  // no piece on c3
}

TEST(AnalysePosition, APieceWithoutAMoveHasNoBest) {
    THuf store;
    const Analysis analysis = AnalysePosition(WalledIn, &store);
    EXPECT_EQ(analysis.PieceBest[1], NoBest);
    EXPECT_EQ(analysis.PieceBest[41], 1);
}

// Sorting carries each row's successor with its move: a row's move still
// leads to its own successor, and a chain row keeps the path of the chain it
// came from even where other chains end on the same square.
TEST(AnalysePosition, RowsKeepTheirSuccessorAndPathThroughTheSort) {
    THuf store;
    const TPosition position = PositionOfSquares("c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
    const MoveList moves = GenerateMoves(position);
    for (int32_t k = 0; k < moves.size(); ++k) store.SetDistance(PositionToIndex(moves[k]), (k * 7) % 13);

    const Analysis analysis = AnalysePosition(position, &store);
    ASSERT_EQ(analysis.Rows.size(), 48u);
    std::vector<std::string> chainsFromC3;
    for (const AnalysisRow& row : analysis.Rows) {
        TPosition moved = position;
        moved[row.Move.Leaving()] = Empty;
        moved[row.Move.Reached()] = Piece;
        EXPECT_EQ(moved, analysis.Successor(row)) << PathText(row.Move);
        EXPECT_EQ(row.Total, store.GetDistance(PositionToIndex(moved)) + 1);
        EXPECT_EQ(row.SuccessorIndex, PositionToIndex(moved));
        if (row.Move.Leaving() == 1 && row.Move.Length > 2) chainsFromC3.push_back(PathText(row.Move));
    }
    std::sort(chainsFromC3.begin(), chainsFromC3.end());
    EXPECT_EQ(chainsFromC3, (std::vector<std::string>{"c3-c5-e3", "c3-c5-e3-e5", "c3-c5-e5", "c3-c5-e5-e3",
                                                      "c3-e3-c5", "c3-e3-c5-e5", "c3-e3-e5", "c3-e3-e5-c5",
                                                      "c3-e5-c5", "c3-e5-c5-e3", "c3-e5-e3", "c3-e5-e3-c5"}));
}

// The shared core lists the generator's moves, entry for entry, with the
// index of each entry's position, for a sample of placements (without a table
// every total is 0 and the rows keep the generator's order).
TEST(AnalyseMoves, TheGeneratorsMovesAndTheirSuccessorsIndices) {
    std::mt19937 random(16'122'026);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    const auto analysis = std::make_unique<MoveAnalysis>();
    TPosition position;
    for (int sample = 0; sample < 3'000; ++sample) {
        IndexToPosition(anyIndex(random), position);
        AnalyseMoves(position, nullptr, *analysis);
        const MoveList moves = GenerateMoves(position);
        ASSERT_TRUE(analysis->TenPieces);
        ASSERT_EQ(analysis->Index, PositionToIndex(position));
        ASSERT_EQ(analysis->Count, moves.size()) << FormatPosition(position);
        for (int32_t k = 0; k < moves.size(); ++k) {
            const AnalysisRow& row = analysis->Rows[k];
            ASSERT_EQ(row.Move, moves.Path(k)) << FormatPosition(position) << " entry " << k;
            ASSERT_EQ(row.SuccessorIndex, PositionToIndex(moves[k])) << FormatPosition(position) << " entry " << k;
            ASSERT_EQ(row.Total, 0);
        }
    }
}

}  // namespace
}  // namespace staircase
