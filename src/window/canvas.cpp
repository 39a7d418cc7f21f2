#include "window/canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPainter>
#include <QPen>
#include <cstdlib>

namespace staircase {

QColor ButtonFaceColor() { return QGuiApplication::palette().color(QPalette::Button); }
QColor WindowTextColor() { return QGuiApplication::palette().color(QPalette::WindowText); }

TCanvas::TCanvas(QImage& surface, const QFont& font) : surface_(surface), font_(font) {}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    QPainter painter(&surface_);
    const int width = x2 - x1;
    const int height = y2 - y1;
    painter.fillRect(x1, y1, width, height, BrushColor);
    // The outline is four one-pixel bands on the box's own outermost pixels,
    // which keeps it exact whatever the painter's stroking rules are.
    painter.fillRect(x1, y1, width, 1, PenColor);
    painter.fillRect(x1, y2 - 1, width, 1, PenColor);
    painter.fillRect(x1, y1, 1, height, PenColor);
    painter.fillRect(x2 - 1, y1, 1, height, PenColor);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    QPainter painter(&surface_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(PenColor, 1));
    painter.setBrush(BrushColor);
    // A stroked QRect covers its size plus the pen width, so the box one pixel
    // smaller than the exclusive coordinates ends on pixel x2-1, y2-1.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    QPainter painter(&surface_);
    int px = current_.x();
    int py = current_.y();
    current_ = QPoint(x, y);
    // Lines along a row or a column, all the board needs, are one band.
    if (py == y && px != x) {
        painter.fillRect(px < x ? px : x + 1, y, std::abs(x - px), 1, PenColor);
        return;
    }
    if (px == x && py != y) {
        painter.fillRect(x, py < y ? py : y + 1, 1, std::abs(y - py), PenColor);
        return;
    }
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    // Bresenham's walk, stopping before the end point is set.
    int error = dx + dy;
    while (px != x || py != y) {
        painter.fillRect(px, py, 1, 1, PenColor);
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; px += sx; }
        if (twice <= dx) { error += dx; py += sy; }
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QPainter painter(&surface_);
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), BrushColor);
    painter.setPen(FontColor);
    painter.drawText(x, y + metrics.ascent(), text);
}

}  // namespace staircase
