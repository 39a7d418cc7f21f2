// The access log: one line per answered request on standard output (the
// time, UTC to the millisecond, the client's address, the method, the
// target, the status, the body's bytes, and the microseconds from the
// request's head read to its answer written), and the server's own notices.
//
// Lines go into a bounded queue that a writer thread of its own empties, so
// that a slow or stalled reader of standard output never holds up an
// answer: when the queue is full, lines are dropped and counted, and the
// count is written into the log when it flows again.
//
// The method and target are outside input: control characters, bytes that
// are no UTF-8, the backslash and the invisible characters that reorder or
// hide text (U+200B..U+200F, U+2028..U+202E, U+2060..U+206F, U+FEFF, ...)
// are written as \xNN per byte, and the target is cut short.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace staircase::server {

struct AccessRecord {
    std::string_view Address;
    std::string_view Method;
    std::string_view Target;
    unsigned Status = 0;
    uint64_t Bytes = 0;
    int64_t Microseconds = 0;
};

// Appends the line for `record` at `unixMilliseconds`, with its line break.
void AppendAccessLine(const AccessRecord& record, int64_t unixMilliseconds, std::string& line);

// The same line as a text of its own.
std::string AccessLine(const AccessRecord& record, int64_t unixMilliseconds);

// Appends `text` with every byte that is not plainly printable escaped as
// above, at most `most` bytes of it ("..." after a cut).
void AppendEscaped(std::string_view text, size_t most, std::string& line);

class AccessLog {
public:
    // Writes to `fd` (standard output) from a thread of its own, with room
    // for `capacity` bytes of lines waiting.
    explicit AccessLog(int fd, size_t capacity = 1 << 20);
    // Finish(0) if not called before.
    ~AccessLog();

    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // Queues the line of an answered request; never waits on the writer.
    void Write(const AccessRecord& record);
    // Queues a line of the server's own (it ends with a line break).
    void Notice(std::string_view line);

    // Lines dropped since the start because the queue was full or the
    // output refused them.
    const std::atomic<uint64_t>& Dropped() const;

    // Lets the writer write what is queued for at most `most`, then stops
    // it; a writer stuck on an output nobody reads is left behind, to end
    // with the process.
    void Finish(std::chrono::milliseconds most);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace staircase::server
