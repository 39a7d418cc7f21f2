// The end of a cluster build: the table written whole from every rank's part
// file with MPI-IO into a temporary file in the data folder (each rank's
// blocks straight to their places, index_deal.h), flushed, and renamed by
// rank 0, so that the table appears whole or not at all. The temporary file
// has a save's temporary name and is locked by rank 0 while it is written,
// so the folder's build lock (build_lock.h) removes it at the next start if
// the job is killed meanwhile.
#pragma once

#include <mpi.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "mpi/index_deal.h"
#include "mpi/rank_part_file.h"

namespace staircase {

// A failure of the write on some rank, the same on every rank afterwards;
// what() says which rank and what.
class ClusterWriteFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Collective. `table` is the final path (the same on every rank: the data
// folder must be one shared folder); without `replace`, a file that has
// appeared there is kept and the write fails. Returns on every rank once the
// table is in place; raises ClusterWriteFailed on every rank otherwise,
// after the temporary file has been removed.
void WriteClusterTable(MPI_Comm comm, const IndexDeal& deal, const RankPartFile& part,
                       const std::filesystem::path& table, bool replace);

}  // namespace staircase
