/*
 * Formats figures and error lines for people to read.
 */
#include "mpi/cluster_messages.h"

#include <cstdio>
#include <iostream>

#include "mpi/build_options.h"

namespace staircase {

std::string Grouped(int64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at index 1 (6 left) and at index 4 (3 left).
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
        grouped += digits[k];
    }
    return grouped;
}

std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

void SayError(int rank, const std::string& message) {
    std::cerr << ClusterProgram << ": " << (rank > 0 ? "rank " + std::to_string(rank) + ": " : "") << message << std::endl;
}

}  // namespace staircase
