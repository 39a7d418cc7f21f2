#include "window/move_marks.h"

#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <cmath>

#include "window/board_drawing.h"

namespace staircase {

namespace {

// Round the disc of a piece, whose box runs from 5 to 35 pixels into its square.
constexpr double StartRingRadius = 17.0;

QPointF CentreOfCell(int32_t cell) {
    const TSquareBox box = WindowBoard.SquareBox(cell);
    return {box.Left + box.Size / 2.0, box.Top + box.Size / 2.0};
}

}  // namespace

void DrawMoveMarks(QPainter& painter, const MovePath& path) {
    if (path.Length < 2) return;
    QPolygonF line;
    for (int32_t k = 0; k < path.Length; ++k) line << CentreOfCell(path.Cells[static_cast<size_t>(k)]);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The ring goes round the moving piece, clear of the number on it; the
    // line starts at the ring. The white edge under the blue keeps the ring
    // readable on every colour of the board.
    const QPointF start = line.front();
    const QPointF towards = line[1] - start;
    const double length = std::hypot(towards.x(), towards.y());
    line.front() = start + towards * (StartRingRadius / length);
    painter.setPen(QPen(MoveMarkEdgeColor, 4.0));
    painter.drawEllipse(start, StartRingRadius, StartRingRadius);
    painter.setPen(QPen(MoveMarkColor, 2.0));
    painter.drawEllipse(start, StartRingRadius, StartRingRadius);
    // The line crosses the pieces jumped over; seen through, their numbers
    // stay readable.
    QColor lineColor = MoveMarkColor;
    lineColor.setAlpha(200);
    painter.setPen(QPen(lineColor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
    // Every square landed on is empty before the move: a dot, the last one
    // larger.
    painter.setPen(QPen(MoveMarkEdgeColor, 1.0));
    painter.setBrush(MoveMarkColor);
    for (qsizetype k = 1; k < line.size(); ++k) {
        const double radius = k + 1 == line.size() ? 6.0 : 4.0;
        painter.drawEllipse(line[k], radius, radius);
    }
    painter.restore();
}

}  // namespace staircase
