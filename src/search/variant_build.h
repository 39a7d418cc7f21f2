// The build of a variant's distance table: a breadth-first search from the
// house that keeps two bits per placement in memory (unseen, in the
// frontier, reached for the next layer, done) and writes each layer's
// indices to work files on disk, from which the one-byte table is written in
// index order at the end. Layers are expanded top-down (the frontier's
// successors marked) or, once few placements are left unseen, bottom-up
// (each unseen placement looks for a successor in the frontier), since moves
// can always be taken back. A placement that the house cannot reach gets
// UnreachableDistance.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/variant.h"

namespace staircase {

inline constexpr uint8_t UnreachableDistance = 255;

struct VariantLayerReport {
    int32_t Distance = 0;     // the layer just found
    int64_t Positions = 0;    // its placements
    bool BottomUp = false;    // how it was found
};

struct VariantBuildOptions {
    int32_t Threads = 0;  // 0: one per core
    const std::atomic<bool>* Stop = nullptr;
    std::function<void(const VariantLayerReport&)> Layer;
    // Called during the final write with the bytes written so far.
    std::function<void(int64_t written, int64_t total)> Writing;
};

struct VariantBuildResult {
    bool Stopped = false;
    std::vector<int64_t> LayerCounts;  // placements per distance
    int64_t Unreachable = 0;
};

// What a build takes: the table's bytes on disk, the work files' bytes at
// most, and the memory it holds.
struct VariantBuildCost {
    int64_t TableBytes = 0;
    int64_t WorkBytes = 0;
    int64_t MemoryBytes = 0;
};
VariantBuildCost EstimateVariantBuild(const TVariant& variant, int32_t threads);

// About how long the build takes here, in seconds: the moves of a sample of
// placements timed on this thread, scaled to every placement (each is
// expanded or looked back from about once) on `threads` workers.
double EstimateVariantBuildSeconds(const TVariant& variant, int32_t threads);

// Builds the table of `variant` and saves it at `path` (SaveTableStream:
// a temporary file renamed once complete); the work files are made in the
// same folder, already unlinked, so that nothing is left behind whatever
// happens. The caller holds the folder's build lock.
VariantBuildResult BuildVariantTable(const TVariant& variant, const std::filesystem::path& path,
                                     const VariantBuildOptions& options = {});

}  // namespace staircase
