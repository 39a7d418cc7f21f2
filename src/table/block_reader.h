// Reading a whole table file block by block on every core, for the load and
// for verify: one way to read it, with the same errors for both.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "table/table_file.h"

namespace staircase {

// A read given up because its stop flag was set.
class LoadStopped : public std::runtime_error {
public:
    LoadStopped() : std::runtime_error("loading the table stopped") {}
};

// The bytes a visitor is given at once (the last block of a file may be
// shorter): a multiple of 8, so that each block fills whole groups of the
// store, and small enough to stay in the cache while it is checked and stored.
inline constexpr size_t TableBlockSize = 64 * 1024;

// Called with a block's offset in the file, its bytes and their count.
using BlockVisitor = std::function<void(int64_t offset, const uint8_t* bytes, size_t count)>;

struct BlockReadOptions {
    // When set, the read ends soon after with LoadStopped.
    const std::atomic<bool>* Stop = nullptr;
    // Threads reading at once; 0: one per core.
    int32_t Threads = 0;
};

// Reads the file's file.Size() bytes and calls `visit` once for each block of
// TableBlockSize bytes, on any of the threads: blocks in any order, with no
// two visits of blocks that overlap. Raises, after every thread has ended,
// the first failure by offset: the visitor's exception, DataFileError from a
// read, DamagedDataFile when the file shrinks or grows while it is read,
// LoadStopped; WorkerNotStarted (worker_team.h) when a thread cannot be
// started. Blocks after the first failure may not be visited.
void ReadTableBlocks(const TableFile& file, const BlockVisitor& visit, const BlockReadOptions& options = {});

// All file.Size() bytes of the file into `bytes`, read as ReadTableBlocks
// reads them, for a check that visits positions in any order (verify). Being
// read rather than mapped, a file cut short meanwhile is a DamagedDataFile,
// never a signal. Raises as ReadTableBlocks does.
void ReadWholeTable(const TableFile& file, uint8_t* bytes, const BlockReadOptions& options = {});

}  // namespace staircase
