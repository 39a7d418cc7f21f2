/*
 * Builds the JSON values that the answers share. SetSquares and SetPath do the writing, into an
 * array that may already hold strings; SquaresJson and PathJson give them a new one. PositionJson
 * makes the start of an answer, to which callers add their own fields.
 */
#include "cli/json_fields.h"

#include <string_view>

#include "model/position_index.h"

namespace staircase::cli {

Json ObjectOf(size_t size) {
    Json object = Json::object();
    // An ordered_json object keeps its members in a vector, which is why it can reserve room.
    object.get_ref<Json::object_t&>().reserve(size);
    return object;
}

Json ArrayOf(size_t size) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(size);
    return array;
}

namespace {

// Puts a text into a JSON value, reusing the value's string when it has one.
void SetText(Json& value, std::string_view text) {
    // Assigning to the existing string lets it keep its storage.
    if (value.is_string())
        value.get_ref<std::string&>().assign(text);
    else
        value = std::string(text);
}

// Makes an array hold exactly `size` elements, keeping those it has.
Json::array_t& SizedArray(Json& value, size_t size) {
    if (!value.is_array()) value = ArrayOf(size);
    Json::array_t& array = value.get_ref<Json::array_t&>();
    // Growing adds null elements, which SetText then turns into strings; shrinking drops those at
    // the end.
    array.resize(size);
    return array;
}

}  // namespace

void SetSquares(Json& value, const TPosition& position) {
    // The array is sized by CountPieces but filled by the loop, so both must find the same number
    // of pieces.
    Json::array_t& squares = SizedArray(value, static_cast<size_t>(CountPieces(position)));
    size_t square = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) SetText(squares[square++], SquareNames[cell]);
}

void SetPath(Json& value, const MovePath& path) {
    Json::array_t& squares = SizedArray(value, static_cast<size_t>(path.Length));
    for (int32_t k = 0; k < path.Length; ++k)
        SetText(squares[static_cast<size_t>(k)], SquareNames[path.Cells[static_cast<size_t>(k)]]);
}

Json SquaresJson(const TPosition& position) {
    Json squares = ArrayOf(PieceCount);
    SetSquares(squares, position);
    return squares;
}

Json PathJson(const MovePath& path) {
    Json squares = ArrayOf(static_cast<size_t>(path.Length));
    SetPath(squares, path);
    return squares;
}

Json PositionJson(const TPosition& position) {
    // Two fields are set here and the rest is room for the caller's: GradeJson, for one, brings
    // the total to six.
    Json answer = ObjectOf(8);
    answer["position"] = SquaresJson(position);
    answer["index"] = PositionToIndex(position);
    return answer;
}

Json DrawnPositionJson(const TPosition& position, int32_t distance) {
    Json answer = PositionJson(position);
    answer["distance"] = distance;
    return answer;
}

std::string JsonLine(const Json& value) {
    std::string line = value.dump();
    line += '\n';
    return line;
}

}  // namespace staircase::cli
