#include "window/board_drawing.h"

namespace staircase {

void DrawBoard(TCanvas& canvas, int left, int top, int cellSize, const TPosition& position) {
    const int a = left;
    const int b = top;
    const int c = cellSize;
    const TBoardGeometry board{left, top, cellSize};
    const QColor savedBrush = canvas.BrushColor;
    const QColor savedPen = canvas.PenColor;

    canvas.PenColor = BoardOutlineColor;
    for (int cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (cell % 7 == 0) continue;
        const TSquareBox box = board.SquareBox(cell);
        const int x0 = box.Left;
        const int y0 = box.Top;
        const bool light = (RowOfCell(cell) + ColumnOfCell(cell)) % 2 == 0;
        canvas.BrushColor = light ? LightSquareColor : BoardOutlineColor;
        // One pixel wider and higher than the cell, so neighbouring squares
        // share their outline.
        canvas.Rectangle(x0, y0, x0 + c + 1, y0 + c + 1);
        if (position[cell] == Piece) {
            canvas.BrushColor = PieceColor;
            const int inset = c / 8;
            canvas.Ellipse(x0 + inset, y0 + inset, x0 + c - inset, y0 + c - inset);
        }
    }

    // The frame: left and top one pixel outside the squares, right and bottom
    // on their outermost outline.
    canvas.MoveTo(a - 1, b + 6 * c);
    canvas.LineTo(a + 6 * c, b + 6 * c);
    canvas.LineTo(a + 6 * c, b - 1);
    canvas.LineTo(a - 1, b - 1);
    canvas.LineTo(a - 1, b + 6 * c);

    // The staircase around e8 f8 g8 h8, f7 g7 h7, g6 h6 and h5.
    canvas.PenColor = HouseOutlineColor;
    canvas.MoveTo(a + 2 * c, b);
    canvas.LineTo(a + 2 * c, b + c);
    canvas.LineTo(a + 3 * c, b + c);
    canvas.LineTo(a + 3 * c, b + 2 * c);
    canvas.LineTo(a + 4 * c, b + 2 * c);
    canvas.LineTo(a + 4 * c, b + 3 * c);
    canvas.LineTo(a + 5 * c, b + 3 * c);
    canvas.LineTo(a + 5 * c, b + 4 * c);
    canvas.LineTo(a + 6 * c, b + 4 * c);
    canvas.LineTo(a + 6 * c, b);
    canvas.LineTo(a + 2 * c, b);

    // The label offsets are fixed pixels; they do not grow with the cells.
    canvas.BrushColor = ButtonFaceColor();
    for (int j = 0; j <= 5; ++j)
        canvas.TextOut(a + 6 * c + 5, b + 10 + j * c, QString::number(8 - j));
    for (int j = 0; j <= 5; ++j)
        canvas.TextOut(a + j * c + 15, b + 6 * c + 5, QString(QChar(99 + j)));

    canvas.PenColor = savedPen;
    canvas.BrushColor = savedBrush;
}

void DrawPieceNumber(TCanvas& canvas, int cell, int value) {
    const QColor savedBrush = canvas.BrushColor;
    const QColor savedFont = canvas.FontColor;
    canvas.BrushColor = PieceColor;
    canvas.FontColor = PieceNumberColor;

    // 13 pixels below the square's top edge; two digits start 13 pixels
    // right of its left edge, one digit 16, so that both sit on the disc.
    const TSquareBox box = WindowBoard.SquareBox(cell);
    canvas.TextOut(box.Left + (value >= 10 ? 13 : 16), box.Top + 13, QString::number(value));

    canvas.BrushColor = savedBrush;
    canvas.FontColor = savedFont;
}

}  // namespace staircase
