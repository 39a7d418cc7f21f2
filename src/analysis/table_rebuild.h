// The whole check's fast way to a sound table. Steps and jumps can be undone,
// so the moves join positions both ways, and a table is sound exactly when it
// holds the breadth-first distances from the house: the build's own search,
// run into memory, and one comparison with the file say so at about the cost
// of a build. Only a table that differs needs the check of every rule.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "table/distance_store.h"
#include "table/table_file.h"

namespace staircase {

// Fills `distances` as the build fills its table: the build's layered search
// with its successor finders, pass after pass until one reaches nothing, on
// `threads` workers (0: one per core), without the build's folder, lock or
// save. `progress` (when given) is called about every 20 ms on the calling
// thread with the fraction of the positions reached so far. Raises
// BuildStopped once `stop` is set, and as LayeredSearch::RunPass does.
void SearchDistancesInMemory(TBuf& distances, int32_t threads, const std::atomic<bool>* stop,
                             const std::function<void(double)>& progress);

// Whether the file, read as the load reads it (block_reader.h), holds
// exactly `bytes` (file.Size() of them). Raises as ReadTableBlocks does,
// LoadStopped once `stop` is set among them.
bool FileHoldsBytes(const TableFile& file, const uint8_t* bytes, const std::atomic<bool>* stop);

}  // namespace staircase
