// Rank 0's look at the data folder before a cluster build writes anything:
// a table already there, the room, the folder's build lock, and the
// checkpoint to go on from or to refuse to start beside.
#pragma once

#include <optional>

#include "mpi/build_options.h"
#include "mpi/checkpoint.h"
#include "mpi/index_deal.h"
#include "table/build_lock.h"

namespace staircase {

struct ClusterStart {
    int Status = 0;                    // the exit status when not 0: the build does not start
    std::optional<Checkpoint> Resume;  // the checkpoint to go on from
};

// Says why on standard error when the build does not start; takes `lock`
// when it does. Raises what the table's name and the folder raise
// (TableNameTaken, DataFileError, BuildAlreadyRunning).
ClusterStart LookBeforeBuilding(const ClusterBuildOptions& options, const IndexDeal& deal,
                                const std::filesystem::path& table, std::optional<BuildLock>& lock);

}  // namespace staircase
