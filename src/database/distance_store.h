// The two in-memory forms of the distance table: TBuf, one byte per position
// index (used by the build), and THuf, five bits per index (used by analysis).
#pragma once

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

// One unsigned byte per position index, all zero when created.
class TBuf {
public:
    TBuf();
    uint8_t& operator[](int32_t index) { return bytes_[index]; }
    uint8_t operator[](int32_t index) const { return bytes_[index]; }
    uint8_t* Data() { return bytes_.get(); }
    const uint8_t* Data() const { return bytes_.get(); }

private:
    std::unique_ptr<uint8_t[]> bytes_;
};

// Five bits per position index, eight indices to a group of five bytes, the
// first byte most significant. All zero when created.
class THuf {
public:
    THuf();
    int32_t GetDistance(int32_t index) const;
    void SetDistance(int32_t index, int32_t value);  // value in 0..31
    const uint8_t* Data() const { return bytes_.get(); }

private:
    std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace staircase
