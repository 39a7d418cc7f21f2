#include "window/client_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace staircase {

TClientArea::TClientArea(QWidget& parent, TPaint paint, TPress press, TPress release, TZoom zoom)
    : QWidget(&parent),
      paint_(std::move(paint)),
      press_(std::move(press)),
      release_(std::move(release)),
      zoom_(std::move(zoom)) {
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

QPoint TClientArea::Unzoomed(const QMouseEvent& event) const {
    const QPointF unzoomed = event.position() / zoom_();
    return QPoint(static_cast<int>(std::floor(unzoomed.x())), static_cast<int>(std::floor(unzoomed.y())));
}

void TClientArea::mousePressEvent(QMouseEvent* event) { press_(Unzoomed(*event)); }

void TClientArea::mouseReleaseEvent(QMouseEvent* event) { release_(Unzoomed(*event)); }

}  // namespace staircase
