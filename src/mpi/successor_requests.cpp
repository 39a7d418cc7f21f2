/*
 * Turns a layer's positions into marks on this rank and sorted request lists for the others.
 * Expand fills one bucket per worker and rank, then Pack merges the buckets into one array, drops
 * repeats and encodes it. MarkRequested handles what other ranks sent and may leave mirror
 * requests in the same buckets; they go out with the next Expand, so a pass is not over while
 * MirrorsPending is true. Workers write only their own buckets and tallies, but share the layer
 * codes.
 */
#include "mpi/successor_requests.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "model/bitboard.h"
#include "mpi/request_packing.h"

namespace staircase {

namespace {

// Workers take a round's words in slices of this many (2,048 positions).
constexpr int64_t SliceWords = 64;

}  // namespace

SuccessorRequests::SuccessorRequests(const IndexDeal& deal, int32_t rank, WorkerTeam& team)
    : deal_(deal),
      rank_(rank),
      team_(team),
      buckets_(static_cast<size_t>(team.Size()) * deal.Ranks),
      threadExpanded_(team.Size()),
      threadMarked_(team.Size()),
      counts_(deal.Ranks),
      displacements_(deal.Ranks),
      packedCounts_(deal.Ranks),
      packedDisplacements_(deal.Ranks),
      starts_(deal.Ranks),
      ends_(deal.Ranks) {}

// Counts whole words, so a round can exceed `positions` by what its last word holds.
int64_t SuccessorRequests::RoundEnd(const LayerCodes& codes, int64_t first, int64_t positions) const {
    int64_t found = 0;
    int64_t w = first;
    const int64_t words = codes.WordCount();
    while (w < words && found < positions) found += std::popcount(codes.FrontierOf(w++));
    // Even when `positions` is 0 the round moves on by one word, unless `first` is already at the
    // end.
    return std::max(w, std::min(first + 1, words));
}

void SuccessorRequests::Expand(LayerCodes& codes, int64_t first, int64_t end) {
    std::atomic<int64_t> nextSlice{first};
    const int32_t ranks = deal_.Ranks;
    team_.Run([&](int32_t t) {
        // These buckets may still hold mirror requests from MarkRequested; they are kept, and
        // packed with this round's.
        std::vector<uint64_t>* buckets = &buckets_[static_cast<size_t>(t) * ranks];
        int64_t expanded = 0;
        int64_t marked = 0;
        IndexCursor cursor;
        for (;;) {
            const int64_t from = nextSlice.fetch_add(SliceWords, std::memory_order_relaxed);
            // After a failure the remaining slices are left alone: Run throws, so the tallies are
            // not summed and Pack is not reached.
            if (from >= end || team_.Failing()) break;
            const int64_t to = std::min(end, from + SliceWords);
            for (int64_t w = from; w < to; ++w) {
                uint64_t layer = codes.FrontierOf(w);
                while (layer) {
                    // Each position takes two bits of the word, hence the halving: with 32 to a
                    // word, lowest bit 10 of word 3 is local offset 3 * 32 + 5 = 101.
                    const int64_t local = w * LayerCodes::PerWord + std::countr_zero(layer) / 2;
                    layer &= layer - 1;
                    const Board mask = cursor.MaskAt(static_cast<int32_t>(deal_.IndexOf(rank_, local)));
                    // The mirror image's successors are the mirror images of
                    // these, which the owners mark with them.
                    if (MirrorOfMask(mask) < mask) continue;
                    ++expanded;
                    ForEachSuccessor(mask, [&](Board successor) {
                        const int64_t index = IndexOfMask(successor);
                        const int32_t owner = deal_.OwnerOf(index);
                        const int64_t offset = deal_.LocalOf(index);
                        if (owner != rank_)
                            buckets[owner].push_back(static_cast<uint64_t>(offset) << 1);
                        else if (codes.MarkNew(offset))
                            marked += 1 + MarkMirror(codes, successor, buckets);
                    });
                }
            }
        }
        // Tallied in locals and stored once, so the workers do not keep writing to neighbouring
        // elements in the loop.
        threadExpanded_[t] = expanded;
        threadMarked_[t] = marked;
    });
    expanded_ = 0;
    markedHere_ = 0;
    for (int32_t t = 0; t < team_.Size(); ++t) {
        expanded_ += threadExpanded_[t];
        markedHere_ += threadMarked_[t];
    }
    Pack();
}

// A position and its mirror image have the same distance: once one is new,
// the other is marked here or asked of its owner in the next round.
int64_t SuccessorRequests::MarkMirror(LayerCodes& codes, Board position, std::vector<uint64_t>* buckets) {
    const Board mirror = MirrorOfMask(position);
    // A position that is its own mirror image is already counted. For an image owned elsewhere the
    // result is 0 too, since its owner counts it on marking.
    if (mirror == position) return 0;
    const int64_t index = IndexOfMask(mirror);
    const int32_t owner = deal_.OwnerOf(index);
    const int64_t offset = deal_.LocalOf(index);
    if (owner == rank_) return codes.MarkNew(offset) ? 1 : 0;
    // The low bit keeps the owner from asking for the original in return. Offset 5 is sent as 11
    // here, but as 10 for an ordinary successor.
    buckets[owner].push_back(static_cast<uint64_t>(offset) << 1 | MirrorRequest);
    return 0;
}

// Each rank's requests one after another, sorted (the owner then marks its
// codes in order) and each once.
void SuccessorRequests::Pack() {
    const int32_t ranks = deal_.Ranks;
    const int32_t threads = team_.Size();
    size_t total = 0;
    std::vector<size_t>& starts = starts_;
    for (int32_t r = 0; r < ranks; ++r) {
        // Each rank gets room for all its requests, repeats included, so the workers below fill
        // separate ranges without a lock. Totals of 5 and 3 give starts 0 and 5.
        starts[r] = total;
        for (int32_t t = 0; t < threads; ++t) total += buckets_[static_cast<size_t>(t) * ranks + r].size();
    }
    requests_.resize(total);
    scratch_.resize(total);
    std::vector<size_t>& ends = ends_;
    team_.Run([&](int32_t t) {
        // Ranks are dealt out in turn: with 3 workers and 8 ranks, worker 0 takes ranks 0, 3 and
        // 6.
        for (int32_t r = t; r < ranks; r += threads) {
            uint64_t* out = requests_.data() + starts[r];
            for (int32_t u = 0; u < threads; ++u) {
                const std::vector<uint64_t>& bucket = buckets_[static_cast<size_t>(u) * ranks + r];
                out = std::copy(bucket.begin(), bucket.end(), out);
            }
            uint64_t* begin = requests_.data() + starts[r];
            SortRequests(begin, static_cast<size_t>(out - begin), scratch_.data() + starts[r]);
            // Only equal requests merge. A plain and a mirror request for one offset both stay,
            // the plain one first, so the owner still sees to the mirror image.
            ends[r] = static_cast<size_t>(std::unique(begin, out) - requests_.data());
        }
    });
    size_t at = 0;
    for (int32_t r = 0; r < ranks; ++r) {
        const size_t count = ends[r] - starts[r];
        // Closes the gaps the repeats left. `at` never passes starts[r], so going up through the
        // ranks overwrites nothing still to be moved. With starts 0 and 5 and ends 4 and 8, the
        // second rank moves to 4 and 7 requests remain.
        std::copy(requests_.begin() + static_cast<ptrdiff_t>(starts[r]),
                  requests_.begin() + static_cast<ptrdiff_t>(ends[r]), requests_.begin() + static_cast<ptrdiff_t>(at));
        displacements_[r] = static_cast<int>(at);
        counts_[r] = static_cast<int>(count);
        at += count;
    }
    requests_.resize(at);
    // Leaves no mirror request pending, while the buckets keep their capacity for the next round.
    for (std::vector<uint64_t>& bucket : buckets_) bucket.clear();

    // Packed, each rank's bytes one after another.
    size_t bytes = 0;
    for (int32_t r = 0; r < ranks; ++r) {
        packedDisplacements_[r] = static_cast<int>(bytes);
        // Each rank's differences start from 0 again, so its owner can decode them without the
        // other ranks' bytes.
        packedCounts_[r] = static_cast<int>(PackedSize(requests_.data() + displacements_[r], counts_[r]));
        bytes += static_cast<size_t>(packedCounts_[r]);
    }
    packed_.resize(bytes);
    team_.Run([&](int32_t t) {
        for (int32_t r = t; r < ranks; r += threads)
            PackRequests(requests_.data() + displacements_[r], counts_[r], packed_.data() + packedDisplacements_[r]);
    });
}

// Expand ends with empty buckets, so what is found here came from MarkRequested and needs another
// Expand.
bool SuccessorRequests::MirrorsPending() const {
    for (const std::vector<uint64_t>& bucket : buckets_)
        if (!bucket.empty()) return true;
    return false;
}

int64_t SuccessorRequests::MarkRequested(LayerCodes& codes, const uint64_t* offsets, int64_t count) {
    const int32_t threads = team_.Size();
    const int32_t ranks = deal_.Ranks;
    team_.Run([&](int32_t t) {
        std::vector<uint64_t>* buckets = &buckets_[static_cast<size_t>(t) * ranks];
        // Shares differ by one at most: 10 requests on 4 workers are cut at 0, 2, 5, 7 and 10.
        const int64_t from = count * t / threads;
        const int64_t to = count * (t + 1) / threads;
        int64_t fresh = 0;
        for (int64_t k = from; k < to; ++k) {
            const uint64_t request = offsets[k];
            const auto offset = static_cast<int64_t>(request >> 1);
            // A position that was marked before needs nothing more: its mirror image was seen to
            // at that time.
            if (!codes.MarkNew(offset)) continue;
            ++fresh;
            // The request holds only an offset, so the position is rebuilt from it to find its
            // mirror image.
            if (!(request & MirrorRequest))
                fresh += MarkMirror(codes, MaskOfIndex(static_cast<int32_t>(deal_.IndexOf(rank_, offset))), buckets);
        }
        // Expand has already summed its own tallies into markedHere_, so reusing the array leaves
        // that result intact.
        threadMarked_[t] = fresh;
    });
    int64_t fresh = 0;
    for (int32_t t = 0; t < threads; ++t) fresh += threadMarked_[t];
    return fresh;
}

}  // namespace staircase
