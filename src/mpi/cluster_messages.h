// How staircase-mpi-build writes its figures and its errors.
#pragma once

#include <cstdint>
#include <string>

namespace staircase {

// 254186856 as "254,186,856".
std::string Grouped(int64_t value);
// Bytes as "12.3 MB".
std::string Megabytes(double bytes);
// "staircase-mpi-build: MESSAGE" on standard error, "rank R: " before the
// message for ranks other than 0.
void SayError(int rank, const std::string& message);

}  // namespace staircase
