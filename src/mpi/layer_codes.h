// The state of a rank's positions during a cluster build, two bits each
// (thirty-two to a word): enough to tell the positions not reached yet, those
// reached in the running pass, those of the layer it expands, and the older
// ones. The distances themselves go to the rank's part file (rank_part_file.h)
// once a pass is over, so memory holds a quarter byte per position.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>

namespace staircase {

enum class LayerCode : uint64_t { Unreached = 0, New = 1, Frontier = 2, Done = 3 };

class LayerCodes {
public:
    static constexpr int32_t PerWord = 32;
    // The low bit of every pair.
    static constexpr uint64_t LowBits = 0x5555'5555'5555'5555;

    // `count` positions, all unreached.
    explicit LayerCodes(int64_t count);

    int64_t Count() const { return count_; }
    int64_t WordCount() const { return (count_ + PerWord - 1) / PerWord; }

    LayerCode Get(int64_t local) const {
        const uint64_t word = std::atomic_ref<uint64_t>(words_[local / PerWord]).load(std::memory_order_relaxed);
        return static_cast<LayerCode>(word >> (2 * (local % PerWord)) & 3);
    }
    // Only while no other thread touches the codes (set-up and resume).
    void Set(int64_t local, LayerCode code) {
        uint64_t& word = words_[local / PerWord];
        const int32_t shift = 2 * static_cast<int32_t>(local % PerWord);
        word = (word & ~(uint64_t{3} << shift)) | (static_cast<uint64_t>(code) << shift);
    }

    // Unreached becomes New; true when this call made it so. Threads may mark
    // at once. The plain read first spares the locked operation for the many
    // positions that are reached already.
    bool MarkNew(int64_t local) {
        std::atomic_ref<uint64_t> word(words_[local / PerWord]);
        const int32_t shift = 2 * static_cast<int32_t>(local % PerWord);
        uint64_t seen = word.load(std::memory_order_relaxed);
        while (!(seen >> shift & 3)) {
            if (word.compare_exchange_weak(seen, seen | uint64_t{1} << shift, std::memory_order_relaxed)) return true;
        }
        return false;
    }

    // The positions of word `w` in the layer being expanded: bit 2k for the
    // k-th position of the word.
    uint64_t FrontierOf(int64_t w) const {
        const uint64_t word = std::atomic_ref<uint64_t>(words_[w]).load(std::memory_order_relaxed);
        return word >> 1 & ~word & LowBits;
    }
    // The positions of word `w` reached in the running pass, likewise.
    uint64_t NewOf(int64_t w) const {
        const uint64_t word = words_[w];
        return word & ~(word >> 1) & LowBits;
    }

    // After a pass, for words first..end-1: the new positions become the
    // layer to expand next and that layer's positions become old. Returns how
    // many positions were new.
    int64_t Advance(int64_t first, int64_t end);

private:
    int64_t count_;
    std::unique_ptr<uint64_t[]> words_;
};

}  // namespace staircase
