/*
 * Paints the training's marks on the board, each centred on its cell through CentreOf and drawn
 * between save and restore, so the caller's pen, brush and render hints come back unchanged.
 */
#include "window/training_marks.h"

#include <QPen>

#include "window/board_geometry.h"
#include "window/move_marks.h"
#include "window/total_colours.h"

namespace staircase {

namespace {

QPointF CentreOf(int32_t cell) {
    const TSquareBox box = WindowBoard.SquareBox(cell);
    // Dividing by 2.0 keeps the half of an odd size: 35 gives 17.5.
    return {box.Left + box.Size / 2.0, box.Top + box.Size / 2.0};
}

}  // namespace

void DrawChosenPiece(QPainter& painter, int32_t cell) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The wide ring goes first: the one of width 2 over it leaves 1 of edge colour showing on
    // either side.
    painter.setPen(QPen(MoveMarkEdgeColor, 4.0));
    painter.drawEllipse(CentreOf(cell), 17.0, 17.0);
    painter.setPen(QPen(MoveMarkColor, 2.0));
    painter.drawEllipse(CentreOf(cell), 17.0, 17.0);
    painter.restore();
}

void DrawReachableSquares(QPainter& painter, const std::vector<int32_t>& cells) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(MoveMarkColor);
    painter.setPen(QPen(MoveMarkEdgeColor, 1.5));
    for (const int32_t cell : cells) painter.drawEllipse(CentreOf(cell), 6.0, 6.0);
    painter.restore();
}

void DrawGradeMark(QPainter& painter, int32_t cell, int32_t cost) {
    const QPointF centre = CentreOf(cell);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0));
    // TotalBrush has no colour above 2, so a cost of 5 is filled as 2 while its text still reads
    // "+5".
    painter.setBrush(TotalBrush(cost > 2 ? 2 : cost));
    const QRectF box(centre.x() - 12, centre.y() - 8, 24, 16);
    painter.drawRoundedRect(box, 4, 4);
    painter.drawText(box, Qt::AlignCenter, cost <= 0 ? QString::fromUtf8("✓") : QStringLiteral("+%1").arg(cost));
    painter.restore();
}

}  // namespace staircase
