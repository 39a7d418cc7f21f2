#include "moves/move_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionOfSquares;
using testing::SquaresOf;

// The successors of a position as the callers obtain them.
struct Generation {
    int32_t steps = 0;
    int32_t total = 0;
    std::vector<TPosition> entries;
    std::vector<MovePath> paths;
};

Generation Generate(const TPosition& position) {
    Generation generation;
    MoveList moves;
    GenerateSteps(position, moves);
    generation.steps = moves.size();
    GenerateJumps(position, moves);
    generation.total = moves.size();
    generation.entries.assign(moves.begin(), moves.end());
    for (int32_t k = 0; k < moves.size(); ++k) generation.paths.push_back(moves.Path(k));
    return generation;
}

// "e4f5": the square the moved piece left and the square it reached, or
// "bad" when the entry is not one piece moved.
std::string MoveOf(const TPosition& before, const TPosition& after) {
    std::vector<int32_t> left, reached;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (before[cell] == Piece && after[cell] != Piece) left.push_back(cell);
        if (before[cell] != Piece && after[cell] == Piece) reached.push_back(cell);
    }
    if (left.size() != 1 || reached.size() != 1) return "bad";
    return std::string(SquareNames[left[0]]) + std::string(SquareNames[reached[0]]);
}

// The moves of all entries, blank-separated, optionally only those of the
// piece standing on `from`.
std::string MovesOf(const TPosition& position, const std::vector<TPosition>& entries, std::string_view from = "") {
    std::string moves;
    for (const TPosition& entry : entries) {
        const std::string move = MoveOf(position, entry);
        if (!from.empty() && move.substr(0, 2) != from) continue;
        if (!moves.empty()) moves += ' ';
        moves += move;
    }
    return moves;
}

std::vector<TPosition> Steps(const Generation& g) { return {g.entries.begin(), g.entries.begin() + g.steps}; }
std::vector<TPosition> Jumps(const Generation& g) { return {g.entries.begin() + g.steps, g.entries.end()}; }

struct ListedGeneration {
    const char* position;
    const char* steps;  // every step entry in order
    const char* jumps;  // every jump entry in order, a chain as its first and last square
};

const ListedGeneration listedGenerations[] = {
    {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8",
     "h5g5 h5h4 h5g4 g6f6 g6g5 g6f5 h6g5 f7e7 f7f6 f7e6 g7f6 e8d8 e8e7 e8d7 f8e7",
     "h6f6 h6h4 g7e7 g7g5 h7f5 f8d8 f8f6 g8e6 h8f6"},
    {"c3 d3 c4 d4 e4 d5 h7 f8 g8 h8",
     "d3e3 c4c5 d4c5 d4e3 d4e5 e4f4 e4e5 e4e3 e4f3 e4f5 d5e5 d5c5 d5d6 d5c6 d5e6 "
     "h7g7 h7h6 h7g6 f8e8 f8f7 f8g7 f8e7 g8g7 g8f7 h8g7",
     "c3e3 c3e5 c3c5 c3c5 c3e5 c3c5 c3e5 c3e3 c3e3 c3e5 c3e5 c3c5 c3e3 c3e3 c3c5 "
     "d3f5 c4e6 d4f4 d4d6 e4c6 d5f3 g8e8 h8h6"},
};

TEST(MoveGenerator, ListsEveryEntryInTheFixedOrder) {
    for (const auto& c : listedGenerations) {
        SCOPED_TRACE(c.position);
        const TPosition position = PositionOfSquares(c.position);
        const Generation g = Generate(position);
        EXPECT_EQ(MovesOf(position, Steps(g)), c.steps);
        EXPECT_EQ(MovesOf(position, Jumps(g)), c.jumps);
    }
}

// Chains of one piece that end on the same square give identical entries,
// and every one of them is kept.
TEST(MoveGenerator, KeepsRepeatedChainEnds) {
    const TPosition position = PositionOfSquares("c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
    const Generation g = Generate(position);
    ASSERT_EQ(g.total, 48);
    for (const char* end : {"e3", "c5", "e5"}) {
        TPosition moved = position;
        moved[CellNamed("c3")] = Empty;
        moved[CellNamed(end)] = Piece;
        EXPECT_EQ(std::count(g.entries.begin(), g.entries.end(), moved), 5) << end;
    }
}

struct CountedGeneration {
    const char* position;
    int32_t steps;
    int32_t jumps;
    int32_t distinct;
};

const CountedGeneration countedGenerations[] = {
    {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", 15, 9, 24},
    {"c3 d3 c4 d4 e4 d5 h7 f8 g8 h8", 25, 23, 36},
    {"c3 d3 f3 c4 g4 d5 f5 c6 d7 f7", 47, 30, -1},
    {"d4 g4 d5 e5 f5 g5 d7 e7 f7 g7", 60, 206, 86},
};

TEST(MoveGenerator, CountsStepsJumpsAndDistinctSuccessors) {
    for (const auto& c : countedGenerations) {
        SCOPED_TRACE(c.position);
        const Generation g = Generate(PositionOfSquares(c.position));
        EXPECT_EQ(g.steps, c.steps);
        EXPECT_EQ(g.total - g.steps, c.jumps);
        if (c.distinct < 0) continue;
        std::set<int32_t> distinct;
        for (const TPosition& entry : g.entries) distinct.insert(PositionToIndex(entry));
        EXPECT_EQ(static_cast<int32_t>(distinct.size()), c.distinct);
    }
}

// The eight-jump chain c3 e3 g3 g5 e5 c5 c7 e7 g7 is entry 54, its first
// seven jumps (ending on e7) entry 53.
TEST(MoveGenerator, RecordsTheLongestChainAfterItsPrefix) {
    const TPosition position = PositionOfSquares("c3 d3 f3 c4 g4 d5 f5 c6 d7 f7");
    const Generation g = Generate(position);
    ASSERT_GT(g.total, 54);
    EXPECT_EQ(MoveOf(position, g.entries[53]), "c3e7");
    EXPECT_EQ(MoveOf(position, g.entries[54]), "c3g7");
}

// A quarter turn of the board: the square in row r and column c goes to
// row c and column 5 - r.
TPosition QuarterTurn(const TPosition& position) {
    TPosition turned = EmptyBoard;
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; column < 6; ++column)
            turned[CellOf(column, 5 - row)] = position[CellOf(row, column)];
    return turned;
}

TEST(MoveGenerator, TurnsOfTheBusiestPositionAreAsBusy) {
    TPosition position = PositionOfSquares("d4 g4 d5 e5 f5 g5 d7 e7 f7 g7");
    for (int turn = 1; turn <= 3; ++turn) {
        position = QuarterTurn(position);
        EXPECT_EQ(Generate(position).total, 266) << SquaresOf(position);
    }
}

// The step order takes -1 before +7 and -6 before +8; the jump order takes
// them the other way round. In each position below the piece on e5 can move
// both ways in one such pair, and nothing else lets it jump on.
struct DirectionOrderCase {
    const char* position;
    const char* stepsOfE5;
    const char* jumpsOfE5;
};

const DirectionOrderCase directionOrderCases[] = {
    // d5 and e6 beside e5: a jump towards +7 (to e7) before one towards -1 (to c5).
    {"e5 d5 e6 c3 e3 g3 h5 c7 f8 h8", "e5f5 e5e4 e5d6 e5f4 e5f6 e5d4", "e5e7 e5c5"},
    // f6 and f4 beside e5: a jump towards +8 (to g7) before one towards -6 (to g3).
    {"e5 f6 f4 c3 c5 c7 e8 g8 h3 h5", "e5f5 e5d5 e5e6 e5e4 e5d6 e5d4", "e5g7 e5g3"},
};

TEST(MoveGenerator, StepsAndJumpsTryDirectionsInTheirOwnOrders) {
    for (const auto& c : directionOrderCases) {
        SCOPED_TRACE(c.position);
        const TPosition position = PositionOfSquares(c.position);
        const Generation g = Generate(position);
        EXPECT_EQ(MovesOf(position, Steps(g), "e5"), c.stepsOfE5);
        EXPECT_EQ(MovesOf(position, Jumps(g), "e5"), c.jumpsOfE5);
    }
}

// A piece on the edge moves only onto squares of the board: the offsets that
// lead off it record nothing, whether as a step or as a jump.
struct EdgeCase {
    const char* position;
    const char* from;
    const char* moves;  // steps then jumps of that piece
};

const EdgeCase edgeCases[] = {
    {"h3 c5 e5 g5 c7 e7 g7 d8 f8 h8", "h3", "h3g3 h3h4 h3g4"},
    {"h3 g3 h4 c3 c5 c7 e6 e8 g7 g8", "h3", "h3g4 h3h5 h3f3"},
    {"c8 e3 g3 c4 e5 g5 d6 f6 h7 f8", "c8", "c8d8 c8c7 c8d7"},
    {"c8 d8 c7 h3 f3 h5 f5 h7 g4 e3", "c8", "c8d7 c8e8 c8c6"},
    {"h8 c3 e3 g3 c5 e5 g5 c7 e7 f6", "h8", "h8g8 h8h7 h8g7"},
};

TEST(MoveGenerator, PiecesOnTheEdgeStayOnTheBoard) {
    for (const auto& c : edgeCases) {
        SCOPED_TRACE(c.position);
        const TPosition position = PositionOfSquares(c.position);
        EXPECT_EQ(MovesOf(position, Generate(position).entries, c.from), c.moves);
    }
}

std::vector<TPosition> RandomPlacements(int count) {
    std::mt19937 random(4'052'026);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    std::vector<TPosition> placements(count);
    for (TPosition& position : placements) IndexToPosition(anyIndex(random), position);
    return placements;
}

// A step moves one piece one king step; a chain moves it an even number of
// files and ranks. Everything else, the border included, stays as it was.
bool IsOneMove(const TPosition& before, const TPosition& after, bool step) {
    int32_t left = 0, reached = 0, changed = 0;
    for (int32_t cell = FirstCell; cell <= LastCell; ++cell) {
        if (before[cell] == after[cell]) continue;
        ++changed;
        if (before[cell] == Piece && after[cell] == Empty) left = cell;
        if (before[cell] == Empty && after[cell] == Piece) reached = cell;
    }
    if (changed != 2 || left == 0 || reached == 0) return false;
    const int32_t rows = RowOfCell(reached) - RowOfCell(left);
    const int32_t columns = ColumnOfCell(reached) - ColumnOfCell(left);
    if (step) return std::abs(rows) <= 1 && std::abs(columns) <= 1;
    return rows % 2 == 0 && columns % 2 == 0;
}

TEST(MoveGenerator, EveryEntryIsTheSourceWithOnePieceMoved) {
    for (const TPosition& position : RandomPlacements(2'000)) {
        const TPosition source = position;
        const Generation g = Generate(position);
        ASSERT_EQ(position, source) << "the source was changed";
        ASSERT_GE(g.total, 24);
        ASSERT_LE(g.total, 266);
        for (int32_t k = 0; k < g.total; ++k) {
            ASSERT_EQ(CountPieces(g.entries[k]), PieceCount);
            ASSERT_TRUE(IsOneMove(position, g.entries[k], k < g.steps))
                << SquaresOf(position) << " entry " << k << ": " << SquaresOf(g.entries[k]);
        }
    }
}

// Moves are undone by the opposite step or the reversed chain.
TEST(MoveGenerator, EverySuccessorLeadsBack) {
    for (const TPosition& position : RandomPlacements(300)) {
        const int32_t index = PositionToIndex(position);
        for (const TPosition& successor : Generate(position).entries) {
            const Generation back = Generate(successor);
            const bool found = std::any_of(back.entries.begin(), back.entries.end(),
                                           [&](const TPosition& entry) { return PositionToIndex(entry) == index; });
            ASSERT_TRUE(found) << SquaresOf(position) << " -> " << SquaresOf(successor);
        }
    }
}

// The generator appends behind the entries already there and leaves them alone.
TEST(MoveGenerator, AppendsBehindEarlierEntries) {
    const TPosition position = PositionOfSquares("c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
    const Generation fresh = Generate(position);
    MoveList moves;
    GenerateSteps(GoalPosition, moves);
    const int32_t before = moves.size();
    const std::vector<TPosition> earlier(moves.begin(), moves.end());
    GenerateSteps(position, moves);
    GenerateJumps(position, moves);
    ASSERT_EQ(moves.size(), before + fresh.total);
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), moves.begin()));
    EXPECT_TRUE(std::equal(fresh.entries.begin(), fresh.entries.end(), moves.begin() + before));
    for (int32_t k = 0; k < fresh.total; ++k) EXPECT_EQ(moves.Path(before + k), fresh.paths[static_cast<size_t>(k)]);
}

// GenerateMoves is the steps, then the jumps, in one fresh list.
TEST(MoveGenerator, GenerateMovesListsStepsThenJumps) {
    const TPosition position = PositionOfSquares("c3 d3 f3 c4 g4 d5 f5 c6 d7 f7");
    const Generation g = Generate(position);
    const MoveList moves = GenerateMoves(position);
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), g.entries.begin(), g.entries.end()));
}

// The path of each entry is the chain that made it: chains ending on the same
// square keep their own paths.
TEST(MovePath, ChainsOfOnePieceShowTheirOwnPaths) {
    const TPosition position = PositionOfSquares("c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
    const Generation g = Generate(position);
    std::string paths;
    for (int32_t k = 25; k <= 39; ++k) {
        if (k > 25) paths += ' ';
        paths += PathText(g.paths[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(paths,
              "c3-e3 c3-e3-e5 c3-e3-e5-c5 c3-e3-c5 c3-e3-c5-e5 c3-c5 c3-c5-e5 c3-c5-e5-e3 c3-c5-e3 c3-c5-e3-e5 "
              "c3-e5 c3-e5-c5 c3-e5-c5-e3 c3-e5-e3 c3-e5-e3-c5");
    EXPECT_EQ(PathText(g.paths[0]), "d3-e3");
}

struct PathCase {
    const char* position;
    int32_t entry;
    const char* path;
};

const PathCase pathCases[] = {
    {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", 0, "h5-g5"},
    {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8", 15, "h6-f6"},
    {"c3 d3 f3 c4 g4 d5 f5 c6 d7 f7", 53, "c3-e3-g3-g5-e5-c5-c7-e7"},
    {"c3 d3 f3 c4 g4 d5 f5 c6 d7 f7", 54, "c3-e3-g3-g5-e5-c5-c7-e7-g7"},
};

TEST(MovePath, NamesTheSquaresLeftAndLandedOn) {
    for (const auto& c : pathCases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(PathText(Generate(PositionOfSquares(c.position)).paths[static_cast<size_t>(c.entry)]), c.path);
    }
}

// Every path starts where the entry's piece left, ends where it stands, and
// moves one king step (a step) or two squares over a piece (each jump).
TEST(MovePath, FitsItsEntry) {
    const TPosition position = PositionOfSquares("d4 g4 d5 e5 f5 g5 d7 e7 f7 g7");
    const Generation g = Generate(position);
    for (int32_t k = 0; k < g.total; ++k) {
        const MovePath& path = g.paths[static_cast<size_t>(k)];
        const TPosition& entry = g.entries[static_cast<size_t>(k)];
        SCOPED_TRACE(PathText(path));
        if (k < g.steps) {
            EXPECT_EQ(path.Length, 2);
            const int32_t offset = path.Reached() - path.Leaving();
            EXPECT_NE(std::find(StepDirections.begin(), StepDirections.end(), offset), StepDirections.end());
        }
        EXPECT_EQ(position[path.Leaving()], Piece);
        EXPECT_EQ(entry[path.Leaving()], Empty);
        EXPECT_EQ(entry[path.Reached()], Piece);
        for (int32_t hop = 1; hop < path.Length && k >= g.steps; ++hop) {  // each jump
            const int32_t from = path.Cells[static_cast<size_t>(hop - 1)];
            const int32_t to = path.Cells[static_cast<size_t>(hop)];
            EXPECT_EQ((to - from) % 2, 0);
            EXPECT_EQ(position[(from + to) / 2], Piece);
        }
    }
}

#ifndef NDEBUG
// Only positions of ten pieces are given to the generator: more pieces can
// need more entries than the list holds, which a debug build reports at once.
TEST(MoveGeneratorDeathTest, MorePiecesThanTenIsAProgrammingError) {
    TPosition crowded = EmptyBoard;
    for (int32_t square = 0; square < SquareCount; ++square)
        if (square / 6 % 2 != 0 || square % 6 % 2 != 0) crowded[CellOfSquare(square)] = Piece;
    crowded[CellNamed("c3")] = Piece;
    MoveList moves;
    EXPECT_DEATH(GenerateJumps(crowded, moves), "");
}
#endif

}  // namespace
}  // namespace staircase
