// How a cluster build deals the index range to its ranks: in blocks of
// 2^BlockBits indices, block b to rank b mod Ranks. Positions of one layer
// cluster by index (they share their lower pieces), so dealing small blocks
// in turn gives every rank about the same share of every layer. A rank keeps
// its blocks one after another; a position's place there is its local offset.
#pragma once

#include <cstdint>

namespace staircase {

class IndexDeal {
public:
    static constexpr int32_t BlockBits = 16;
    static constexpr int64_t Block = int64_t{1} << BlockBits;

    int64_t Count = 0;   // indices 0..Count-1, fewer than 2^48
    int32_t Ranks = 1;

    IndexDeal(int64_t count, int32_t ranks)
        : Count(count), Ranks(ranks), inverse_(~uint64_t{0} / static_cast<uint64_t>(ranks) + 1) {}

    int64_t BlockCount() const { return (Count + Block - 1) / Block; }
    int32_t OwnerOf(int64_t index) const {
        // The block number mod Ranks by a multiplication (Lemire's fastmod,
        // exact for 32-bit block numbers): this runs for every successor.
        const uint64_t fraction = inverse_ * BlockOf(index);
        return static_cast<int32_t>((static_cast<unsigned __int128>(fraction) * static_cast<uint64_t>(Ranks)) >> 64);
    }
    int64_t LocalOf(int64_t index) const {
        const uint64_t block = BlockOf(index);
        // One rank: the inverse 2^64 does not fit and wraps to 0.
        const auto round = Ranks == 1 ? static_cast<int64_t>(block)
                                      : static_cast<int64_t>((static_cast<unsigned __int128>(inverse_) * block) >> 64);
        return (round << BlockBits) | (index & (Block - 1));
    }
    int64_t IndexOf(int32_t rank, int64_t local) const {
        return (((local >> BlockBits) * Ranks + rank) << BlockBits) | (local & (Block - 1));
    }
    // The number of indices `rank` holds: its whole blocks, and the part of
    // the last block that lies below Count when that block is its own.
    int64_t LocalCount(int32_t rank) const {
        const int64_t blocks = BlockCount();
        if (rank >= blocks) return 0;
        const int64_t owned = (blocks - 1 - rank) / Ranks + 1;
        const int64_t last = (blocks - 1) % Ranks == rank ? Count - (blocks - 1) * Block : Block;
        return (owned - 1) * Block + last;
    }

private:
    static uint64_t BlockOf(int64_t index) { return static_cast<uint32_t>(index >> BlockBits); }

    uint64_t inverse_;  // 2^64 / Ranks, rounded up
};

}  // namespace staircase
