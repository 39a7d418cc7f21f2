/*
 * Formats a count of seconds as HTTP's UTC date in a per-thread buffer, and reuses the current
 * second's text until the clock moves.
 */
#include "server/http_date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace staircase::server {

std::string_view HttpDate(int64_t unixSeconds) {
    // Fixed English names, whatever the locale; tm_wday 0 is Sunday.
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The returned view points here, so the thread's next call overwrites it.
    thread_local char text[40];
    const std::time_t seconds = unixSeconds;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_mon counts from 0 and tm_year from 1900: 10 and 94 give Nov 1994.
    const int length = std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", Days[utc.tm_wday],
                                     utc.tm_mday, Months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                                     utc.tm_sec);
    return {text, static_cast<size_t>(length)};
}

std::string_view HttpDateNow() {
    // Starting at -1 makes a thread's first call fill the still empty text.
    thread_local int64_t second = -1;
    thread_local std::string_view text;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (now != second) {
        text = HttpDate(now);
        second = now;
    }
    return text;
}

}  // namespace staircase::server
