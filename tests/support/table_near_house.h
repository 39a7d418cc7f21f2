// A small distance table for tests that need true distances near the house
// without the whole build: a search from the house with the move generator.
// Header-only; the test links the model, the moves and the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "model/position.h"
#include "model/position_index.h"
#include "moves/move_generator.h"
#include "table/distance_store.h"

namespace staircase::testing {

// The positions at each distance up to `depth` from the house, layer by layer.
inline std::vector<std::vector<TPosition>> LayersNearTheHouse(int32_t depth) {
    std::vector<std::vector<TPosition>> layers{{GoalPosition}};
    std::unordered_set<int32_t> seen{GoalIndex};
    for (int32_t distance = 1; distance <= depth; ++distance) {
        std::vector<TPosition> next;
        for (const TPosition& position : layers.back()) {
            const MoveList moves = GenerateMoves(position);
            for (const TPosition& successor : moves)
                if (seen.insert(PositionToIndex(successor)).second) next.push_back(successor);
        }
        layers.push_back(std::move(next));
    }
    return layers;
}

// A distance table that is right for every position up to `depth` moves
// from the house; every other position reads 0. Rows of a position nearer
// than `depth` carry their true totals.
inline std::unique_ptr<THuf> TableNearTheHouse(int32_t depth) {
    auto table = std::make_unique<THuf>();
    const auto layers = LayersNearTheHouse(depth);
    for (size_t distance = 0; distance < layers.size(); ++distance)
        for (const TPosition& position : layers[distance])
            table->SetDistance(PositionToIndex(position), static_cast<int32_t>(distance));
    return table;
}

// The first position (in the order the search finds them) at `distance` in
// a table made by TableNearTheHouse with a greater depth.
inline TPosition PositionAtDistance(int32_t distance) { return LayersNearTheHouse(distance).back().front(); }

}  // namespace staircase::testing
