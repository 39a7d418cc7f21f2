// One round of a pass on one rank of a cluster build: the rank's positions of
// the layer being expanded, in a range of its code words, are expanded on the
// worker threads. Successors the rank owns are marked at once; the others are
// gathered per owning rank as local offsets, sorted and without repeats, one
// rank's after another, ready for one all-to-all exchange. Only positions no
// greater than their mirror image in the c3-h8 diagonal are expanded: a
// position's owner, on marking it, marks the mirror image too (the same
// distance), or asks the image's owner to in the next round.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bitboard.h"
#include "mpi/index_deal.h"
#include "mpi/layer_codes.h"
#include "parallel/worker_team.h"

namespace staircase {

class SuccessorRequests {
public:
    // A request is a local offset shifted left by one, its low bit set when
    // the position is to be marked alone: a mirror image whose original is
    // marked already.
    static constexpr uint64_t MirrorRequest = 1;

    SuccessorRequests(const IndexDeal& deal, int32_t rank, WorkerTeam& team);

    // The end of the next round's words from `first` on: as many words as
    // hold about `positions` positions of the layer, at least one.
    int64_t RoundEnd(const LayerCodes& codes, int64_t first, int64_t positions) const;

    // Expands the layer's positions in words first..end-1. Afterwards
    // Requests() holds the requests for other ranks, Counts()[r] of them
    // for rank r from Displacements()[r] on, and Packed() the same packed
    // (request_packing.h), PackedCounts()[r] bytes from
    // PackedDisplacements()[r] on.
    void Expand(LayerCodes& codes, int64_t first, int64_t end);

    const std::vector<uint64_t>& Requests() const { return requests_; }
    const std::vector<int>& Counts() const { return counts_; }
    const std::vector<int>& Displacements() const { return displacements_; }
    const std::vector<uint8_t>& Packed() const { return packed_; }
    const std::vector<int>& PackedCounts() const { return packedCounts_; }
    const std::vector<int>& PackedDisplacements() const { return packedDisplacements_; }
    // Positions the last Expand expanded and marked here (with mirror images).
    int64_t Expanded() const { return expanded_; }
    int64_t MarkedHere() const { return markedHere_; }

    // Marks the requests other ranks sent, with their mirror images;
    // returns how many were new here. Mirror images owned elsewhere wait for
    // the next round's Expand (an empty range is a round too).
    int64_t MarkRequested(LayerCodes& codes, const uint64_t* requests, int64_t count);
    // Whether mirror images wait to be asked for.
    bool MirrorsPending() const;

private:
    int64_t MarkMirror(LayerCodes& codes, Board position, std::vector<uint64_t>* buckets);
    void Pack();

    IndexDeal deal_;
    int32_t rank_;
    WorkerTeam& team_;
    // buckets_[t * ranks + r]: worker t's successors for rank r.
    std::vector<std::vector<uint64_t>> buckets_;
    std::vector<int64_t> threadExpanded_;
    std::vector<int64_t> threadMarked_;
    std::vector<uint64_t> requests_;
    std::vector<uint64_t> scratch_;
    std::vector<int> counts_;
    std::vector<int> displacements_;
    std::vector<uint8_t> packed_;
    std::vector<int> packedCounts_;
    std::vector<int> packedDisplacements_;
    std::vector<size_t> starts_;
    std::vector<size_t> ends_;
    int64_t expanded_ = 0;
    int64_t markedHere_ = 0;
};

}  // namespace staircase
