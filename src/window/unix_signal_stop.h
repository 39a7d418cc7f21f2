// SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl-C in the terminal that
// started the program) close the window as its user would: a build or a load
// in progress stops and leaves nothing behind, and the program ends with
// status 0. Qt's pattern for Unix signals: the handler only writes a byte
// into a socket pair; a QSocketNotifier on the other end closes the window
// on the window's thread.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace staircase {

class TUnixSignalStop : public QObject {
public:
    // Installs the handlers; the previous ones come back when it goes.
    explicit TUnixSignalStop(QWidget& window);
    ~TUnixSignalStop() override;
    TUnixSignalStop(const TUnixSignalStop&) = delete;
    TUnixSignalStop& operator=(const TUnixSignalStop&) = delete;

private:
    void Stop();

    QWidget& window_;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] {};
};

}  // namespace staircase
