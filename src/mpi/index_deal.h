// How a cluster build deals the index range to its ranks: in blocks of
// 2^BlockBits indices, block b to rank b mod Ranks. Positions of one layer
// cluster by index (they share their lower pieces), so dealing small blocks
// in turn gives every rank about the same share of every layer. A rank keeps
// its blocks one after another; a position's place there is its local offset.
#pragma once

#include <cstdint>

namespace staircase {

struct IndexDeal {
    static constexpr int32_t BlockBits = 16;
    static constexpr int64_t Block = int64_t{1} << BlockBits;

    int64_t Count = 0;   // indices 0..Count-1
    int32_t Ranks = 1;

    int64_t BlockCount() const { return (Count + Block - 1) / Block; }
    int32_t OwnerOf(int64_t index) const { return static_cast<int32_t>((index >> BlockBits) % Ranks); }
    int64_t LocalOf(int64_t index) const {
        return ((index >> BlockBits) / Ranks << BlockBits) | (index & (Block - 1));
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
};

}  // namespace staircase
