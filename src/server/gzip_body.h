// gzip for answers, when the client says it takes it: one deflater per
// thread, reset for each answer, so that compressing allocates nothing once
// the thread's buffers have grown.
#pragma once

#include <string>
#include <string_view>

namespace staircase::server {

// Whether an Accept-Encoding value allows gzip: "gzip" (or "x-gzip", or "*"
// when gzip is not named) with a quality above 0.
bool AcceptsGzip(std::string_view acceptEncoding);

// Replaces `body` by its gzip form.
void GzipInPlace(std::string& body);

// The ETag of an answer's gzip form: the plain one with "-gzip" before its
// closing quote, so that caches never take one form for the other.
std::string GzipEtag(std::string_view etag);

}  // namespace staircase::server
