// A table file for tests that run the programs without the whole build:
// true distances for every position up to `depth` moves from the house, and
// the greatest distance for every other one (written in a second or so), so that the file passes the
// checked load (no 0 but the house's, nothing above 16).
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <memory>

#include "table/data_file.h"
#include "table/table_bytes.h"
#include "table_near_house.h"

namespace staircase::testing {

inline void WriteTableNearTheHouse(const std::filesystem::path& folder, int32_t depth) {
    const auto buffer = std::make_unique<TBuf>();
    std::memset(buffer->Data(), MaxTableDistance, static_cast<size_t>(PositionCount));
    const auto layers = LayersNearTheHouse(depth);
    for (size_t distance = 0; distance < layers.size(); ++distance)
        for (const TPosition& position : layers[distance])
            (*buffer)[PositionToIndex(position)] = static_cast<uint8_t>(distance);
    // Written plainly, without the save's flush to the disk: a scratch file.
    std::ofstream file(DataFilePath(folder), std::ios::binary);
    file.write(reinterpret_cast<const char*>(buffer->Data()), static_cast<std::streamsize>(PositionCount));
    if (!file.flush()) throw std::runtime_error("cannot write the test table in " + folder.string());
}

}  // namespace staircase::testing
