// The moves of a variant's placement, on 64-bit masks: a step to an adjacent
// empty square, or any square a chain of jumps reaches (each jump over an
// adjacent piece onto the empty square beyond). A successor is listed once
// however many chains reach it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/variant.h"

namespace staircase {

// The squares around each square of a variant's board.
struct VariantGeometry {
    explicit VariantGeometry(const TVariant& variant);

    int32_t Squares = 0;
    // By square and direction: the adjacent square and the square beyond it,
    // -1 off the board.
    std::array<std::array<int8_t, 8>, 64> Neighbour{};
    std::array<std::array<int8_t, 8>, 64> Beyond{};
    std::array<TMask, 64> Adjacent{};  // the adjacent squares as a mask
};

// Every square a piece on `from` reaches by one or more jumps over the pieces
// of `others` (which does not hold `from`); `from` itself is not among them.
TMask ChainEnds(const VariantGeometry& geometry, TMask others, int32_t from);

// The squares of a shortest chain from `from` to `to` (one of ChainEnds),
// both included.
std::vector<int32_t> ShortestChain(const VariantGeometry& geometry, TMask others, int32_t from, int32_t to);

// Calls visit(piece, target, successor) for each successor of `mask`, piece
// by piece in ascending squares and each piece's targets ascending, until
// visit returns true; returns whether it did.
template <typename Visit>
bool VisitVariantSuccessorsUntil(const VariantGeometry& geometry, TMask mask, Visit&& visit) {
    for (TMask pieces = mask; pieces; pieces &= pieces - 1) {
        const int32_t from = __builtin_ctzll(pieces);
        const TMask others = mask & ~(TMask{1} << from);
        TMask targets = (geometry.Adjacent[static_cast<size_t>(from)] & ~mask) | ChainEnds(geometry, others, from);
        for (; targets; targets &= targets - 1) {
            const int32_t to = __builtin_ctzll(targets);
            if (visit(from, to, others | (TMask{1} << to))) return true;
        }
    }
    return false;
}

}  // namespace staircase
