// A played move slid along its path on the window's board: the piece goes
// from square to square, each step or jump of a chain in turn, over the
// board that already shows the position after the move. Any key or press
// during the slide ends it at once (the board is right underneath), and so
// does the next change of the board.
#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantAnimation>
#include <functional>

#include "moves/move_path.h"

class QPainter;

namespace staircase {

// The time of one step or jump of the slide.
inline constexpr int AnimationSegmentMs = 140;

// Where the moving piece's centre stands at `fraction` (0 to 1) of the
// slide, in the window's board pixels: each step or jump takes an equal
// share of it, at even speed.
QPointF AnimatedPieceCentre(const MovePath& path, double fraction);

class TMoveAnimation : public QObject {
public:
    // `update` asks for the board to be drawn again.
    explicit TMoveAnimation(std::function<void()> update);

    void Start(const MovePath& path);
    // Ends the slide at once, with the piece on its square.
    void Finish();
    bool Running() const { return animation_.state() == QAbstractAnimation::Running; }
    // Draws the slide over the board that shows the position after the
    // move: the piece's last square without it, and the piece where the
    // slide has got to. Nothing when no slide runs.
    void Draw(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> update_;
    QVariantAnimation animation_;
    MovePath path_;
};

}  // namespace staircase
