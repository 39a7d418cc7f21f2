#include "cli/analysis_json.h"

#include <rapidjson/writer.h>

#include <string_view>

#include "model/position_index.h"

namespace staircase::cli {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Text(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Key(Writer& writer, std::string_view key) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

std::string_view Square(int32_t cell) { return SquareNames[static_cast<size_t>(cell)]; }

// "position":[...],"index":N: the start of both answers.
void PositionFields(Writer& writer, const TPosition& position) {
    Key(writer, "position");
    writer.StartArray();
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) Text(writer, Square(cell));
    writer.EndArray();
    Key(writer, "index");
    writer.Int(PositionToIndex(position));
}

// "move":"c3g7","path":["c3","e3","e5","g7"]
void MoveFields(Writer& writer, const MovePath& path) {
    Key(writer, "move");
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

std::string Line(const rapidjson::StringBuffer& buffer) {
    std::string line;
    line.reserve(buffer.GetSize() + 1);
    line.append(buffer.GetString(), buffer.GetSize());
    line += '\n';
    return line;
}

}  // namespace

std::string AnalysisJsonWriter::Answer(const Analysis& analysis, const TPosition& position) {
    buffer_.Clear();
    Writer writer(buffer_);
    writer.StartObject();
    PositionFields(writer, position);
    Key(writer, "distance");
    writer.Int(analysis.Distance);
    Key(writer, "moves");
    writer.StartArray();
    for (const AnalysisRow& row : analysis.Rows) {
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
        if (best == NoBest)
            writer.Null();
        else
            writer.Int(best);
    }
    writer.EndObject();
    writer.EndObject();
    return Line(buffer_);
}

std::string AnalysisJsonWriter::Solution(const std::vector<SolutionMove>& solution, const TPosition& start,
                                         int32_t distance) {
    buffer_.Clear();
    Writer writer(buffer_);
    writer.StartObject();
    PositionFields(writer, start);
    Key(writer, "distance");
    writer.Int(distance);
    Key(writer, "moves");
    writer.StartArray();
    TPosition position = start;
    for (const SolutionMove& move : solution) {
        position[move.Move.Leaving()] = Empty;
        position[move.Move.Reached()] = Piece;
        writer.StartObject();
        MoveFields(writer, move.Move);
        Key(writer, "index");
        writer.Int(PositionToIndex(position));
        Key(writer, "distance");
        writer.Int(move.DistanceLeft);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return Line(buffer_);
}

}  // namespace staircase::cli
