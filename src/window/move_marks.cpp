#include "window/move_marks.h"

#include <QPen>
#include <QPointF>
#include <QPolygonF>

#include "window/board_drawing.h"

namespace staircase {

namespace {

QPointF CentreOfCell(int32_t cell) {
    const int column = ColumnOfCell(cell);
    const int screenRow = 5 - RowOfCell(cell);
    return {BoardLeft + BoardCellSize * column + BoardCellSize / 2.0,
            BoardTop + BoardCellSize * screenRow + BoardCellSize / 2.0};
}

}  // namespace

void DrawMoveMarks(QPainter& painter, const MovePath& path) {
    if (path.Length < 2) return;
    QPolygonF line;
    for (int32_t k = 0; k < path.Length; ++k) line << CentreOfCell(path.Cells[static_cast<size_t>(k)]);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The white edge under the blue keeps the mark readable on every colour
    // of the board.
    for (const auto& [colour, width] : {std::pair{MoveMarkEdgeColor, 4.0}, std::pair{MoveMarkColor, 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        painter.drawEllipse(line.front(), 6.0, 6.0);
    }
    painter.setPen(QPen(MoveMarkEdgeColor, 1.0));
    painter.setBrush(MoveMarkColor);
    for (qsizetype k = 1; k < line.size(); ++k) {
        const double radius = k + 1 == line.size() ? 6.0 : 4.0;
        painter.drawEllipse(line[k], radius, radius);
    }
    painter.restore();
}

}  // namespace staircase
