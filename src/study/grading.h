// A move graded against the distance table: what it cost compared with a
// best move, and a line of moves graded one after another, for the trainer
// and for scripts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/position.h"
#include "moves/move_generator.h"
#include "table/distance_store.h"

namespace staircase {

// The moves a move costs beyond a best one: the distance after it plus one,
// less the distance before; 0 for a best move. A move changes the distance
// by at most one either way (every move can be taken back), so a move costs
// 0, 1 or 2.
constexpr int32_t MoveCost(int32_t distanceBefore, int32_t distanceAfter) {
    return distanceAfter + 1 - distanceBefore;
}

// The three marks of a move, in the colours of the totals.
enum class TMoveGrade { Optimal, OneMore, TwoOrMore };
constexpr TMoveGrade GradeOfCost(int32_t cost) {
    return cost <= 0 ? TMoveGrade::Optimal : cost == 1 ? TMoveGrade::OneMore : TMoveGrade::TwoOrMore;
}

struct TGradedMove {
    MovePath Path;
    TPosition After{};
    int32_t DistanceAfter = 0;
    int32_t Cost = 0;
};

// A line of moves graded from a start position.
struct TGradedLine {
    TPosition Start{};
    int32_t StartDistance = 0;  // the optimum: the fewest moves into the house
    std::vector<TGradedMove> Moves;
    int32_t TotalCost = 0;
    bool ReachedHouse = false;
    // Why the line stopped before its end: nothing, or the first move that
    // is not a legal move of its position (as written) and what is wrong.
    enum class TStop { None, NotAMove, NotLegal } Stop = TStop::None;
    size_t StoppedAt = 0;  // the number of the written move it stopped at, from 0
};

// Grades written moves one at a time, as they come, from `start` (ten
// pieces): for a line read from a stream, which is never held whole. Only
// the position reached and the running totals are kept.
class TLineGrader {
public:
    TLineGrader(const THuf& table, const TPosition& start);

    // Plays the next written move. Returns TStop::None and fills `graded`
    // for a move of the position reached; otherwise returns why the text is
    // none, and nothing changes. Not to be called once the house is reached.
    TGradedLine::TStop Play(std::string_view written, TGradedMove& graded);

    int32_t StartDistance() const { return startDistance_; }
    int64_t MovesPlayed() const { return movesPlayed_; }
    int64_t TotalCost() const { return totalCost_; }
    bool ReachedHouse() const { return distance_ == 0; }

private:
    const THuf& table_;
    TPosition position_;
    int32_t startDistance_ = 0;
    int32_t distance_ = 0;
    int64_t movesPlayed_ = 0;
    int64_t totalCost_ = 0;
};

// Grades written moves one after another from `start` (ten pieces) with the
// table. It stops at the first move that is not a move of its position, and
// once the house is reached (moves written after that are not read).
TGradedLine GradeLine(const THuf& table, const TPosition& start, const std::vector<std::string_view>& moves);

}  // namespace staircase
