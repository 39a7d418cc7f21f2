/*
 * Turns a graded line into its JSON answer and, separately, a line's stop into a sentence.
 * GradeJson starts from the fields of the start position and adds the moves, the summary and last
 * the error, in the order they are to appear.
 */
#include "cli/grade_json.h"

#include "cli/command_line.h"
#include "cli/json_fields.h"
#include "model/position_index.h"
#include "model/quoted_input.h"
#include "moves/move_path.h"

namespace staircase::cli {

std::string GradeJson(const TGradedLine& line, const std::string& error) {
    Json answer = PositionJson(line.Start);
    answer["distance"] = line.StartDistance;
    Json moves = ArrayOf(line.Moves.size());
    for (const TGradedMove& move : line.Moves) {
        Json graded = ObjectOf(5);
        graded["move"] = MoveText(move.Path);
        graded["path"] = PathJson(move.Path);
        graded["index"] = PositionToIndex(move.After);
        graded["distance"] = move.DistanceAfter;
        graded["cost"] = move.Cost;
        moves.push_back(std::move(graded));
    }
    answer["moves"] = std::move(moves);
    Json summary = ObjectOf(4);
    // Counts the graded moves alone, so a move the line stopped at is not in it. The optimum
    // repeats the start's distance, to be read beside the cost.
    summary["moves"] = line.Moves.size();
    summary["optimum"] = line.StartDistance;
    summary["cost"] = line.TotalCost;
    summary["house"] = line.ReachedHouse;
    answer["summary"] = std::move(summary);
    if (!error.empty()) answer["error"] = OneLine(error);
    return JsonLine(answer);
}

std::string GradeStopMessage(const TGradedLine& line, const std::vector<std::string>& moves) {
    // StoppedAt is used as an index only past this return. It counts from 0 and the message from
    // 1, so 0 reads "move 1"; `moves` must reach at least that far.
    if (line.Stop == TGradedLine::TStop::None) return "";
    const std::string number = "move " + std::to_string(line.StoppedAt + 1) + ' ';
    const std::string written = QuoteInput(moves[line.StoppedAt]);
    if (line.Stop == TGradedLine::TStop::NotAMove)
        return number + written + " is not a move: write it as e3f4 or as its path c3-e3-e5-g7";
    return number + written + " is no move of the position it is played in";
}

}  // namespace staircase::cli
