#include "analysis/analysis.h"

#include <algorithm>
#include <utility>

#include "model/position_index.h"

namespace staircase {

void ExchangeSort(std::vector<AnalysisRow>& rows) {
    // Not a stable sort: an exchange with a third row can carry one of two
    // equal rows past the other, and the window shows exactly that order.
    for (size_t r1 = 0; r1 + 1 < rows.size(); ++r1)
        for (size_t r2 = r1 + 1; r2 < rows.size(); ++r2)
            if (rows[r1].Total > rows[r2].Total) std::swap(rows[r1], rows[r2]);
}

Analysis AnalysePosition(const TPosition& position, const THuf* distances) {
    Analysis analysis;
    analysis.PieceBest.fill(NoBest);
    analysis.TenPieces = CountPieces(position) == PieceCount;
    if (!analysis.TenPieces) return analysis;

    if (distances) analysis.Distance = distances->GetDistance(PositionToIndex(position));

    const MoveList moves = GenerateMoves(position);
    analysis.Rows.reserve(static_cast<size_t>(moves.size()));
    for (int32_t k = 0; k < moves.size(); ++k) {
        AnalysisRow row;
        row.Move = moves.Path(k);
        row.SuccessorIndex = PositionToIndex(moves[k]);
        if (distances) row.Total = distances->GetDistance(row.SuccessorIndex) + 1;
        row.Successor = moves[k];
        analysis.Rows.push_back(std::move(row));
    }
    ExchangeSort(analysis.Rows);

    // Without a table there are no totals, so no piece has a best.
    if (!distances) return analysis;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        int32_t best = NoBest;
        for (const AnalysisRow& row : analysis.Rows)
            if (row.Move.Leaving() == cell) best = std::min(best, row.Total);
        analysis.PieceBest[cell] = best;
    }
    return analysis;
}

}  // namespace staircase
