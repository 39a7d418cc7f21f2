// Where the window opens: at its remembered place, moved just enough to be
// whole on the screen (a place remembered at another scale or on a larger
// screen may lie partly off it), else centred.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

namespace staircase {

// The corner nearest to `remembered` at which a frame of `frame` lies
// within `available`; a frame larger than `available` keeps its top-left
// corner on it, so that the caption can still be grabbed.
inline QPoint PlaceInside(QPoint remembered, QSize frame, QRect available) {
    const int rightmost = std::max(available.left(), available.left() + available.width() - frame.width());
    const int lowest = std::max(available.top(), available.top() + available.height() - frame.height());
    return {std::clamp(remembered.x(), available.left(), rightmost),
            std::clamp(remembered.y(), available.top(), lowest)};
}

// The corner at which a frame of `frame` is centred in `available`.
inline QPoint CentredIn(QSize frame, QRect available) {
    return {available.x() + std::max(0, (available.width() - frame.width()) / 2),
            available.y() + std::max(0, (available.height() - frame.height()) / 2)};
}

}  // namespace staircase
