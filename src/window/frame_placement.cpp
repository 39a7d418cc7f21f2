/*
 * Runs a placing function when a window is first shown and once more when its frame margins
 * change, then retires. An event filter on the window drives both.
 */
#include "window/frame_placement.h"

#include <QEvent>
#include <QObject>

namespace staircase {

namespace {

class TFramePlacement : public QObject {
public:
    TFramePlacement(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!shown_) {
                    // Set before placing, which may itself move the window and bring events back
                    // here.
                    shown_ = true;
                    Place();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // The window manager's frame arrives as a move of the
                // window inside it; the place is made once more for it.
                if (shown_ && FrameMargins(window_) != margins_) {
                    Place();
                    window_.removeEventFilter(this);
                    // Not a plain delete, as the object is still inside its own event filter.
                    deleteLater();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void Place() {
        // Recorded first, so that a move made by place_ finds the margins unchanged and does not
        // place again.
        margins_ = FrameMargins(window_);
        place_();
    }

    QWidget& window_;
    std::function<void()> place_;
    QMargins margins_;
    bool shown_ = false;
};

}  // namespace

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    // A frame starting at 100 around a window at 104 gives a left margin of 4.
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The window is the parent and deletes the object if no change of frame ever comes.
void PlaceWhenFramed(QWidget& window, std::function<void()> place) { new TFramePlacement(window, std::move(place)); }

}  // namespace staircase
