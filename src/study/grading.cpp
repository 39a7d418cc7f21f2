#include "study/grading.h"

#include "model/position_index.h"
#include "study/move_choice.h"

namespace staircase {

TGradedLine GradeLine(const THuf& table, const TPosition& start, const std::vector<std::string_view>& moves) {
    TGradedLine line;
    line.Start = start;
    line.StartDistance = table.GetDistance(PositionToIndex(start));
    TPosition position = start;
    int32_t distance = line.StartDistance;
    line.ReachedHouse = distance == 0;
    for (size_t k = 0; k < moves.size() && !line.ReachedHouse; ++k) {
        const MoveList list = GenerateMoves(position);
        const TWrittenMove written = FindWrittenMove(list, moves[k]);
        if (written.Kind != TWrittenMove::TKind::Found) {
            line.Stop = written.Kind == TWrittenMove::TKind::NotAMove ? TGradedLine::TStop::NotAMove
                                                                       : TGradedLine::TStop::NotLegal;
            line.StoppedAt = k;
            break;
        }
        TGradedMove graded;
        graded.Path = list.Path(written.Entry);
        graded.After = list[written.Entry];
        graded.DistanceAfter = table.GetDistance(PositionToIndex(graded.After));
        graded.Cost = MoveCost(distance, graded.DistanceAfter);
        line.TotalCost += graded.Cost;
        line.Moves.push_back(graded);
        position = graded.After;
        distance = graded.DistanceAfter;
        line.ReachedHouse = distance == 0;
    }
    return line;
}

}  // namespace staircase
