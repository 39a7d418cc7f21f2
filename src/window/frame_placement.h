// A window's place worked out for its whole frame. The window manager puts
// its frame (the title bar, the borders) round a window only after the
// window is shown, so a place worked out before that leaves the title bar
// or the bottom edge off the screen; the place is worked out again once
// the frame is there.
#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>

namespace staircase {

// The frame round `window` as it is known now (none before it is shown, or
// without a window manager).
QMargins FrameMargins(const QWidget& window);

// Runs `place` when `window` is first shown and once more when its frame
// changes after that (the window manager has framed it); later shows leave
// the window where the user put it.
void PlaceWhenFramed(QWidget& window, std::function<void()> place);

}  // namespace staircase
