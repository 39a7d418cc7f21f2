#include "model/position_index.h"

namespace staircase {

int32_t PositionToIndex(const TPosition& position) {
    // gaps[k] is the number of squares between piece k-1 and piece k; walking
    // playable cells only keeps every t within 0..35 whatever the cells hold.
    int32_t gaps[PieceCount];
    int32_t found = 0;
    int32_t counter = 0;
    int32_t lastPieceCell = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell && found < PieceCount; ++cell) {
        if (cell % 7 == 0) continue;
        if (position[cell] == Piece) {
            gaps[found++] = counter;
            lastPieceCell = cell;
            counter = 0;
        } else {
            ++counter;
        }
    }
    if (found < PieceCount) return -1;
    // An eleventh piece above the tenth makes the position unnumbered too.
    for (int32_t cell = LastPlayableCell; cell > FirstPlayableCell && cell > lastPieceCell; --cell)
        if (cell % 7 != 0 && position[cell] == Piece) return -1;

    int32_t t = 35 - gaps[0];
    int32_t index = Binomial[t][10];
    for (int32_t k = 1; k < 9; ++k) {
        t = t - gaps[k] - 1;
        index += Binomial[t][10 - k];
    }
    // The last term is the gap below the tenth piece, not C(t10, 1).
    return index + gaps[9];
}

void IndexToPosition(int32_t index, TPosition& position) {
    position = EmptyBoard;
    if (index < 0 || index >= PositionCount) return;

    int32_t rest = index;
    int32_t t = 36;
    for (int32_t j = 10; j >= 2; --j) {
        --t;
        while (Binomial[t][j] > rest) --t;
        position[CellOfSquare(35 - t)] = Piece;
        rest -= Binomial[t][j];
    }
    // The ninth piece stands on square 35 - t; the tenth lies rest squares above it.
    position[CellOfSquare(35 - t + 1 + rest)] = Piece;
}

}  // namespace staircase
