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

    TClientArea(QWidget& parent, TPaint paint, TPress press, TZoom zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    TPaint paint_;
    TPress press_;
    TZoom zoom_;
};

}  // namespace staircase
