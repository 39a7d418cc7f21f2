/*
 * Runs a breadth-first search, one layer per pass, over positions dealt out among MPI ranks. Each
 * rank expands its own share of the current layer into requests, exchanges them in packed form,
 * and marks in its codes what the others ask for. What a pass newly marks goes to the part file
 * and becomes the next layer. StartAtGoal or ResumeAfter has to set up the codes before the first
 * RunPass. RunPass is collective: all ranks must call it for the same layer, or they wait on each
 * other.
 */
#include "mpi/cluster_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "mpi/request_packing.h"

namespace staircase {

ClusterSearch::ClusterSearch(MPI_Comm comm, const IndexDeal& deal, int32_t threads, RankPartFile& part)
    : comm_(comm),
      deal_(deal),
      rank_([&] {
          // Asked for here and not in the constructor's body, because the initialisers of the
          // codes and the requests need the rank.
          int rank = 0;
          MPI_Comm_rank(comm, &rank);
          return rank;
      }()),
      part_(part),
      codes_(deal.LocalCount(rank_)),
      team_(threads),
      requests_(deal, rank_, team_),
      receiveCounts_(deal.Ranks),
      receiveDisplacements_(deal.Ranks),
      chunkBuffers_(team_.Size()) {}

// Runs work(chunk, buffer) for every chunk of the part file on the workers.
template <class Work>
void ClusterSearch::OnChunks(Work&& work) {
    std::atomic<int64_t> next{0};
    const int64_t chunks = part_.ChunkCount();
    team_.Run([&](int32_t t) {
        // The shared counter gives each chunk to exactly one worker, whichever is free next. The
        // buffer belongs to the worker, so it is reused from chunk to chunk without locking. Once
        // the team is failing, no further chunks are taken.
        for (int64_t chunk; (chunk = next.fetch_add(1)) < chunks && !team_.Failing();) work(chunk, chunkBuffers_[t]);
    });
}

void ClusterSearch::StartAtGoal(int64_t goalIndex) {
    // Nothing below is an MPI call, so the ranks that do not own the goal can simply return.
    if (deal_.OwnerOf(goalIndex) != rank_) return;
    const int64_t local = deal_.LocalOf(goalIndex);
    codes_.Set(local, LayerCode::New);
    OnChunks([&](int64_t chunk, std::vector<uint8_t>& buffer) { part_.WriteLayer(codes_, chunk, 0, buffer); });
    // Just one word holds a new code, so the range is that single word.
    codes_.Advance(local / LayerCodes::PerWord, local / LayerCodes::PerWord + 1);
    part_.Flush();
}

void ClusterSearch::ResumeAfter(int32_t layer) {
    // The codes exist only in memory; a resumed build restores them from the distances in the part
    // file.
    OnChunks([&](int64_t chunk, std::vector<uint8_t>& buffer) {
        part_.LoadCodes(codes_, chunk, static_cast<uint8_t>(layer), buffer);
    });
    part_.Flush();
}

PassFigures ClusterSearch::RunPass(int32_t layer) {
    const auto start = std::chrono::steady_clock::now();
    const int32_t ranks = deal_.Ranks;
    PassFigures figures;
    figures.Layer = layer;
    int64_t expanded = 0;
    int64_t sent[2] = {0, 0};  // requests, bytes

    // Rounds until no rank has positions left to expand; a rank that is done
    // takes part in the exchange with nothing to send.
    const int64_t words = codes_.WordCount();
    int64_t next = 0;
    for (;;) {
        int more = next < words || requests_.MirrorsPending() ? 1 : 0;
        // The logical or gives all ranks the same answer, so they leave the loop in the same round
        // and their collective calls stay matched.
        MPI_Allreduce(MPI_IN_PLACE, &more, 1, MPI_INT, MPI_LOR, comm_);
        if (!more) break;
        ++figures.Rounds;
        // When the words are used up, the range is empty, but the round still runs for mirrors
        // that are pending or for other ranks' requests.
        const int64_t end = next < words ? requests_.RoundEnd(codes_, next, RoundPositions) : next;
        requests_.Expand(codes_, next, end);
        next = end;
        expanded += requests_.Expanded();

        const std::vector<int>& counts = requests_.PackedCounts();
        // The sizes go first, since MPI_Alltoallv needs to know how many bytes come from each
        // rank.
        MPI_Alltoall(counts.data(), 1, MPI_INT, receiveCounts_.data(), 1, MPI_INT, comm_);
        int64_t bytes = 0;
        for (int32_t r = 0; r < ranks; ++r) {
            // The displacement is the sum of the counts before it: counts 5, 0, 7 give 0, 5, 5 and
            // a total of 12.
            receiveDisplacements_[r] = static_cast<int>(bytes);
            bytes += receiveCounts_[r];
        }
        receivedBytes_.resize(static_cast<size_t>(bytes));
        MPI_Alltoallv(requests_.Packed().data(), counts.data(), requests_.PackedDisplacements().data(), MPI_BYTE,
                      receivedBytes_.data(), receiveCounts_.data(), receiveDisplacements_.data(), MPI_BYTE, comm_);
        sent[0] += static_cast<int64_t>(requests_.Requests().size());
        sent[1] += static_cast<int64_t>(requests_.Packed().size());
        received_.clear();
        // Each sender's bytes are a packing of their own, so they are unpacked rank by rank and
        // not as one run.
        for (int32_t r = 0; r < ranks; ++r)
            UnpackRequests(receivedBytes_.data() + receiveDisplacements_[r], static_cast<size_t>(receiveCounts_[r]),
                           received_);
        const auto incoming = static_cast<int64_t>(received_.size());
        requests_.MarkRequested(codes_, received_.data(), incoming);
    }

    // The pass's new positions to the part file, then into the layer to
    // expand next.
    const uint8_t distance = static_cast<uint8_t>(layer);
    OnChunks([&](int64_t chunk, std::vector<uint8_t>& buffer) { part_.WriteLayer(codes_, chunk, distance, buffer); });
    // Done before the pass returns, so that a manifest naming this pass is written after its
    // distances.
    part_.Flush();
    std::atomic<int64_t> fresh{0};
    constexpr int64_t wordsPerChunk = RankPartFile::Chunk / LayerCodes::PerWord;
    OnChunks([&](int64_t chunk, std::vector<uint8_t>&) {
        // Each chunk becomes its own range of words, so no two workers advance the same word; the
        // minimum below cuts the last range at the end of the codes.
        const int64_t first = chunk * wordsPerChunk;
        fresh.fetch_add(codes_.Advance(first, std::min(words, first + wordsPerChunk)));
    });

    int64_t mine[2] = {fresh.load(), expanded};
    std::vector<int64_t> all(2 * static_cast<size_t>(ranks));
    // Each rank gives a pair, so rank 3's new positions arrive at index 6 and its expanded ones at
    // index 7.
    MPI_Allgather(mine, 2, MPI_INT64_T, all.data(), 2, MPI_INT64_T, comm_);
    // Summed over the ranks, so that every rank returns the same figures apart from its own
    // Seconds.
    MPI_Allreduce(MPI_IN_PLACE, sent, 2, MPI_INT64_T, MPI_SUM, comm_);
    for (int32_t r = 0; r < ranks; ++r) {
        figures.RankCounts.push_back(all[2 * r]);
        figures.RankExpanded.push_back(all[2 * r + 1]);
        figures.Count += all[2 * r];
    }
    figures.RequestsSent = sent[0];
    figures.BytesExchanged = sent[1];
    figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return figures;
}

}  // namespace staircase
