/*
 * Formats one text line per request on the calling thread and passes it to a detached writer
 * thread through a bounded buffer. Queue copies the line under Mutex or counts it as dropped; Run
 * swaps the filled buffer for an empty one and writes it with the lock released, so a stalled
 * output does not block callers. Pending, Writing and Stopping change only under Mutex, which lets
 * Finish tell a drained queue from a batch still on its way out.
 */
#include "server/access_log.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "model/utf8_sequence.h"

namespace staircase::server {

namespace {

// Pads with zeros up to `width` and never cuts: 7 at width 3 gives 007, 1234 at width 2 stays
// 1234. The 24 characters hold any int64_t.
void AppendNumber(std::string& line, int64_t number, int width = 0) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    for (auto length = end - digits; length < width; ++length) line += '0';
    line.append(digits, end);
}

// Code points that print nothing visible, or turn or break the text around
// them: shown escaped so that a log line reads as what was received.
bool Invisible(uint32_t point) {
    return point == 0xad || point == 0x61c || point == 0x180e || (point >= 0x200b && point <= 0x200f) ||
           (point >= 0x2028 && point <= 0x202e) || (point >= 0x2060 && point <= 0x206f) || point == 0xfeff ||
           (point >= 0xfff9 && point <= 0xfffb);
}

// The length of the UTF-8 sequence at `at` if it is a visible character
// (U+00A0 or above, not Invisible), else 0.
size_t VisibleSequence(std::string_view text, size_t at) {
    uint32_t point = 0;
    const size_t length = Utf8Sequence(text, at, point);
    return point >= 0xa0 && !Invisible(point) ? length : 0;
}

void AppendEscapedByte(unsigned char byte, std::string& line) {
    constexpr char Hex[] = "0123456789abcdef";
    line += "\\x";
    line += Hex[byte >> 4];
    line += Hex[byte & 15];
}

}  // namespace

void AppendEscaped(std::string_view text, size_t most, std::string& line) {
    const size_t start = line.size();
    for (size_t at = 0; at < text.size();) {
        // Tested only between units, so that a UTF-8 sequence or an escape is never split; a text
        // that ends just as `most` is reached gets no dots.
        if (line.size() - start >= most) {
            line += "...";
            return;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        // The backslash is escaped too, as \x5c, so that a \x in the output can only come from an
        // escaped byte.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            line += text[at++];
        } else if (const size_t length = byte >= 0x80 ? VisibleSequence(text, at) : 0; length > 0) {
            line.append(text.substr(at, length));
            at += length;
        } else {
            AppendEscapedByte(byte, line);
            // One byte forward, not a whole sequence: U+200B comes in as three bytes and goes out
            // as \xe2\x80\x8b.
            ++at;
        }
    }
}

void AppendAccessLine(const AccessRecord& record, int64_t unixMilliseconds, std::string& line) {
    const std::time_t seconds = unixMilliseconds / 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0.
    AppendNumber(line, utc.tm_year + 1900, 4);
    line += '-';
    AppendNumber(line, utc.tm_mon + 1, 2);
    line += '-';
    AppendNumber(line, utc.tm_mday, 2);
    line += 'T';
    AppendNumber(line, utc.tm_hour, 2);
    line += ':';
    AppendNumber(line, utc.tm_min, 2);
    line += ':';
    AppendNumber(line, utc.tm_sec, 2);
    line += '.';
    AppendNumber(line, unixMilliseconds % 1000, 3);
    line += "Z ";
    line += record.Address;
    line += ' ';
    AppendEscaped(record.Method, 20, line);
    line += ' ';
    AppendEscaped(record.Target, 300, line);
    line += ' ';
    AppendNumber(line, record.Status);
    line += ' ';
    AppendNumber(line, static_cast<int64_t>(record.Bytes));
    line += ' ';
    AppendNumber(line, record.Microseconds);
    line += '\n';
}

std::string AccessLine(const AccessRecord& record, int64_t unixMilliseconds) {
    std::string line;
    AppendAccessLine(record, unixMilliseconds, line);
    return line;
}

// What the answering threads and the writer share; the writer holds it too,
// so that it may outlive the log when left behind.
struct AccessLog::Shared {
    // Fd and Capacity are set before the writer starts and not changed after, so WriteAll can read
    // Fd without the lock.
    int Fd;
    size_t Capacity;
    std::mutex Mutex;
    std::condition_variable Wake;     // lines queued, or the stop
    std::condition_variable Drained;  // the queue written
    std::string Pending;              // lines waiting, at most Capacity bytes
    // Kept beside the bytes so that a batch the output refuses can be added to Dropped in lines.
    uint64_t PendingLines = 0;
    bool WriterWaiting = false;
    // True from the swap until the batch has been dealt with: an empty Pending alone does not mean
    // that nothing is left to write.
    bool Writing = false;
    bool Stopping = false;
    // Atomic because Dropped() hands it to readers that do not hold Mutex.
    std::atomic<uint64_t> Dropped{0};

    void Queue(std::string_view line) {
        const std::lock_guard lock(Mutex);
        // A line goes in whole or not at all: with Capacity 100 and 90 bytes waiting, 10 more fit
        // and 11 are dropped.
        if (Stopping || Pending.size() + line.size() > Capacity) {
            Dropped.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        Pending.append(line);
        ++PendingLines;
        if (WriterWaiting) Wake.notify_one();
    }

    // Whole, through short writes and interruptions; false when the output
    // refuses it.
    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(Fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    void Run() {
        std::string batch;
        // As large as Pending's reserve, so that after the swap callers again append to a buffer
        // with full room.
        batch.reserve(Capacity);
        uint64_t reported = 0;
        std::unique_lock lock(Mutex);
        while (true) {
            WriterWaiting = true;
            Wake.wait(lock, [&] { return !Pending.empty() || Stopping; });
            WriterWaiting = false;
            // Nothing pending here means a stop, so lines queued before the stop are still taken
            // first.
            if (Pending.empty()) break;
            batch.swap(Pending);
            const uint64_t lines = PendingLines;
            PendingLines = 0;
            Writing = true;
            lock.unlock();
            const uint64_t dropped = Dropped.load(std::memory_order_relaxed);
            // With 12 dropped in all and 5 already reported, the notice says 7.
            if (dropped > reported) {
                const std::string notice = "staircase-server: " + std::to_string(dropped - reported) +
                                           " access log lines dropped: standard output was not read in time\n";
                WriteAll(notice);
                reported = dropped;
            }
            if (!WriteAll(batch)) {
                Dropped.fetch_add(lines, std::memory_order_relaxed);
                reported += lines;  // gone with the output: nothing to say them to
            }
            batch.clear();
            lock.lock();
            Writing = false;
            if (Pending.empty()) Drained.notify_all();
        }
        Drained.notify_all();
    }
};

AccessLog::AccessLog(int fd, size_t capacity) : shared_(std::make_shared<Shared>()) {
    shared_->Fd = fd;
    shared_->Capacity = capacity;
    shared_->Pending.reserve(capacity);
    // The thread's own copy of the pointer keeps Shared alive until Run returns, even once the
    // AccessLog is gone.
    std::thread([shared = shared_] { shared->Run(); }).detach();
}

AccessLog::~AccessLog() { Finish(std::chrono::milliseconds(0)); }

void AccessLog::Write(const AccessRecord& record) {
    // Reused by each thread, and filled before Queue takes the lock, so that formatting holds up
    // nobody else.
    thread_local std::string line;
    line.clear();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    AppendAccessLine(record, std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), line);
    shared_->Queue(line);
}

void AccessLog::Notice(std::string_view line) { shared_->Queue(line); }

const std::atomic<uint64_t>& AccessLog::Dropped() const { return shared_->Dropped; }

void AccessLog::Finish(std::chrono::milliseconds most) {
    std::unique_lock lock(shared_->Mutex);
    if (!shared_->Stopping) {
        shared_->Stopping = true;
        shared_->Wake.notify_one();
    }
    // Waiting releases Mutex, which the writer needs to finish its batch; a second call skips the
    // stop above but waits again.
    shared_->Drained.wait_for(lock, most, [&] { return shared_->Pending.empty() && !shared_->Writing; });
}

}  // namespace staircase::server
