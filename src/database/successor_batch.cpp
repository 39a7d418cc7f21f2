// The portable successor finders (the rules and the ranking formula are in
// successor_index.h, beside them) and the choice between them and the
// AVX-512 ones. Both sets must give the distinct successors of the reference
// move generator, and the same list as each other, entry for entry.
#include "database/successor_batch.h"

#include "database/successor_index.h"

namespace staircase {

#if defined(STAIRCASE_VECTOR_SUCCESSORS)
void FindSuccessorsAvx512(Board board, int32_t index, SuccessorBatch& batch);
Board FindSuccessorInAvx512(Board board, int32_t index, const uint64_t* bits);
#endif

namespace {

void FindSuccessorsPortable(Board board, int32_t index, SuccessorBatch& batch) {
    int32_t count = 0;
    VisitSuccessorIndicesUntil(board, index, [&](int32_t successor, int32_t from, int32_t to) {
        batch.Indices[count] = successor;
        batch.From[count] = static_cast<uint8_t>(from);
        batch.To[count] = static_cast<uint8_t>(to);
        ++count;
        return false;
    });
    batch.Count = count;
}

Board FindSuccessorInPortable(Board board, int32_t index, const uint64_t* bits) {
    Board found = 0;
    VisitSuccessorIndicesUntil(board, index, [&](int32_t successor, int32_t from, int32_t to) {
        if (!(bits[successor >> 6] >> (successor & 63) & 1)) return false;
        found = board ^ SquareBit(from) ^ SquareBit(to);
        return true;
    });
    return found;
}

}  // namespace

SuccessorFinders PortableSuccessorFinders() { return {&FindSuccessorsPortable, &FindSuccessorInPortable}; }

SuccessorFinders VectorSuccessorFinders() {
#if defined(STAIRCASE_VECTOR_SUCCESSORS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq") &&
        __builtin_cpu_supports("bmi2"))
        return {&FindSuccessorsAvx512, &FindSuccessorInAvx512};
#endif
    return {};
}

SuccessorFinders BestSuccessorFinders() {
    static const SuccessorFinders best = [] {
        const SuccessorFinders vector = VectorSuccessorFinders();
        return vector.All ? vector : PortableSuccessorFinders();
    }();
    return best;
}

}  // namespace staircase
