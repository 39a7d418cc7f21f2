#include "analysis/analysis.h"

#include <algorithm>
#include <utility>

#include "model/position_index.h"

namespace staircase {

std::string MoveText(const TPosition& before, const TPosition& after) {
    // A later cell replaces an earlier one, so the highest cell of each kind
    // counts; 0 is no cell.
    int32_t leaving = 0;
    int32_t arriving = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (before[cell] == Piece && after[cell] == Empty) leaving = cell;
        if (before[cell] == Empty && after[cell] == Piece) arriving = cell;
    }
    if (leaving == 0 || arriving == 0) return "??";
    return (std::string(SquareNames[leaving]) + std::string(SquareNames[arriving])).substr(0, 4);
}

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
        row.Move = MoveText(position, moves[k]);
        row.SuccessorIndex = PositionToIndex(moves[k]);
        if (distances) row.Total = distances->GetDistance(row.SuccessorIndex) + 1;
        row.Successor = moves[k];
        row.Path = moves.Path(k);
        analysis.Rows.push_back(std::move(row));
    }
    ExchangeSort(analysis.Rows);

    // Without a table there are no totals, so no piece has a best.
    if (!distances) return analysis;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        int32_t best = NoBest;
        for (const AnalysisRow& row : analysis.Rows)
            if (row.Move.compare(0, 2, SquareNames[cell]) == 0) best = std::min(best, row.Total);
        analysis.PieceBest[cell] = best;
    }
    return analysis;
}

}  // namespace staircase
