// The Date header's value for answers: the current second in the form HTTP
// asks for ("Sun, 06 Nov 1994 08:49:37 GMT"), formatted once per second and
// thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace staircase::server {

// Valid on the calling thread until its next call.
std::string_view HttpDateNow();

// The form for a moment given in seconds since 1970.
std::string_view HttpDate(int64_t unixSeconds);

}  // namespace staircase::server
