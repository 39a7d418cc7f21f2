#include "cli/json_fields.h"

#include "model/position_index.h"

namespace staircase::cli {

Json ObjectOf(size_t size) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(size);
    return object;
}

Json ArrayOf(size_t size) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(size);
    return array;
}

Json SquaresJson(const TPosition& position) {
    Json squares = ArrayOf(PieceCount);
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) squares.push_back(std::string(SquareNames[cell]));
    return squares;
}

Json PathJson(const MovePath& path) {
    Json squares = ArrayOf(static_cast<size_t>(path.Length));
    for (int32_t k = 0; k < path.Length; ++k) squares.push_back(std::string(SquareNames[path.Cells[static_cast<size_t>(k)]]));
    return squares;
}

Json PositionJson(const TPosition& position) {
    Json answer = ObjectOf(8);
    answer["position"] = SquaresJson(position);
    answer["index"] = PositionToIndex(position);
    return answer;
}

std::string JsonLine(const Json& value) {
    std::string line = value.dump();
    line += '\n';
    return line;
}

}  // namespace staircase::cli
