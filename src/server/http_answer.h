// The answer to one parsed request, as HTTP: the route or the web page's
// file, the status, and the headers every answer carries (caching, ETag,
// CORS on /api, nosniff everywhere, the content security policy on the
// page). A function of the request and the table only: no file is opened
// and nothing of the request reaches a shell or a format string.
#pragma once

#include <boost/beast/http.hpp>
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

// Fills `response` (cleared first; its body keeps its memory) with the
// answer to `request`. Keep-alive is left to the caller.
void AnswerRequest(const Request& request, const ServedTable& table, ApiScratch& scratch, Response& response);

// An answer that ends the connection, for a request that could not be read
// (400, 414, 431): {"error":"..."}.
void AnswerUnreadable(unsigned status, std::string_view message, Response& response);

// Whether an If-None-Match value names `etag` (a list of tags, weak or not,
// or *).
bool MatchesEtag(std::string_view ifNoneMatch, std::string_view etag);

}  // namespace staircase::server
