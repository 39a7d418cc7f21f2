// The layered search of a cluster build on one rank: the rank's two-bit
// codes, its part file, and the passes, each expanding the rank's share of the
// layer in rounds and exchanging the successors owned elsewhere with one
// MPI_Alltoallv per round, sorted and packed (request_packing.h). Every
// rank runs the same passes together.
#pragma once

#include <mpi.h>

#include <cstdint>
#include <vector>

#include "mpi/index_deal.h"
#include "mpi/layer_codes.h"
#include "mpi/rank_part_file.h"
#include "mpi/successor_requests.h"
#include "parallel/worker_team.h"

namespace staircase {

// What one pass did, the same on every rank.
struct PassFigures {
    int32_t Layer = 0;
    int64_t Count = 0;                 // positions it gave a distance, on all ranks
    std::vector<int64_t> RankCounts;   // the same per rank
    std::vector<int64_t> RankExpanded; // positions each rank expanded
    int64_t RequestsSent = 0;          // requests sent between ranks, all ranks together
    int64_t BytesExchanged = 0;        // their packed bytes
    int64_t Rounds = 0;
    double Seconds = 0;
};

class ClusterSearch {
public:
    // Frontier positions a rank expands in one round: their successors, a
    // few dozen each, make the round's buffers.
    static constexpr int64_t RoundPositions = 32'768;

    ClusterSearch(MPI_Comm comm, const IndexDeal& deal, int32_t threads, RankPartFile& part);

    // The start of a new build: the goal alone, at distance 0, in the layer
    // to expand.
    void StartAtGoal(int64_t goalIndex);
    // The start of a build that goes on after pass `layer`, from the part file.
    void ResumeAfter(int32_t layer);

    // Runs pass `layer`: gives distance `layer` to every position without one
    // a move from the layer before, writes them to the part file and flushes it.
    PassFigures RunPass(int32_t layer);

    int32_t Threads() const { return team_.Size(); }

private:
    template <class Work>
    void OnChunks(Work&& work);

    MPI_Comm comm_;
    IndexDeal deal_;
    int32_t rank_ = 0;
    RankPartFile& part_;
    LayerCodes codes_;
    WorkerTeam team_;
    SuccessorRequests requests_;
    std::vector<int> receiveCounts_;
    std::vector<int> receiveDisplacements_;
    std::vector<uint8_t> receivedBytes_;
    std::vector<uint64_t> received_;
    std::vector<std::vector<uint8_t>> chunkBuffers_;
};

}  // namespace staircase
