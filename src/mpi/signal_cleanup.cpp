/*
 * Keeps a message and a path in fixed buffers, so that the signal handler can remove the file and
 * write the message without allocating, then let the signal end the process.
 */
#include "mpi/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace staircase {

namespace {

// Only what a handler may touch: fixed buffers, filled before they are
// announced.
char temporary[4096];
std::atomic<bool> haveTemporary{false};
char message[1024];
size_t messageLength = 0;

// With the default action restored, the raised signal ends the process once the handler returns,
// so the parent sees a death by that signal.
extern "C" void CleanUpAndEnd(int signal) {
    if (haveTemporary.load()) ::unlink(temporary);
    if (messageLength > 0) {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, messageLength);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void InstallSignalCleanup(const std::string& text) {
    messageLength = std::min(text.size(), sizeof message);
    std::memcpy(message, text.data(), messageLength);
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void SetTemporaryToRemove(const std::filesystem::path& path) {
    // Withdrawn first, so a signal during the copy finds no half-written path.
    haveTemporary.store(false);
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof temporary) return;
    std::memcpy(temporary, text.c_str(), text.size() + 1);
    haveTemporary.store(true);
}

}  // namespace staircase
