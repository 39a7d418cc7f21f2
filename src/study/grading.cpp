/*
 * Grades moves by looking up the distance of the position each one leads to. TLineGrader holds the
 * position reached and the running totals, and Play moves it on by one move. GradeLine feeds it a
 * whole list and keeps the graded moves.
 */
#include "study/grading.h"

#include <array>

#include "model/position_index.h"
#include "moves/move_paths.h"
#include "study/move_choice.h"

namespace staircase {

// distance_ copies startDistance_, which must therefore stay declared before it.
TLineGrader::TLineGrader(const THuf& table, const TPosition& start)
    : table_(table), position_(start), startDistance_(table.GetDistance(PositionToIndex(start))),
      distance_(startDistance_) {}

TGradedLine::TStop TLineGrader::Play(std::string_view written, TGradedMove& graded) {
    std::array<MovePath, MaxSuccessors> paths;
    const int32_t count = ListMovePaths(position_, paths.data());
    const TWrittenMove found = FindWrittenMove(paths.data(), count, written);
    // Both refusals return before a member or `graded` is written.
    if (found.Kind == TWrittenMove::TKind::NotAMove) return TGradedLine::TStop::NotAMove;
    if (found.Kind == TWrittenMove::TKind::NotLegal) return TGradedLine::TStop::NotLegal;
    graded.Path = paths[static_cast<size_t>(found.Entry)];
    graded.After = SuccessorOf(position_, graded.Path);
    graded.DistanceAfter = table_.GetDistance(PositionToIndex(graded.After));
    // distance_ is still the distance before the move: from 12 to 11 costs 0, from 12 to 13 costs
    // 2.
    graded.Cost = MoveCost(distance_, graded.DistanceAfter);
    totalCost_ += graded.Cost;
    ++movesPlayed_;
    position_ = graded.After;
    distance_ = graded.DistanceAfter;
    return TGradedLine::TStop::None;
}

TGradedLine GradeLine(const THuf& table, const TPosition& start, const std::vector<std::string_view>& moves) {
    TGradedLine line;
    line.Start = start;
    TLineGrader grader(table, start);
    line.StartDistance = grader.StartDistance();
    // From a start already in the house no move is read.
    for (size_t k = 0; k < moves.size() && !grader.ReachedHouse(); ++k) {
        TGradedMove graded;
        const TGradedLine::TStop stop = grader.Play(moves[k], graded);
        if (stop != TGradedLine::TStop::None) {
            line.Stop = stop;
            line.StoppedAt = k;
            // The moves graded so far and their cost stay in the line.
            break;
        }
        line.Moves.push_back(graded);
    }
    line.TotalCost = static_cast<int32_t>(grader.TotalCost());
    line.ReachedHouse = grader.ReachedHouse();
    return line;
}

}  // namespace staircase
