// A round's requests for one rank, sorted, sent as the differences between
// neighbours in LEB128 bytes (seven bits to a byte, the top bit saying that
// more follow): requests a few dozen offsets apart, as most of a round's
// are, take a byte or two instead of eight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace staircase {

// The bytes PackRequests writes for `count` sorted values.
size_t PackedSize(const uint64_t* sorted, size_t count);
// Writes the packed form of `count` sorted values at `out`; returns its end.
uint8_t* PackRequests(const uint64_t* sorted, size_t count, uint8_t* out);
// Appends the values of `size` packed bytes to `values`. A form cut short
// in the middle of a value ends it there.
void UnpackRequests(const uint8_t* bytes, size_t size, std::vector<uint64_t>& values);

}  // namespace staircase
