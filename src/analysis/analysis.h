// The analysis of one position, shared by the window and the command-line
// tool: its distance, every move with its total, and each piece's best total.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "table/distance_store.h"
#include "model/position.h"
#include "moves/move_generator.h"
#include "moves/move_path.h"
#include "moves/move_paths.h"

namespace staircase {

// The value that stands for "no move" among the per-piece bests.
inline constexpr int32_t NoBest = 99;

// One move of a position with what it leads to: the one row type of every
// analysis, of one position or of many. The move is the generator's entry:
// where chains of one piece end on the same square, each has a row of its
// own with its own path. The position it leads to is not kept (SuccessorOf
// gives it), so that the analysis of many positions writes no board per row.
struct AnalysisRow {
    MovePath Move{};             // its texts: MoveText, PathText (move_path.h)
    int32_t Total = 0;           // successor's distance + 1; 0 when no table is given
    int32_t SuccessorIndex = 0;  // the index of the position the move leads to
};

struct Analysis {
    TPosition Position{};              // the position analysed
    bool TenPieces = false;
    int32_t Distance = 0;              // meaningful only with a table
    std::vector<AnalysisRow> Rows;     // generator order, then the exchange sort
    std::array<int32_t, 42> PieceBest; // by cell; NoBest where no move or no piece

    // The position a row's move leads to.
    TPosition Successor(const AnalysisRow& row) const { return SuccessorOf(Position, row.Move); }
};

// The analysis of one position in memory of its own, used again from one
// position to the next, so that answering many positions allocates nothing:
// the core that AnalysePosition, the window and the command-line tool share.
// It is made in two halves, so that the look-ups of one position can be under
// way while the moves of the next are listed.
struct MoveAnalysis {
    bool TenPieces = false;
    int32_t Index = 0;     // the position's index; with ten pieces only
    int32_t Distance = 0;  // meaningful only with a table
    int32_t Count = 0;     // the moves
    // After FinishMoveAnalysis: the moves ascending by total in the exchange
    // sort's order (ExchangeSort), in Rows[0..Count).
    std::array<AnalysisRow, MaxSuccessors> Rows;
    std::array<int32_t, 42> PieceBest;  // by cell; NoBest where no move or no piece
    // Between the halves: the moves in the generator's order and their
    // successors' indices.
    std::array<MovePath, MaxSuccessors> Paths;
    std::array<int32_t, MaxSuccessors> Indices;
};

// The first half: the moves (ListMovePaths) and their successors' indices,
// by the build's ranking formula; their look-ups are asked for, not waited
// for. `distances` may be null (no table loaded).
void StartMoveAnalysis(const TPosition& position, const THuf* distances, MoveAnalysis& analysis);

// The second half, with the same table: the totals read, the rows sorted, the
// pieces' bests.
void FinishMoveAnalysis(const THuf* distances, MoveAnalysis& analysis);

// Both halves at once.
void AnalyseMoves(const TPosition& position, const THuf* distances, MoveAnalysis& analysis);

// Sorts rows ascending by total with the exchange sort whose order of equal
// totals the window shows (equal totals do not keep their order).
void ExchangeSort(std::vector<AnalysisRow>& rows);

// Analyses a position. `distances` may be null (no table loaded): the rows
// then carry no totals and no piece has a best. Uses this thread's MoveAnalysis.
Analysis AnalysePosition(const TPosition& position, const THuf* distances);

// The same into `analysis`, whose rows keep their memory from one position to
// the next: for answering many positions without allocating.
void AnalysePosition(const TPosition& position, const THuf* distances, Analysis& analysis);

}  // namespace staircase
