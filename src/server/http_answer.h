// The answer to one parsed request, as HTTP: the route or the web page's
// file, the status, and the headers every answer carries (Date, caching,
// ETag, gzip when the client takes it, CORS on /api, nosniff everywhere, the
// content security policy on the page). A function of the request, the
// table and the server's facts only: no file is opened and nothing of the
// request reaches a shell or a format string.
#pragma once

#include <boost/beast/http.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/api_routes.h"
#include "server/served_table.h"

namespace staircase::server {

namespace http = boost::beast::http;

using Request = http::request<http::empty_body>;
using Response = http::response<http::string_body>;

// The longest request line and the most bytes of header fields taken.
inline constexpr size_t LongestRequestLine = 8 * 1024;
inline constexpr size_t MostHeaderBytes = 16 * 1024;

// What an answer is made from besides the request.
struct AnswerSources {
    const ServedTable& Table;
    ApiScratch& Scratch;
    const ServerFacts& Facts;
    // How long caches may keep an answer that lasts as long as the table.
    int64_t CacheMaxAge = 60;
    // The client's share of the expensive routes; null: no limit.
    WorkGate* Gate = nullptr;
};

// Fills `response` (cleared first; its body keeps its memory) with the
// answer to `request`. Keep-alive is left to the caller.
void AnswerRequest(const Request& request, const AnswerSources& sources, Response& response);

// An answer that ends the connection, for a request that could not be read
// or is refused whole (400, 414, 431, 500): {"error":"..."}, without the body
// for HEAD.
void AnswerUnreadable(unsigned status, std::string_view message, bool head, Response& response);

// Whether an If-None-Match value names `etag` or its gzip form (a list of
// tags, weak or not, or *).
bool MatchesEtag(std::string_view ifNoneMatch, std::string_view etag);

}  // namespace staircase::server
