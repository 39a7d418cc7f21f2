#include "server/access_log.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "cli/command_line.h"

namespace staircase::server {

namespace {

void AppendNumber(std::string& line, int64_t number, int width = 0) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    for (auto length = end - digits; length < width; ++length) line += '0';
    line.append(digits, end);
}

}  // namespace

std::string AccessLine(const AccessRecord& record, int64_t unixMilliseconds) {
    const std::time_t seconds = unixMilliseconds / 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::string line;
    line.reserve(160);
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
    line += cli::OneLine(record.Method, 20);
    line += ' ';
    line += cli::OneLine(record.Target, 300);
    line += ' ';
    AppendNumber(line, record.Status);
    line += ' ';
    AppendNumber(line, static_cast<int64_t>(record.Bytes));
    line += ' ';
    AppendNumber(line, record.Microseconds);
    line += '\n';
    return line;
}

void WriteAccessLine(const AccessRecord& record) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string line = AccessLine(record, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    // A log that cannot be written (a closed or full standard output) does
    // not stop the answers.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

}  // namespace staircase::server
