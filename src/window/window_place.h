// Where the windows open: the main window at its remembered place, moved
// just enough to be whole on the screen (a place remembered at another
// scale or on a larger screen may lie partly off it), else centred; a tool
// window (the record, the chart) beside the main window where there is
// room, else over it, always wholly on the screen.
#pragma once

#include <QList>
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

// The frame of a dialog of `wanted` size over the frame `owner`: centred on
// it, no larger than `available`, and wholly on it.
inline QRect FrameOver(QRect owner, QSize wanted, QRect available) {
    const QSize size = wanted.boundedTo(available.size());
    const QPoint centred(owner.center().x() - size.width() / 2, owner.center().y() - size.height() / 2);
    return {PlaceInside(centred, size, available), size};
}

// The space left between a tool window and its owner.
inline constexpr int ToolGap = 8;

// The frame of a tool window of `wanted` size (at least `smallest`) beside
// the frame `owner`: on its right, else its left, below, above: the first
// side whose strip of `available` holds `smallest` without covering one of
// the `taken` frames (the other tool windows), the size cut to that strip.
// Where no side has room it goes over the owner where it covers the least
// of it, against the screen's edge, wholly on `available`.
QRect FrameBeside(QRect owner, QSize wanted, QSize smallest, QRect available, const QList<QRect>& taken);

}  // namespace staircase
