// The checkpoint of a cluster build: after each finished pass every rank's
// part file (rank_part_file.h) holds the distances so far, and rank 0 writes
// a small manifest beside them saying which pass that was and how the index
// range was dealt. A build run again with --resume goes on from there with
// the same number of ranks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace staircase {

struct Checkpoint {
    std::string Variant;           // "6x6-10"
    int64_t Positions = 0;         // the variant's placements
    int32_t Ranks = 1;
    int64_t Block = 0;             // indices per dealt block
    // The counts of the finished passes, as the statistics rows give them:
    // LayerCounts[L-1] for pass L, the goal counted in the first. The search
    // is over when the last is 0.
    std::vector<int64_t> LayerCounts;

    int32_t Layer() const { return static_cast<int32_t>(LayerCounts.size()); }
    bool Finished() const { return !LayerCounts.empty() && LayerCounts.back() == 0; }
};

// A manifest that cannot be read as one; what() says what is wrong.
class BadCheckpoint : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string CheckpointText(const Checkpoint& checkpoint);
// Raises BadCheckpoint for anything but CheckpointText's form.
Checkpoint ParseCheckpoint(std::string_view text);

// The manifest's and the part files' names: the table's file name with
// ".checkpoint" and ".part-R-of-P".
std::filesystem::path ManifestPath(const std::filesystem::path& dataDir, const std::string& tableName);
std::filesystem::path PartPath(const std::filesystem::path& dataDir, const std::string& tableName, int32_t rank,
                               int32_t ranks);

// Writes the manifest whole or not at all (a temporary file, flushed, then
// renamed). Raises DataFileError.
void WriteManifest(const std::filesystem::path& path, const Checkpoint& checkpoint);
// The manifest at `path`, or nothing when there is none. Raises
// BadCheckpoint for a damaged one and DataFileError when it cannot be read.
std::optional<Checkpoint> ReadManifest(const std::filesystem::path& path);

}  // namespace staircase
