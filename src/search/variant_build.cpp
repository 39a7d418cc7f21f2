/*
 * Builds the table of distances to the goal for a board variant by a breadth-first search that
 * starts at the goal and keeps two bits of state per placement. Each layer takes two passes over
 * the state words: Expand marks the unseen placements next to the frontier, and Advance promotes
 * them and appends their indices to one work file per worker. After the last layer, Fill merges
 * those lists back into table bytes, chunk by chunk, while the table is saved. The distances come
 * out right only because moves can be taken back: the successors of a placement are also its
 * predecessors.
 */
#include "search/variant_build.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "moves/variant_moves.h"
#include "parallel/worker_team.h"
#include "table/data_file.h"

namespace staircase {

namespace {

// Two bits per placement, 32 placements to a word.
constexpr uint64_t HighBits = 0xAAAA'AAAA'AAAA'AAAAull;
// The values are chosen for bit arithmetic: OR with Reached turns Unseen into Reached, but would
// turn Frontier into Done. So Reached may be set only on an unseen placement.
constexpr uint64_t Unseen = 0, Reached = 1, Frontier = 2, Done = 3;
// One chunk is 1024 words, or 32768 placements.
constexpr int64_t WordsPerChunk = 1024;
constexpr size_t WorkBufferBytes = 1 << 20;
constexpr size_t ReadBufferBytes = 1 << 16;

// Takes the cause from errno, so it has to be called before anything else can change errno.
// Callers set errno themselves where the system call reported no error.
[[noreturn]] void FailWork(const std::string& what, const std::filesystem::path& folder) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot " + what + " the build's work file in '" + folder.string() + "'");
}

// One worker's layer lists: per layer, its indices ascending as LEB128
// differences, in a file that has no name, so that it goes away with the
// process whatever ends it.
class WorkFile {
public:
    // A byte range of one worker's file, holding that worker's share of one layer. Bytes is 0 when
    // the worker found nothing.
    struct Segment {
        int64_t Offset = 0;
        int64_t Bytes = 0;
    };

    explicit WorkFile(const std::filesystem::path& folder) : folder_(folder) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            // A file system without unnamed files: a named one, unlinked at once.
            std::string name = (folder / "staircase-work-XXXXXX").string();
            // mkostemp replaces the X's inside `name` itself, so the unlink below gets the real
            // name.
            fd_ = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd_ < 0) FailWork("create", folder);
            ::unlink(name.c_str());
        }
        buffer_.reserve(WorkBufferBytes);
    }
    // A copy would close the same descriptor a second time.
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile() { ::close(fd_); }

    // The descriptor is lent, not handed over: this object must outlive the readers that use it.
    int Descriptor() const { return fd_; }

    // Starting again from -1 makes each segment decodable on its own; LayerReader resets its own
    // previous index in the same way.
    void BeginSegment() {
        start_ = written_ + static_cast<int64_t>(buffer_.size());
        previous_ = -1;
    }
    // Indices must rise strictly within a segment, since the stored gap is the count of indices
    // skipped. Indices 5, 6, 300 give gaps 5, 0, 293; the last takes two bytes, 0xA5 (the low
    // seven bits, 37, plus the continuation bit) and 0x02.
    void Append(int64_t index) {
        uint64_t gap = static_cast<uint64_t>(index - previous_ - 1);
        previous_ = index;
        while (gap >= 0x80) {
            buffer_.push_back(static_cast<uint8_t>(gap | 0x80));
            gap >>= 7;
        }
        buffer_.push_back(static_cast<uint8_t>(gap));
        // A 64-bit gap takes at most ten bytes, so flushing here keeps the buffer within its
        // reserved size.
        if (buffer_.size() + 10 > WorkBufferBytes) Flush();
    }
    // The flush comes first, so that written_ is the segment's end and a reader finds all of its
    // bytes in the file.
    Segment EndSegment() {
        Flush();
        return {start_, written_ - start_};
    }

private:
    // Writes at an explicit offset and advances it by what was really written, so a short write
    // continues where it stopped.
    void Flush() {
        size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t result = ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done, written_);
            if (result < 0 && errno == EINTR) continue;
            if (result <= 0) {
                // A write of nothing leaves errno unset; it is reported as a full disk instead of
                // looping for ever.
                if (result == 0) errno = ENOSPC;
                FailWork("write", folder_);
            }
            done += static_cast<size_t>(result);
            written_ += result;
        }
        buffer_.clear();
    }

    std::filesystem::path folder_;
    int fd_ = -1;
    std::vector<uint8_t> buffer_;
    int64_t written_ = 0;
    int64_t start_ = 0;
    int64_t previous_ = -1;
};

// A layer's indices read back in ascending order over its workers' segments.
class LayerReader {
public:
    // The parts must be given in ascending order of their index ranges, because they are read one
    // after the other and never merged.
    struct Part {
        int Fd;
        WorkFile::Segment Segment;
    };

    // Decodes the first index at once, so HasNext and Next are valid from the start.
    LayerReader(std::vector<Part> parts, const std::filesystem::path& folder)
        : parts_(std::move(parts)), folder_(folder), buffer_(ReadBufferBytes) {
        Advance();
    }

    bool HasNext() const { return hasNext_; }
    int64_t Next() const { return next_; }

    // Decodes one gap, the inverse of WorkFile::Append, and moves on to the next part when the
    // current one is used up. The loop also steps over empty parts. Next keeps its old value at
    // the end, so HasNext must be asked first.
    void Advance() {
        while (part_ < parts_.size()) {
            const Part& part = parts_[part_];
            if (consumed_ < part.Segment.Bytes) {
                uint64_t gap = 0;
                for (int shift = 0;; shift += 7) {
                    const uint8_t byte = ReadByte(part);
                    gap |= static_cast<uint64_t>(byte & 0x7f) << shift;
                    if (!(byte & 0x80)) break;
                }
                next_ = previous_ + 1 + static_cast<int64_t>(gap);
                previous_ = next_;
                hasNext_ = true;
                return;
            }
            ++part_;
            consumed_ = 0;
            previous_ = -1;
            bufferAt_ = bufferEnd_ = 0;
        }
        hasNext_ = false;
    }

private:
    // Refills with pread, which leaves the file position alone, so the readers of many layers can
    // share one descriptor.
    uint8_t ReadByte(const Part& part) {
        if (bufferAt_ == bufferEnd_) {
            // Never asks for bytes past the segment: what follows in the file belongs to another
            // layer.
            const int64_t left = part.Segment.Bytes - consumed_;
            const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer_.size())));
            ssize_t got;
            do got = ::pread(part.Fd, buffer_.data(), want, part.Segment.Offset + consumed_);
            while (got < 0 && errno == EINTR);
            if (got <= 0) {
                // The segment still has bytes due, so an end of file here is an error and not a
                // normal stop.
                if (got == 0) errno = EIO;
                FailWork("read", folder_);
            }
            bufferAt_ = 0;
            bufferEnd_ = static_cast<size_t>(got);
        }
        ++consumed_;
        return buffer_[bufferAt_++];
    }

    std::vector<Part> parts_;
    std::filesystem::path folder_;
    std::vector<uint8_t> buffer_;
    size_t part_ = 0;
    int64_t consumed_ = 0;
    size_t bufferAt_ = 0, bufferEnd_ = 0;
    int64_t previous_ = -1;
    int64_t next_ = 0;
    bool hasNext_ = false;
};

// Owns the states, the workers and their files. Search must have returned true before Fill is
// called. `options` is held by reference and must outlive the object. The member order matters,
// since words_ is worked out from placements_ and states_ is sized by words_.
class VariantSearch {
public:
    VariantSearch(const TVariant& variant, const std::filesystem::path& folder, const VariantBuildOptions& options)
        : variant_(variant), geometry_(variant), folder_(folder), options_(options), team_(options.Threads),
          placements_(variant.PlacementCount()), words_((placements_ + 31) / 32),
          states_(new std::atomic<uint64_t>[static_cast<size_t>(words_)]()) {
        // The places past the last placement count as done.
        if (const int64_t used = placements_ % 32)
            states_[static_cast<size_t>(words_ - 1)].store(~uint64_t{0} << (2 * used), std::memory_order_relaxed);
        // One file per worker, so that Advance can append without locks.
        for (int32_t t = 0; t < team_.Size(); ++t) files_.push_back(std::make_unique<WorkFile>(folder));
    }

    // Runs the layers; false when stopped.
    bool Search(VariantBuildResult& result) {
        goal_ = variant_.IndexOfMask(variant_.GoalMask());
        Set(goal_, Frontier);
        result.LayerCounts = {1};
        int64_t frontier = 1;
        int64_t unseen = placements_ - 1;
        while (frontier > 0 && unseen > 0) {
            // Looking back stops at the first frontier neighbour, which pays once few placements
            // are unseen. With a frontier of 300, 1000 unseen placements are searched bottom-up
            // (1000 < 1200); with a frontier of 200 they are not (1000 >= 800).
            const bool bottomUp = unseen < 4 * frontier;
            Expand(bottomUp);
            if (Stopped()) return false;
            frontier = Advance();
            if (Stopped()) return false;
            if (frontier == 0) break;
            unseen -= frontier;
            result.LayerCounts.push_back(frontier);
            if (options_.Layer)
                options_.Layer({static_cast<int32_t>(result.LayerCounts.size() - 1), frontier, bottomUp});
        }
        // Whatever is still unseen when a layer comes out empty has no path to the goal.
        result.Unreachable = unseen;
        return true;
    }

    // The table's bytes from `offset` on, from the layers' files.
    void Fill(int64_t offset, uint8_t* bytes, size_t count) {
        // The readers only go forward, so calls must cover the table in ascending order without
        // gaps; an index left behind would land before the start of `bytes`.
        if (readers_.empty()) OpenReaders();
        std::memset(bytes, UnreachableDistance, count);
        const int64_t end = offset + static_cast<int64_t>(count);
        if (goal_ >= offset && goal_ < end) bytes[goal_ - offset] = 0;
        for (size_t layer = 0; layer < readers_.size(); ++layer) {
            LayerReader& reader = *readers_[layer];
            // The first stored layer is distance 1, hence layer + 1. Each reader stops at its
            // first index past this chunk and keeps it for the next call.
            for (; reader.HasNext() && reader.Next() < end; reader.Advance())
                bytes[reader.Next() - offset] = static_cast<uint8_t>(layer + 1);
        }
        if (options_.Writing) options_.Writing(end, placements_);
    }

private:
    bool Stopped() const { return options_.Stop && options_.Stop->load(std::memory_order_relaxed); }

    // Index 70 is place 6 of word 2, so its state is bits 12 and 13.
    uint64_t State(int64_t index) const {
        return states_[static_cast<size_t>(index >> 5)].load(std::memory_order_relaxed) >> (2 * (index & 31)) & 3;
    }
    void Set(int64_t index, uint64_t state) {
        states_[static_cast<size_t>(index >> 5)].fetch_or(state << (2 * (index & 31)), std::memory_order_relaxed);
    }

    // Marks what the frontier reaches (top-down) or finds the unseen
    // placements next to it (bottom-up), chunk by chunk on every worker.
    void Expand(bool bottomUp) {
        std::atomic<int64_t> nextChunk{0};
        team_.Run([&](int32_t) {
            for (;;) {
                if (team_.Failing() || Stopped()) return;
                // Workers may push the counter past words_; the test below ends them.
                const int64_t first = nextChunk.fetch_add(WordsPerChunk);
                if (first >= words_) return;
                const int64_t last = std::min(words_, first + WordsPerChunk);
                for (int64_t w = first; w < last; ++w) bottomUp ? LookBack(w) : Spread(w);
            }
        });
    }

    void Spread(int64_t w) {
        const uint64_t word = states_[static_cast<size_t>(w)].load(std::memory_order_relaxed);
        // Shifting left puts each low bit under its high bit, so this keeps places with high set
        // and low clear. A frontier place 3 shows as bit 7, and 7 / 2 gives back 3.
        for (uint64_t frontier = word & ~(word << 1) & HighBits; frontier; frontier &= frontier - 1) {
            const int64_t index = 32 * w + __builtin_ctzll(frontier) / 2;
            VisitVariantSuccessorsUntil(geometry_, variant_.MaskOfIndex(index), [&](int32_t, int32_t, TMask successor) {
                const int64_t next = variant_.IndexOfMask(successor);
                // The test keeps Reached off frontier and done placements. Two workers may both
                // see Unseen, but they then set the same bit, so the race does no harm.
                if (State(next) == Unseen) Set(next, Reached);
                return false;
            });
        }
    }

    // Accepts only Frontier neighbours: one marked Reached in this same pass belongs to the next
    // layer, and counting it would give distances one too small.
    void LookBack(int64_t w) {
        const uint64_t word = states_[static_cast<size_t>(w)].load(std::memory_order_relaxed);
        uint64_t found = 0;
        for (uint64_t unseen = ~word & ~(word << 1) & HighBits; unseen; unseen &= unseen - 1) {
            const int bit = __builtin_ctzll(unseen);
            const int64_t index = 32 * w + bit / 2;
            if (VisitVariantSuccessorsUntil(geometry_, variant_.MaskOfIndex(index), [&](int32_t, int32_t, TMask successor) {
                    return State(variant_.IndexOfMask(successor)) == Frontier;
                }))
                found |= Reached << (bit - 1);
        }
        if (found) states_[static_cast<size_t>(w)].fetch_or(found, std::memory_order_relaxed);
    }

    // The frontier becomes done and what it reached the next frontier, whose
    // indices each worker writes for its own range of words. Returns the new
    // frontier's size.
    int64_t Advance() {
        const int32_t workers = team_.Size();
        std::vector<int64_t> counts(static_cast<size_t>(workers), 0);
        std::vector<WorkFile::Segment> segments(static_cast<size_t>(workers));
        team_.Run([&](int32_t t) {
            // The ranges ascend with t and do not overlap, so the segments in worker order list
            // the layer in ascending order, and a plain store to a word is enough.
            const int64_t first = words_ * t / workers;
            const int64_t last = words_ * (t + 1) / workers;
            WorkFile& file = *files_[static_cast<size_t>(t)];
            file.BeginSegment();
            int64_t count = 0;
            for (int64_t w = first; w < last; ++w) {
                // Leaves the segment unfinished; after a stop Search returns false and the layers
                // are not read.
                if ((w & 4095) == 0 && (team_.Failing() || Stopped())) return;
                std::atomic<uint64_t>& slot = states_[static_cast<size_t>(w)];
                const uint64_t word = slot.load(std::memory_order_relaxed);
                const uint64_t high = word & HighBits;
                const uint64_t low = word & ~HighBits;
                for (uint64_t reached = low & ~(high >> 1); reached; reached &= reached - 1) {
                    file.Append(32 * w + __builtin_ctzll(reached) / 2);
                    ++count;
                }
                // All 32 places change at once: 01 becomes 10, 10 becomes 11, while 00 and 11 stay
                // as they are.
                slot.store(high | (low << 1) | (high >> 1), std::memory_order_relaxed);
            }
            segments[static_cast<size_t>(t)] = file.EndSegment();
            counts[static_cast<size_t>(t)] = count;
        });
        int64_t total = 0;
        for (int64_t count : counts) total += count;
        // An empty layer is not kept, so position i in layers_ stays distance i + 1.
        if (total > 0) layers_.push_back(std::move(segments));
        return total;
    }

    void OpenReaders() {
        for (const auto& segments : layers_) {
            std::vector<LayerReader::Part> parts;
            for (size_t t = 0; t < segments.size(); ++t) parts.push_back({files_[t]->Descriptor(), segments[t]});
            readers_.push_back(std::make_unique<LayerReader>(std::move(parts), folder_));
        }
    }

    TVariant variant_;
    VariantGeometry geometry_;
    std::filesystem::path folder_;
    const VariantBuildOptions& options_;
    WorkerTeam team_;
    int64_t placements_;
    int64_t words_;
    std::unique_ptr<std::atomic<uint64_t>[]> states_;
    std::vector<std::unique_ptr<WorkFile>> files_;
    std::vector<std::vector<WorkFile::Segment>> layers_;  // from distance 1 on
    std::vector<std::unique_ptr<LayerReader>> readers_;
    int64_t goal_ = 0;
};

}  // namespace

// For 1,000,000 placements and 4 workers: 1,000,000 table bytes, 1,250,000 work bytes and 250,000
// + 4,194,304 + 12,582,912 = 17,027,216 bytes of memory.
VariantBuildCost EstimateVariantBuild(const TVariant& variant, int32_t threads) {
    const int64_t placements = variant.PlacementCount();
    const int64_t workers = WorkerCount(threads);
    VariantBuildCost cost;
    cost.TableBytes = placements;
    // One byte per placement at most for dense layers; sparse ones take more
    // per index but hold few.
    cost.WorkBytes = placements + placements / 4;
    // The states, each worker's buffer, and the readers and chunk of the write.
    cost.MemoryBytes = (placements + 3) / 4 + workers * static_cast<int64_t>(WorkBufferBytes) + (12 << 20);
    return cost;
}

// Times the moves of up to 4096 evenly spaced placements on the calling thread and scales up,
// assuming that the work divides evenly among the workers. With 1,000,000 placements the step is
// 244; below 4096 every placement is sampled.
double EstimateVariantBuildSeconds(const TVariant& variant, int32_t threads) {
    const VariantGeometry geometry(variant);
    constexpr int64_t Sample = 4096;
    const int64_t step = std::max<int64_t>(1, variant.PlacementCount() / Sample);
    int64_t checksum = 0;
    const auto started = std::chrono::steady_clock::now();
    int64_t sampled = 0;
    for (int64_t index = 0; index < variant.PlacementCount() && sampled < Sample; index += step, ++sampled)
        VisitVariantSuccessorsUntil(geometry, variant.MaskOfIndex(index), [&](int32_t, int32_t, TMask successor) {
            checksum += variant.IndexOfMask(successor);
            return false;
        });
    const double perPlacement =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / std::max<int64_t>(1, sampled);
    // The table's look-ups miss the caches of a big table: about twice the
    // time of the moves alone, as measured on 6x6-9 and 7x7-6.
    constexpr double LookUps = 2.0;
    // The sum takes part, so that the timed work is not optimised away.
    return perPlacement * LookUps * static_cast<double>(variant.PlacementCount()) / WorkerCount(threads) +
           (checksum == -1 ? 1e-9 : 0.0);
}

VariantBuildResult BuildVariantTable(const TVariant& variant, const std::filesystem::path& path,
                                     const VariantBuildOptions& options) {
    // The work files go into the table's own folder, so that folder needs room for both.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    VariantBuildResult result;
    VariantSearch search(variant, folder, options);
    if (!search.Search(result)) {
        result.Stopped = true;
        return result;
    }
    // `search` has to live until the save ends, because Fill reads from its work files.
    const bool saved = SaveTableStream(
        variant.PlacementCount(), path,
        [&](int64_t offset, uint8_t* bytes, size_t count) { search.Fill(offset, bytes, count); },
        {.Stop = options.Stop});
    result.Stopped = !saved;
    return result;
}

}  // namespace staircase
