/*
 * Turns an analysis or a solution into one line of JSON and adds it to the end of the caller's
 * string. Both answers follow the same path: Start empties the kept buffer, the fields are
 * streamed in the order they must appear, and AppendTo copies the finished text out. The helpers
 * write the parts that the two answers share. Both methods use the same buffer and writer, so one
 * object can make only one answer at a time.
 */
#include "cli/analysis_json.h"

#include <rapidjson/writer.h>

#include <string_view>

#include "model/position_index.h"

namespace staircase::cli {

namespace {

using Writer = rapidjson::Writer<JsonLineBuffer>;

void Text(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Key(Writer& writer, std::string_view key) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

// The cell indexes the table of names without a check, so it must come from a valid position or
// path.
std::string_view Square(int32_t cell) { return SquareNames[static_cast<size_t>(cell)]; }

// "position":[...],"index":N: the start of both answers.
void PositionFields(Writer& writer, const TPosition& position, int32_t index) {
    Key(writer, "position");
    writer.StartArray();
    // The range from first to last also holds cells that are not playable, hence the test on each
    // one; the squares come out by ascending cell.
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) Text(writer, Square(cell));
    writer.EndArray();
    Key(writer, "index");
    writer.Int(index);
}

// "move":"c3g7","path":["c3","e3","e5","g7"]
void MoveFields(Writer& writer, const MovePath& path) {
    Key(writer, "move");
    // Two names of two characters fill this exactly, with no terminating zero, so the length 4 is
    // given explicitly. The path c3, e3, e5, g7 gives "c3g7".
    char text[4];
    const std::string_view from = Square(path.Leaving());
    const std::string_view to = Square(path.Reached());
    from.copy(text, 2);
    to.copy(text + 2, 2);
    Text(writer, std::string_view(text, 4));
    Key(writer, "path");
    writer.StartArray();
    for (int32_t k = 0; k < path.Length; ++k) Text(writer, Square(path.Cells[static_cast<size_t>(k)]));
    writer.EndArray();
}

}  // namespace

// RapidJSON's writer accepts one root value, so without the Reset a second answer would trip its
// assertion.
Writer& AnalysisJsonWriter::Start() {
    buffer_.Clear();
    writer_.Reset(buffer_);
    return writer_;
}

void AnalysisJsonWriter::AppendTo(std::string& line) const {
    line += buffer_.Text();
    line += '\n';
}

void AnalysisJsonWriter::AppendAnswer(const MoveAnalysis& analysis, const TPosition& position, std::string& line) {
    Writer& writer = Start();
    writer.StartObject();
    PositionFields(writer, position, analysis.Index);
    Key(writer, "distance");
    writer.Int(analysis.Distance);
    Key(writer, "moves");
    writer.StartArray();
    for (int32_t r = 0; r < analysis.Count; ++r) {
        const AnalysisRow& row = analysis.Rows[r];
        writer.StartObject();
        MoveFields(writer, row.Move);
        Key(writer, "total");
        writer.Int(row.Total);
        Key(writer, "index");
        writer.Int(row.SuccessorIndex);
        writer.EndObject();
    }
    writer.EndArray();
    Key(writer, "pieces");
    writer.StartObject();
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
        Key(writer, Square(cell));
        const int32_t best = analysis.PieceBest[cell];
        // Each piece gets a key even when it has no best total; null marks that case.
        if (best == NoBest)
            writer.Null();
        else
            writer.Int(best);
    }
    writer.EndObject();
    writer.EndObject();
    AppendTo(line);
}

void AnalysisJsonWriter::AppendSolution(const std::vector<SolutionMove>& solution, const TPosition& start,
                                        std::string& line) {
    Writer& writer = Start();
    writer.StartObject();
    PositionFields(writer, start, PositionToIndex(start));
    // Each move of a solution goes one closer: the start is as far as it has moves.
    Key(writer, "distance");
    // An empty solution gives distance 0 and an empty list of moves.
    writer.Int(static_cast<int32_t>(solution.size()));
    Key(writer, "moves");
    writer.StartArray();
    for (const SolutionMove& move : solution) {
        writer.StartObject();
        MoveFields(writer, move.Move);
        Key(writer, "index");
        writer.Int(move.Index);
        Key(writer, "distance");
        writer.Int(move.DistanceLeft);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    AppendTo(line);
}

}  // namespace staircase::cli
