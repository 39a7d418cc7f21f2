#include "window/background_work.h"

namespace staircase {

QThreadPool& BackgroundPool() {
    static QThreadPool pool;
    // More threads than the window ever runs at once: an early load, the
    // start-up's wait for it, a check and a count of the layers.
    static const bool sized = [] {
        pool.setMaxThreadCount(8);
        return true;
    }();
    (void)sized;
    return pool;
}

}  // namespace staircase
