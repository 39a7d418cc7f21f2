// One line per answered request on standard output: the time (UTC, to the
// millisecond), the client's address, the method, the target, the status,
// the body's bytes and the microseconds from the request's head read to its
// answer written. The target is outside input: it is escaped and cut short
// like every echo of input in the tool's messages.
#pragma once

#include <cstdint>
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

// The line, with its line break, as written.
std::string AccessLine(const AccessRecord& record, int64_t unixMilliseconds);

// Writes the line for `record` now, in one write so that lines of threads
// never mix.
void WriteAccessLine(const AccessRecord& record);

}  // namespace staircase::server
