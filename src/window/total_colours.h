// The background of a total in the move list, by how much the move costs
// over the best: light green for a best move, light yellow for one move
// more, light orange for two. A move changes the distance by at most one
// either way (every move can be taken back), so these are all there are.
#pragma once

#include <QBrush>
#include <QColor>
#include <cstdint>

namespace staircase {

inline const QColor OptimalTotalColor(198, 239, 206);
inline const QColor OneMoreTotalColor(255, 242, 170);
inline const QColor TwoMoreTotalColor(255, 209, 170);

// `excess` is the total minus the position's distance; no colour for any
// other value.
inline QBrush TotalBrush(int32_t excess) {
    switch (excess) {
        case 0: return OptimalTotalColor;
        case 1: return OneMoreTotalColor;
        case 2: return TwoMoreTotalColor;
        default: return QBrush();
    }
}

}  // namespace staircase
