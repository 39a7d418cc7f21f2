// A round's requests for one rank, sorted, sent as the differences between
// neighbours in LEB128 bytes (seven bits to a byte, the top bit saying that
// more follow): requests a few dozen offsets apart, as most of a round's
// are, take a byte or two instead of eight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace staircase {

// Sorts `count` values with `scratch` (room for as many) by their bits, 11
// at a time from the lowest, as many rounds as the greatest value needs:
// several times faster than comparison sorting for the hundreds of thousands
// of requests of a round. The result is in `values`.
void SortRequests(uint64_t* values, size_t count, uint64_t* scratch);

// The bytes PackRequests writes for `count` sorted values.
size_t PackedSize(const uint64_t* sorted, size_t count);
// Writes the packed form of `count` sorted values at `out`; returns its end.
uint8_t* PackRequests(const uint64_t* sorted, size_t count, uint8_t* out);
// Appends the values of `size` packed bytes to `values`. A form cut short
// in the middle of a value ends it there.
void UnpackRequests(const uint8_t* bytes, size_t size, std::vector<uint64_t>& values);

}  // namespace staircase
