/*
 * Slides a piece along a move's path over a board already drawn in its final state. Start stores
 * the path and runs a timed value from 0 to 1; each new value calls the update callback, and Draw
 * turns the current value into a point through AnimatedPieceCentre. Whether the slide runs out or
 * Finish cuts it short, the application-wide event filter comes off and one more update is asked
 * for, in which Draw adds nothing.
 */
#include "window/move_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "window/board_drawing.h"

namespace staircase {

namespace {

QPointF CentreOfCell(int32_t cell) {
    const TSquareBox box = WindowBoard.SquareBox(cell);
    return {box.Left + box.Size / 2.0, box.Top + box.Size / 2.0};
}

}  // namespace

QPointF AnimatedPieceCentre(const MovePath& path, double fraction) {
    // One cell leaves nothing to slide along, so the piece stands on it; an empty path gives the
    // origin.
    if (path.Length < 2) return path.Length == 1 ? CentreOfCell(path.Cells[0]) : QPointF();
    const int segments = path.Length - 1;
    const double along = std::clamp(fraction, 0.0, 1.0) * segments;
    // At fraction 1 the floor equals the number of segments, one too many; the cap keeps the last
    // segment, with within at 1. For three cells, fraction 0.75 gives along 1.5, segment 1 and
    // within 0.5: halfway from the second cell to the third.
    const int segment = std::min(static_cast<int>(std::floor(along)), segments - 1);
    const double within = along - segment;
    const QPointF from = CentreOfCell(path.Cells[static_cast<size_t>(segment)]);
    const QPointF to = CentreOfCell(path.Cells[static_cast<size_t>(segment + 1)]);
    return from + (to - from) * within;
}

TMoveAnimation::TMoveAnimation(std::function<void()> update) : update_(std::move(update)) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update_(); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        QCoreApplication::instance()->removeEventFilter(this);
        update_();
    });
}

void TMoveAnimation::Start(const MovePath& path) {
    // Ends a slide still running even when the new path is too short to slide.
    Finish();
    if (path.Length < 2) return;
    path_ = path;
    animation_.setDuration(AnimationSegmentMs * (path.Length - 1));
    // Every key and press anywhere in the program ends the slide first.
    QCoreApplication::instance()->installEventFilter(this);
    animation_.start();
}

void TMoveAnimation::Finish() {
    if (!Running()) return;
    // Stopping emits no finished(): the filter goes and the board is drawn here.
    animation_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // Comes after stop(), so that Running() is already false when the board is drawn.
    update_();
}

void TMoveAnimation::Draw(QPainter& painter) const {
    if (!Running()) return;
    // The reached square as the board draws it without a piece.
    const int32_t reached = path_.Reached();
    const TSquareBox box = WindowBoard.SquareBox(reached);
    const bool light = (RowOfCell(reached) + ColumnOfCell(reached)) % 2 == 0;
    painter.save();
    painter.setPen(BoardOutlineColor);
    painter.setBrush(light ? LightSquareColor : BoardOutlineColor);
    painter.drawRect(QRectF(box.Left + 0.5, box.Top + 0.5, box.Size, box.Size));
    // The piece, the size of the board's discs.
    const double radius = (box.Size - 2 * (box.Size / 8)) / 2.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(PieceColor);
    painter.drawEllipse(AnimatedPieceCentre(path_, animation_.currentValue().toDouble()), radius, radius);
    painter.restore();
}

bool TMoveAnimation::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType()) Finish();
            break;
        default:
            break;
    }
    // The event is passed on, so the key or press that ended the slide still does its own work.
    return QObject::eventFilter(watched, event);
}

}  // namespace staircase
