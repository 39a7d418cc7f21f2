#include "analysis/analysis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "analysis/exchange_order.h"
#include "analysis/successor_of_move.h"
#include "model/bitboard.h"
#include "moves/move_paths.h"

namespace staircase {

void ExchangeSort(std::vector<AnalysisRow>& rows) {
    // Not a stable sort: an exchange with a third row can carry one of two
    // equal rows past the other, and the window shows exactly that order.
    std::array<uint8_t, MaxSuccessors> totals;
    std::array<uint16_t, MaxSuccessors> order;
    const int32_t count = static_cast<int32_t>(rows.size());
    for (int32_t k = 0; k < count; ++k) totals[k] = static_cast<uint8_t>(rows[k].Total);
    ExchangeOrder(totals.data(), count, order.data());
    std::vector<AnalysisRow> sorted;
    sorted.reserve(rows.size());
    for (int32_t k = 0; k < count; ++k) sorted.push_back(std::move(rows[order[k]]));
    rows = std::move(sorted);
}

void StartMoveAnalysis(const TPosition& position, const THuf* distances, MoveAnalysis& analysis) {
    analysis.Count = 0;
    analysis.Index = 0;
    analysis.Distance = 0;
    const Board board = MaskOfPosition(position);
    analysis.TenPieces = std::popcount(board) == PieceCount;
    if (!analysis.TenPieces) return;

    const int32_t count = ListMovePaths(position, analysis.Paths.data());
    analysis.Count = count;

    // The successors' indices from the position's own, by the build's
    // ranking formula; their look-ups are independent of each other, so the
    // memory system overlaps them.
    analysis.Index = IndexOfMask(board);
    const SuccessorRanker ranker(board, analysis.Index);
    for (int32_t k = 0; k < count; ++k) {
        analysis.Indices[k] = SuccessorIndexOf(ranker, analysis.Paths[k]);
        if (distances) distances->Prefetch(analysis.Indices[k]);
    }
    if (distances) distances->Prefetch(analysis.Index);
}

void FinishMoveAnalysis(const THuf* distances, MoveAnalysis& analysis) {
    analysis.PieceBest.fill(NoBest);
    const int32_t count = analysis.Count;
    std::array<uint8_t, MaxSuccessors> totals{};
    if (distances) {
        analysis.Distance = distances->GetDistance(analysis.Index);
        for (int32_t k = 0; k < count; ++k)
            totals[k] = static_cast<uint8_t>(distances->GetDistance(analysis.Indices[k]) + 1);
    }

    // The rows in the exchange sort's order, each written once.
    std::array<uint16_t, MaxSuccessors> order;
    ExchangeOrder(totals.data(), count, order.data());
    for (int32_t r = 0; r < count; ++r) {
        const int32_t k = order[r];
        analysis.Rows[r] = {analysis.Paths[k], totals[k], analysis.Indices[k]};
    }

    // Without a table there are no totals, so no piece has a best.
    if (!distances) return;
    for (int32_t k = 0; k < count; ++k) {
        int32_t& best = analysis.PieceBest[analysis.Paths[k].Leaving()];
        best = std::min<int32_t>(best, totals[k]);
    }
}

void AnalyseMoves(const TPosition& position, const THuf* distances, MoveAnalysis& analysis) {
    StartMoveAnalysis(position, distances, analysis);
    FinishMoveAnalysis(distances, analysis);
}

void AnalysePosition(const TPosition& position, const THuf* distances, Analysis& analysis) {
    // The rows of the shared core, kept in memory of the analysis's own.
    thread_local MoveAnalysis moves;
    AnalyseMoves(position, distances, moves);
    analysis.TenPieces = moves.TenPieces;
    analysis.Distance = moves.Distance;
    analysis.PieceBest = moves.PieceBest;
    analysis.Position = position;
    analysis.Rows.assign(moves.Rows.begin(), moves.Rows.begin() + moves.Count);
}

Analysis AnalysePosition(const TPosition& position, const THuf* distances) {
    Analysis analysis;
    AnalysePosition(position, distances, analysis);
    return analysis;
}

}  // namespace staircase
