// The two in-memory forms of the distance table: TBuf, one byte per position
// index (used by the build), and THuf, five bits per index (used by analysis).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/position_index.h"

namespace staircase {

// Marks a position without a distance during the build.
inline constexpr uint8_t NotReached = 99;
// The greatest distance a THuf slot can hold.
inline constexpr int32_t MaxStoredDistance = 31;
inline constexpr int64_t HufGroupCount = PositionCount / 8;    // 31,773,357
inline constexpr int64_t HufByteCount = HufGroupCount * 5;     // 158,866,785

// The storage of both arrays: one zero-filled mapping of its own, asked to be
// backed by huge pages where the system offers them, which makes first
// touching hundreds of megabytes many times faster. The system hands it out
// zeroed, so it costs nothing until a page is first written, and each page is
// then filled by the thread that writes it. Throws std::bad_alloc.
struct ReleaseLargeArray {
    size_t Size = 0;  // the bytes mapped
    void operator()(uint8_t* bytes) const;
};
using LargeArray = std::unique_ptr<uint8_t[], ReleaseLargeArray>;
LargeArray AllocateLargeArray(int64_t size);

// One unsigned byte per position index, all zero when created.
class TBuf {
public:
    TBuf();
    uint8_t& operator[](int32_t index) { return bytes_[index]; }
    uint8_t operator[](int32_t index) const { return bytes_[index]; }
    uint8_t* Data() { return bytes_.get(); }
    const uint8_t* Data() const { return bytes_.get(); }

private:
    LargeArray bytes_;
};

// Five bits per position index, eight indices to a group of five bytes, the
// first byte most significant. All zero when created.
class THuf {
public:
    THuf();
    int32_t GetDistance(int32_t index) const;
    // Asks for the group of `index` to be brought into the cache, so that
    // many look-ups can be under way at once.
    void Prefetch(int32_t index) const { __builtin_prefetch(bytes_.get() + 5 * (static_cast<uint32_t>(index) / 8)); }
    void SetDistance(int32_t index, int32_t value);  // value in 0..31
    // Stores the eight values of one whole group, from index 8 * group on:
    // the same as eight SetDistance calls, but assembled in a register and
    // written as five bytes, which makes a complete load several times faster.
    void SetGroupDistances(int64_t group, const uint8_t* values);
    // Stores `groups` whole groups from group `first` on, 8 * groups values
    // (each at most 31): the same as SetGroupDistances for each, by the
    // load's vector kernels (block_kernels.h). Threads may store groups that
    // do not overlap at once.
    void SetGroupsDistances(int64_t first, int64_t groups, const uint8_t* values);
    const uint8_t* Data() const { return bytes_.get(); }
    // Sets every distance to 0, as in a new store.
    void Clear();

private:
    // Where slot k of a group lies: the five bits are read from the 16-bit
    // big-endian window that starts at byte FirstByte of the group, shifted
    // right by Shift. A shift below 8 means the slot runs into the next byte;
    // otherwise it lies inside FirstByte alone (the next byte, one past the
    // groups for the last group, is still read: the array has a byte more).
    struct SlotPlace {
        uint8_t FirstByte;
        uint8_t Shift;
    };
    // Slot k begins 5k bits below the top of the group.
    static constexpr std::array<SlotPlace, 8> SlotPlaces = [] {
        std::array<SlotPlace, 8> places{};
        for (int k = 0; k < 8; ++k)
            places[k] = {static_cast<uint8_t>(5 * k / 8), static_cast<uint8_t>(11 - 5 * k % 8)};
        return places;
    }();

    LargeArray bytes_;
};

// Both operations are defined here so that the load loop, which calls
// SetDistance once per position, compiles to a few shifts and masks per byte.
inline int32_t THuf::GetDistance(int32_t index) const {
    const uint32_t position = static_cast<uint32_t>(index);
    const SlotPlace place = SlotPlaces[position % 8];
    const uint8_t* bytes = bytes_.get() + 5 * static_cast<int64_t>(position / 8) + place.FirstByte;
    // Both bytes are read whatever the slot, without a jump the processor
    // would have to guess.
    const uint32_t window = static_cast<uint32_t>(bytes[0]) << 8 | bytes[1];
    return static_cast<int32_t>((window >> place.Shift) & 31u);
}

inline void THuf::SetDistance(int32_t index, int32_t value) {
    const uint32_t position = static_cast<uint32_t>(index);
    const SlotPlace place = SlotPlaces[position % 8];
    uint8_t* bytes = bytes_.get() + 5 * static_cast<int64_t>(position / 8) + place.FirstByte;
    // Clear the slot's bits in each byte it touches, then put the value's
    // bits in; the value's high bits go to the earlier byte.
    const uint32_t field = 31u << place.Shift;
    const uint32_t bits = (static_cast<uint32_t>(value) & 31u) << place.Shift;
    bytes[0] = static_cast<uint8_t>((bytes[0] & ~(field >> 8)) | (bits >> 8));
    if (place.Shift < 8) bytes[1] = static_cast<uint8_t>((bytes[1] & ~field) | bits);
}

inline void THuf::SetGroupDistances(int64_t group, const uint8_t* values) {
    uint64_t packed = 0;
    for (int32_t slot = 0; slot < 8; ++slot) packed = packed << 5 | (values[slot] & 31u);
    uint8_t* bytes = bytes_.get() + 5 * group;
    for (int32_t k = 0; k < 5; ++k) bytes[k] = static_cast<uint8_t>(packed >> (32 - 8 * k));
}

}  // namespace staircase
