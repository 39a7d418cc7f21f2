#include "window/client_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace staircase {

TClientArea::TClientArea(QWidget& parent, TPaint paint, TPress press, TZoom zoom)
    : QWidget(&parent), paint_(std::move(paint)), press_(std::move(press)), zoom_(std::move(zoom)) {
    // Everything visible comes from the canvas, which covers the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClientArea::paintEvent(QPaintEvent*) {
    // Everything is drawn in the coordinates of the unzoomed area; the
    // canvas is drawn at the zoom and the screen's pixel density, so it is
    // shown pixel for pixel.
    QPainter painter(this);
    painter.scale(zoom_(), zoom_());
    paint_(painter);
}

void TClientArea::mousePressEvent(QMouseEvent* event) {
    const QPointF unzoomed = event->position() / zoom_();
    press_(QPoint(static_cast<int>(std::floor(unzoomed.x())), static_cast<int>(std::floor(unzoomed.y()))));
}

}  // namespace staircase
