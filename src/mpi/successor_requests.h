// One round of a pass on one rank of a cluster build: the rank's positions of
// the layer being expanded, in a range of its code words, are expanded on the
// worker threads. Successors the rank owns are marked at once; the others are
// gathered per owning rank as local offsets, sorted and without repeats, one
// rank's after another, ready for one all-to-all exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "mpi/index_deal.h"
#include "mpi/layer_codes.h"
#include "parallel/worker_team.h"

namespace staircase {

class SuccessorRequests {
public:
    SuccessorRequests(const IndexDeal& deal, int32_t rank, WorkerTeam& team);

    // The end of the next round's words from `first` on: as many words as
    // hold about `positions` positions of the layer, at least one.
    int64_t RoundEnd(const LayerCodes& codes, int64_t first, int64_t positions) const;

    // Expands the layer's positions in words first..end-1. Afterwards
    // Requests() holds the successors owned elsewhere, Counts()[r] of them
    // for rank r from Displacements()[r] on.
    void Expand(LayerCodes& codes, int64_t first, int64_t end);

    const std::vector<uint64_t>& Requests() const { return requests_; }
    const std::vector<int>& Counts() const { return counts_; }
    const std::vector<int>& Displacements() const { return displacements_; }
    // Positions the last Expand expanded and marked here.
    int64_t Expanded() const { return expanded_; }
    int64_t MarkedHere() const { return markedHere_; }

    // Marks the offsets other ranks asked for; returns how many were new.
    int64_t MarkRequested(LayerCodes& codes, const uint64_t* offsets, int64_t count);

private:
    struct Bucket;
    void Pack();

    IndexDeal deal_;
    int32_t rank_;
    WorkerTeam& team_;
    // buckets_[t * ranks + r]: worker t's successors for rank r.
    std::vector<std::vector<uint64_t>> buckets_;
    std::vector<int64_t> threadExpanded_;
    std::vector<int64_t> threadMarked_;
    std::vector<uint64_t> requests_;
    std::vector<int> counts_;
    std::vector<int> displacements_;
    int64_t expanded_ = 0;
    int64_t markedHere_ = 0;
};

}  // namespace staircase
