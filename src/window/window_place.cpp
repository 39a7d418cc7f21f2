#include "window/window_place.h"

#include <cstdint>
#include <vector>

namespace staircase {

namespace {

enum class TSide { Right, Left, Below, Above };

// The part of `available` on one side of `owner`, the gap left out; empty
// (of no or negative size) when the owner reaches the screen's edge there.
QRect StripBeside(TSide side, QRect owner, QRect available) {
    switch (side) {
        case TSide::Right:
            return QRect(QPoint(owner.right() + 1 + ToolGap, available.top()), available.bottomRight());
        case TSide::Left:
            return QRect(available.topLeft(), QPoint(owner.left() - 1 - ToolGap, available.bottom()));
        case TSide::Below:
            return QRect(QPoint(available.left(), owner.bottom() + 1 + ToolGap), available.bottomRight());
        case TSide::Above:
            return QRect(available.topLeft(), QPoint(available.right(), owner.top() - 1 - ToolGap));
    }
    return {};
}

// The corners to try in a strip: level with the owner first, then clear of
// each frame already taken, after it and before it along the strip.
std::vector<QPoint> CornersToTry(TSide side, QRect owner, QRect strip, QSize size, const QList<QRect>& taken) {
    const bool upright = side == TSide::Right || side == TSide::Left;
    const int across = side == TSide::Right   ? strip.left()
                       : side == TSide::Left  ? strip.right() + 1 - size.width()
                       : side == TSide::Below ? strip.top()
                                              : strip.bottom() + 1 - size.height();
    const auto corner = [&](int along) { return upright ? QPoint(across, along) : QPoint(along, across); };
    std::vector<QPoint> corners{corner(upright ? owner.top() : owner.left())};
    for (const QRect& frame : taken) {
        if (upright) {
            corners.push_back(corner(frame.bottom() + 1 + ToolGap));
            corners.push_back(corner(frame.top() - ToolGap - size.height()));
        } else {
            corners.push_back(corner(frame.right() + 1 + ToolGap));
            corners.push_back(corner(frame.left() - ToolGap - size.width()));
        }
    }
    return corners;
}

}  // namespace

QRect FrameBeside(QRect owner, QSize wanted, QSize smallest, QRect available, const QList<QRect>& taken) {
    wanted = wanted.expandedTo(smallest);
    for (const TSide side : {TSide::Right, TSide::Left, TSide::Below, TSide::Above}) {
        const QRect strip = StripBeside(side, owner, available);
        if (strip.width() < smallest.width() || strip.height() < smallest.height()) continue;
        const QSize size = wanted.boundedTo(strip.size());
        for (const QPoint corner : CornersToTry(side, owner, strip, size, taken)) {
            const QRect frame(PlaceInside(corner, size, strip), size);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(frame); }))
                return frame;
        }
    }
    // No side has room: against the screen's edge on the side where, no
    // wider (or higher) across than it must be, it covers the least of the
    // owner, so that it leaves the board or the move list free.
    QRect best;
    int64_t bestCover = -1;
    for (const TSide side : {TSide::Right, TSide::Left, TSide::Below, TSide::Above}) {
        const QRect strip = StripBeside(side, owner, available);
        QSize size = wanted.boundedTo(available.size());
        QPoint corner;
        if (side == TSide::Right || side == TSide::Left) {
            size.setWidth(std::min(size.width(), std::max(smallest.width(), strip.width())));
            corner = {side == TSide::Right ? available.right() + 1 - size.width() : available.left(), owner.top()};
        } else {
            size.setHeight(std::min(size.height(), std::max(smallest.height(), strip.height())));
            corner = {owner.left(), side == TSide::Below ? available.bottom() + 1 - size.height() : available.top()};
        }
        const QRect frame(PlaceInside(corner, size, available), size);
        const QRect covered = frame.intersected(owner);
        const int64_t cover = static_cast<int64_t>(covered.width()) * covered.height();
        if (bestCover < 0 || cover < bestCover) {
            best = frame;
            bestCover = cover;
        }
    }
    return best;
}

}  // namespace staircase
