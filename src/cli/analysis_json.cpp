#include "cli/analysis_json.h"

#include <string_view>
#include <utility>

#include "model/position_index.h"

namespace staircase::cli {

namespace {

// Puts a text into a JSON value, reusing the value's string when it has one.
void SetText(Json& value, std::string_view text) {
    if (value.is_string())
        value.get_ref<std::string&>().assign(text);
    else
        value = std::string(text);
}

// Makes an array hold exactly `size` elements, keeping those it has.
Json::array_t& SizedArray(Json& value, size_t size) {
    if (!value.is_array()) value = ArrayOf(size);
    Json::array_t& array = value.get_ref<Json::array_t&>();
    array.resize(size);
    return array;
}

void SetPath(Json& value, const MovePath& path) {
    Json::array_t& squares = SizedArray(value, static_cast<size_t>(path.Length));
    for (int32_t k = 0; k < path.Length; ++k)
        SetText(squares[static_cast<size_t>(k)], SquareNames[path.Cells[static_cast<size_t>(k)]]);
}

}  // namespace

AnalysisJsonWriter::AnalysisJsonWriter() : document_(ObjectOf(5)) {
    // The fields in the order they are printed.
    document_["position"] = ArrayOf(PieceCount);
    document_["index"] = 0;
    document_["distance"] = 0;
    document_["moves"] = Json::array();
    document_["pieces"] = Json::object();
}

std::string AnalysisJsonWriter::Answer(const Analysis& analysis, const TPosition& position) {
    Json::array_t& squares = SizedArray(document_["position"], PieceCount);
    size_t square = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) SetText(squares[square++], SquareNames[cell]);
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
        SetText(move["move"], row.Move);
        SetPath(move["path"], row.Path);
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
