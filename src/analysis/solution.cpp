#include "analysis/solution.h"

#include <array>
#include <string>

#include "model/position_index.h"
#include "moves/move_generator.h"

namespace staircase {

namespace {

bool Adjacent(int32_t from, int32_t to) {
    for (int32_t direction : StepDirections)
        if (from + direction == to) return true;
    return false;
}

// The landing cells of a shortest jump chain from `from` to `to` over the
// pieces of `board`, found breadth first. A chain never lands on a cell it has
// already left, and a breadth-first path never visits a cell twice.
std::vector<int32_t> JumpChain(const TPosition& board, int32_t from, int32_t to) {
    std::array<int32_t, LastCell + 1> cameFrom{};
    cameFrom.fill(-1);
    cameFrom[from] = from;
    std::vector<int32_t> queue{from};
    for (size_t next = 0; next < queue.size() && cameFrom[to] < 0; ++next) {
        const int32_t cell = queue[next];
        for (int32_t direction : JumpDirections) {
            if (board[cell + direction] != Piece) continue;
            const int32_t landing = cell + 2 * direction;
            if (board[landing] != Empty || cameFrom[landing] >= 0) continue;
            cameFrom[landing] = cell;
            queue.push_back(landing);
        }
    }
    if (cameFrom[to] < 0) return {};
    std::vector<int32_t> cells{to};
    while (cells.back() != from) cells.push_back(cameFrom[cells.back()]);
    return {cells.rbegin(), cells.rend()};
}

std::string Describe(const TPosition& position) { return "index " + std::to_string(PositionToIndex(position)); }

}  // namespace

std::vector<int32_t> MoveCells(const TPosition& before, const TPosition& after) {
    int32_t from = 0;
    int32_t to = 0;
    int32_t changes = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (before[cell] == after[cell]) continue;
        ++changes;
        if (before[cell] == Piece && after[cell] == Empty) from = cell;
        if (before[cell] == Empty && after[cell] == Piece) to = cell;
    }
    if (changes != 2 || from == 0 || to == 0) return {};
    if (Adjacent(from, to)) return {from, to};
    return JumpChain(before, from, to);
}

std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances) {
    std::vector<SolutionMove> moves;
    TPosition current = position;
    int32_t distance = distances.GetDistance(PositionToIndex(current));
    while (distance > 0) {
        const MoveList successors = GenerateMoves(current);
        int32_t chosen = -1;
        for (int32_t k = 0; k < successors.size() && chosen < 0; ++k)
            if (distances.GetDistance(PositionToIndex(successors[k])) == distance - 1) chosen = k;
        if (chosen < 0)
            throw UnsoundTable("the distance table is not sound: no move from " + Describe(current) +
                               " (distance " + std::to_string(distance) + ") leads to distance " +
                               std::to_string(distance - 1));
        const TPosition next = successors[chosen];
        moves.push_back({MoveCells(current, next), distance - 1});
        current = next;
        --distance;
    }
    if (current != GoalPosition)
        throw UnsoundTable("the distance table is not sound: " + Describe(current) +
                           " has distance 0 but is not the house");
    return moves;
}

}  // namespace staircase
