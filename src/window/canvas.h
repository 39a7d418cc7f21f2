// A drawing surface with the pixel conventions that the board drawing is
// written for: a current pen, brush and font colour, rectangles and ellipses
// whose right and bottom coordinates are exclusive, lines that stop one pixel
// short of their end point, and text on an opaque background.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace staircase {

// The desktop's button-face colour (the window's background) and its
// window-text colour (the window's font colour).
QColor ButtonFaceColor();
QColor WindowTextColor();

class TCanvas {
public:
    // Draws into `surface`, which must outlive the canvas.
    TCanvas(QImage& surface, const QFont& font);

    QColor PenColor = Qt::black;
    QColor BrushColor = Qt::white;
    QColor FontColor = Qt::black;

    // Fills the pixels x1..x2-1 by y1..y2-1 with the brush colour and draws
    // the outermost pixels of that box in the pen colour.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the box a Rectangle with the same coordinates
    // covers, filled with the brush colour and outlined in the pen colour.
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // A one-pixel line in the pen colour from the current point to (x, y),
    // without the end point itself, which becomes the current point.
    void LineTo(int x, int y);
    // The text in the font colour with its top-left corner at (x, y), on a
    // background of the brush colour that covers the text's cell.
    void TextOut(int x, int y, const QString& text);

    QImage& Surface() { return surface_; }
    const QFont& Font() const { return font_; }

private:
    QImage& surface_;
    QFont font_;
    QPoint current_;
};

}  // namespace staircase
