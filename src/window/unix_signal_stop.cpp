#include "window/unix_signal_stop.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

namespace staircase {

namespace {

constexpr int StopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The socket pair: the handler writes into [0], the notifier reads [1].
int signalSockets[2] = {-1, -1};

extern "C" void WriteStopByte(int) {
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe in a handler; a full socket already holds a stop.
    (void)!::write(signalSockets[0], &byte, 1);
    errno = saved;
}

}  // namespace

TUnixSignalStop::TUnixSignalStop(QWidget& window) : QObject(&window), window_(window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0) return;
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Stop(); });
    struct sigaction stop {};
    stop.sa_handler = WriteStopByte;
    ::sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    for (int k = 0; k < 3; ++k) ::sigaction(StopSignals[k], &stop, &previous_[k]);
}

TUnixSignalStop::~TUnixSignalStop() {
    if (!notifier_) return;
    for (int k = 0; k < 3; ++k) ::sigaction(StopSignals[k], &previous_[k], nullptr);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void TUnixSignalStop::Stop() {
    char bytes[16];
    while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
    }
    // Closing the window stops its work and waits for it; quitting ends
    // every event loop, a modal box's included, so the program ends.
    window_.close();
    QCoreApplication::quit();
}

}  // namespace staircase
