// The area of the main window below the menu bar: the board's canvas with
// the marks over it, and the presses on it. It draws and forwards only; what
// it shows and what a press does are the window's.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class QPainter;

namespace staircase {

class TClientArea : public QWidget {
public:
    // paint draws the area in its unzoomed coordinates, press takes a press
    // in them; zoom gives the factor between those and the screen's.
    using TPaint = std::function<void(QPainter&)>;
    using TPress = std::function<void(QPoint)>;
    using TZoom = std::function<double()>;

    // release takes the place a press was let go at (a drag ends there).
    TClientArea(QWidget& parent, TPaint paint, TPress press, TPress release, TZoom zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPaint paint_;
    TPress press_;
    TPress release_;
    QPoint Unzoomed(const QMouseEvent& event) const;
    TZoom zoom_;
};

}  // namespace staircase
