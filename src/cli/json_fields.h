// The JSON forms shared by the subcommands' --json output. Field names:
// "position" (the ten squares, ascending), "index", "distance", "move" (the
// four-character text), "path" (the square left and every square landed on),
// "total".
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/position.h"
#include "moves/move_path.h"

namespace staircase::cli {

// Objects keep their fields in the order written, which the README shows.
using Json = nlohmann::ordered_json;

// An empty object or array with room for `size` members, built member by
// member: initializer lists would copy every nested value, and a position's
// answer has hundreds of them.
Json ObjectOf(size_t size);
Json ArrayOf(size_t size);

// The names of the occupied squares in ascending cell order.
Json SquaresJson(const TPosition& position);

// The square names of a move's path, e.g. ["c3","e3","e5","g7"].
Json PathJson(const MovePath& path);

// The same two arrays written into an existing value, reusing the array and
// the strings it already holds: for answers that update one document in
// place from position to position.
void SetSquares(Json& value, const TPosition& position);
void SetPath(Json& value, const MovePath& path);

// {"position":[...],"index":N}, the start of most answers.
Json PositionJson(const TPosition& position);

// {"position":[...],"index":N,"distance":D}: a position drawn by random.
Json DrawnPositionJson(const TPosition& position, int32_t distance);

// One JSON Lines line.
std::string JsonLine(const Json& value);

}  // namespace staircase::cli
