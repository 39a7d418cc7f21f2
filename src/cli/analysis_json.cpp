#include "cli/analysis_json.h"

#include <utility>

#include "model/position_index.h"

namespace staircase::cli {

AnalysisJsonWriter::AnalysisJsonWriter() : document_(ObjectOf(5)) {
    // The fields in the order they are printed.
    document_["position"] = ArrayOf(PieceCount);
    document_["index"] = 0;
    document_["distance"] = 0;
    document_["moves"] = Json::array();
    document_["pieces"] = Json::object();
}

std::string AnalysisJsonWriter::Answer(const Analysis& analysis, const TPosition& position) {
    SetSquares(document_["position"], position);
    document_["index"] = PositionToIndex(position);
    document_["distance"] = analysis.Distance;

    // The move objects keep their fields and strings; the ones this answer
    // does not need wait in the spares rather than being freed.
    Json::array_t& moves = document_["moves"].get_ref<Json::array_t&>();
    const size_t count = analysis.Rows.size();
    while (moves.size() > count) {
        spareMoves_.push_back(std::move(moves.back()));
        moves.pop_back();
    }
    while (moves.size() < count) {
        if (spareMoves_.empty()) {
            Json move = ObjectOf(4);
            move["move"] = "";
            move["path"] = Json::array();
            move["total"] = 0;
            move["index"] = 0;
            moves.push_back(std::move(move));
        } else {
            moves.push_back(std::move(spareMoves_.back()));
            spareMoves_.pop_back();
        }
    }
    for (size_t k = 0; k < count; ++k) {
        const AnalysisRow& row = analysis.Rows[k];
        Json& move = moves[k];
        move["move"].get_ref<std::string&>().assign(MoveText(row.Move));
        SetPath(move["path"], row.Move);
        move["total"] = row.Total;
        move["index"] = row.SuccessorIndex;
    }

    // The pieces' squares differ from position to position, and an object's
    // keys cannot be changed in place: a new object of ten numbers or nulls.
    Json pieces = ObjectOf(PieceCount);
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
        const int32_t best = analysis.PieceBest[cell];
        pieces[std::string(SquareNames[cell])] = best == NoBest ? Json(nullptr) : Json(best);
    }
    document_["pieces"] = std::move(pieces);
    return JsonLine(document_);
}

}  // namespace staircase::cli
