// One near-house table file per test program, written once into a scratch
// folder, with the positions whose answers the tests compare.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "model/position_text.h"
#include "near_house_table_file.h"
#include "scratch_folder.h"

namespace staircase::testing {

// The depth up to which the scratch table holds true distances.
inline constexpr int32_t TrueDepth = 4;

inline const ScratchFolder& SharedTableFolder() {
    static const auto folder = [] {
        auto made = std::make_unique<ScratchFolder>("staircase-server-table");
        WriteTableNearTheHouse(made->Path(), TrueDepth);
        return made;
    }();
    return *folder;
}

// A few positions at each true distance, by their squares.
inline std::vector<TPosition> SamplePositions() {
    std::vector<TPosition> sample;
    const auto layers = LayersNearTheHouse(TrueDepth);
    for (const auto& layer : layers)
        for (size_t k = 0; k < layer.size(); k += 1 + layer.size() / 3) sample.push_back(layer[k]);
    return sample;
}

// A position's squares joined by commas, as a query gives them.
inline std::string CommaSquares(const TPosition& position) {
    std::string text = FormatPosition(position);
    for (char& c : text)
        if (c == ' ') c = ',';
    return text;
}

}  // namespace staircase::testing
