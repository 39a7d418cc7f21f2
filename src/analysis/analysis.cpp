#include "analysis/analysis.h"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/exchange_order.h"
#include "model/bitboard.h"
#include "search/successor_index.h"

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

void AnalysePosition(const TPosition& position, const THuf* distances, Analysis& analysis) {
    analysis.Rows.clear();
    analysis.Distance = 0;
    analysis.PieceBest.fill(NoBest);
    analysis.TenPieces = CountPieces(position) == PieceCount;
    if (!analysis.TenPieces) return;

    // The generator's list, kept by the thread from position to position.
    thread_local MoveList moves;
    moves.clear();
    GenerateSteps(position, moves);
    GenerateJumps(position, moves);
    const int32_t count = moves.size();

    // The successors' indices by the build's ranking formula, then all their
    // look-ups, independent of each other, so that the memory system
    // overlaps them.
    const Board board = MaskOfPosition(position);
    const int32_t index = IndexOfMask(board);
    const SuccessorRanker ranker(board, index);
    std::array<int32_t, MaxSuccessors> indices;
    for (int32_t k = 0; k < count; ++k) {
        const MovePath& path = moves.Path(k);
        indices[k] = ranker.Any(SquareOfCell(path.Leaving()), SquareOfCell(path.Reached()));
    }
    std::array<uint8_t, MaxSuccessors> totals{};
    if (distances) {
        for (int32_t k = 0; k < count; ++k) distances->Prefetch(indices[k]);
        analysis.Distance = distances->GetDistance(index);
        for (int32_t k = 0; k < count; ++k) totals[k] = static_cast<uint8_t>(distances->GetDistance(indices[k]) + 1);
    }

    // The rows in the exchange sort's order, each written once.
    std::array<uint16_t, MaxSuccessors> order;
    ExchangeOrder(totals.data(), count, order.data());
    analysis.Rows.resize(static_cast<size_t>(count));
    for (int32_t r = 0; r < count; ++r) {
        const int32_t k = order[r];
        AnalysisRow& row = analysis.Rows[r];
        row.Move = moves.Path(k);
        row.Total = totals[k];
        row.Successor = moves[k];
        row.SuccessorIndex = indices[k];
    }

    // Without a table there are no totals, so no piece has a best.
    if (!distances) return;
    for (int32_t k = 0; k < count; ++k) {
        int32_t& best = analysis.PieceBest[moves.Path(k).Leaving()];
        best = std::min<int32_t>(best, totals[k]);
    }
}

Analysis AnalysePosition(const TPosition& position, const THuf* distances) {
    Analysis analysis;
    AnalysePosition(position, distances, analysis);
    return analysis;
}

}  // namespace staircase
