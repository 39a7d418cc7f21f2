#include "server/http_answer.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "server/compressed_web_assets.h"
#include "server/gzip_body.h"
#include "server/http_date.h"
#include "server/web_assets.h"

namespace staircase::server {

namespace {

constexpr std::string_view JsonType = "application/json; charset=utf-8";
constexpr std::string_view HtmlType = "text/html; charset=utf-8";
// The page loads only its own files, is framed by no one and has no forms
// that post elsewhere.
constexpr std::string_view PagePolicy =
    "default-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr std::string_view ApiMethods = "GET, HEAD, OPTIONS";
// Shorter answers gain too little from gzip to pay for it.
constexpr size_t SmallestCompressed = 512;

constexpr std::string_view NotFoundPage =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Not found - staircase</title>"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"></head>\n"
    "<body><h1>Not found</h1><p>There is no page at this address. The staircase explorer is at "
    "<a href=\"/\">the start page</a>.</p></body>\n</html>\n";

// Headers of every answer, and of every answer inside or outside /api.
void CommonHeaders(Response& response, bool api) {
    response.set(http::field::date, HttpDateNow());
    response.set("X-Content-Type-Options", "nosniff");
    if (api) {
        response.set(http::field::access_control_allow_origin, "*");
        response.set(http::field::access_control_expose_headers, "ETag, Retry-After");
    } else {
        response.set("Content-Security-Policy", PagePolicy);
        response.set("Referrer-Policy", "no-referrer");
    }
}

// The body's length in Content-Length; for HEAD the length a GET would get,
// without the body.
void SetBody(Response& response, bool head) {
    response.content_length(response.body().size());
    if (head) response.body().clear();
}

bool TakesGzip(const Request& request) {
    const auto accept = request.find(http::field::accept_encoding);
    return accept != request.end() && AcceptsGzip(accept->value());
}

// The ETags of a file of the page (plain and gzip): its bytes' hash with
// the program's version, worked out once per file and thread.
const std::pair<std::string, std::string>& AssetEtags(const WebAsset& asset) {
    thread_local std::unordered_map<const WebAsset*, std::pair<std::string, std::string>> tags;
    auto& tag = tags[&asset];
    if (tag.first.empty()) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(std::hash<std::string_view>()(asset.body)));
        tag.first = std::string("\"") + STAIRCASE_VERSION + "-page-" + hash + '"';
        tag.second = GzipEtag(tag.first);
    }
    return tag;
}

// 304 when the client holds the answer already: the headers without a body.
bool NotModified(const Request& request, std::string_view etag, Response& response) {
    const auto match = request.find(http::field::if_none_match);
    if (match == request.end() || !MatchesEtag(match->value(), etag)) return false;
    response.result(http::status::not_modified);
    response.body().clear();
    return true;
}

void MethodNotAllowed(Response& response, bool api, bool head) {
    response.result(http::status::method_not_allowed);
    response.set(http::field::allow, ApiMethods);
    response.set(http::field::content_type, JsonType);
    response.set(http::field::cache_control, "no-store");
    CommonHeaders(response, api);
    ErrorJson("only GET, HEAD and OPTIONS are answered here", response.body());
    SetBody(response, head);
}

// OPTIONS: what may be asked here, and for /api a CORS preflight's answer,
// kept by the browser for a day.
void Options(Response& response, bool api) {
    response.result(http::status::no_content);
    response.set(http::field::allow, ApiMethods);
    CommonHeaders(response, api);
    if (api) {
        response.set(http::field::access_control_allow_methods, ApiMethods);
        response.set(http::field::access_control_allow_headers, "If-None-Match");
        response.set(http::field::access_control_max_age, "86400");
    }
    response.set(http::field::cache_control, "no-store");
}

void AnswerPage(const Request& request, std::string_view path, Response& response) {
    const bool get = request.method() == http::verb::get;
    const bool head = request.method() == http::verb::head;
    const WebAsset* asset = FindWebAsset(path);
    if (asset == nullptr) {
        // A browser's address: a page that says so, and leads back.
        response.result(http::status::not_found);
        response.set(http::field::content_type, HtmlType);
        response.set(http::field::cache_control, "no-store");
        CommonHeaders(response, false);
        response.body().assign(NotFoundPage);
        SetBody(response, head);
        return;
    }
    if (request.method() == http::verb::options) return Options(response, false);
    if (!get && !head) return MethodNotAllowed(response, false, head);
    const CompressedWebAsset* compressed = TakesGzip(request) ? FindCompressedWebAsset(*asset) : nullptr;
    const auto& [plainEtag, gzipEtag] = AssetEtags(*asset);
    const std::string& etag = compressed != nullptr ? gzipEtag : plainEtag;
    CommonHeaders(response, false);
    response.set(http::field::etag, etag);
    response.set(http::field::vary, "Accept-Encoding");
    // The page changes with the program: asked again each time, answered
    // with 304 while it is the same.
    response.set(http::field::cache_control, "no-cache");
    if (NotModified(request, plainEtag, response)) return;
    response.set(http::field::content_type, asset->content_type);
    if (compressed != nullptr) {
        response.set(http::field::content_encoding, "gzip");
        response.body().assign(compressed->gzip);
    } else {
        response.body().assign(asset->body);
    }
    SetBody(response, head);
}

void SetCacheFor(Response& response, int64_t seconds) {
    char value[48] = "public, max-age=";
    const auto end = std::to_chars(value + 16, value + sizeof value, seconds).ptr;
    response.set(http::field::cache_control, std::string_view(value, static_cast<size_t>(end - value)));
}

// One tag of an If-None-Match list against an ETag and its gzip form, both
// strong tags: "X" matches "X" and "X-gzip".
bool SameTag(std::string_view tag, std::string_view etag) {
    if (tag == etag) return true;
    constexpr std::string_view Suffix = "-gzip\"";
    return etag.size() >= 2 && tag.size() == etag.size() - 1 + Suffix.size() &&
           tag.substr(0, etag.size() - 1) == etag.substr(0, etag.size() - 1) && tag.ends_with(Suffix);
}

}  // namespace

bool MatchesEtag(std::string_view ifNoneMatch, std::string_view etag) {
    while (!ifNoneMatch.empty()) {
        const size_t comma = ifNoneMatch.find(',');
        std::string_view tag = ifNoneMatch.substr(0, comma);
        ifNoneMatch = comma == std::string_view::npos ? std::string_view() : ifNoneMatch.substr(comma + 1);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag == "*") return true;
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (SameTag(tag, etag)) return true;
    }
    return false;
}

void AnswerRequest(const Request& request, const AnswerSources& sources, Response& response) {
    response.base().clear();
    response.body().clear();
    response.result(http::status::ok);
    response.version(11);
    const std::string_view target = request.target();
    const size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    if (!IsApiPath(path)) return AnswerPage(request, path, response);

    const bool head = request.method() == http::verb::head;
    if (IsApiRoute(path) && request.method() == http::verb::options) return Options(response, true);
    if (IsApiRoute(path) && request.method() != http::verb::get && !head)
        return MethodNotAllowed(response, true, head);
    const ServedTable& table = sources.Table;
    const ApiAnswer answer =
        AnswerApi(path, query, table, sources.Scratch, sources.Facts, sources.Gate, response.body());
    response.result(answer.Status);
    response.set(http::field::content_type, JsonType);
    CommonHeaders(response, true);
    if (answer.RetryAfter > 0) {
        char seconds[24];
        const auto end = std::to_chars(seconds, seconds + sizeof seconds, answer.RetryAfter).ptr;
        response.set(http::field::retry_after, std::string_view(seconds, static_cast<size_t>(end - seconds)));
    }
    const bool gzip = response.body().size() >= SmallestCompressed && TakesGzip(request);
    if (answer.Cache == Caching::Table) {
        // Kept briefly, then asked again with the ETag: a table loaded again
        // reaches every cache within the max-age.
        const std::string& etag = answer.Etag != nullptr ? *answer.Etag : table.Etag;
        const std::string& gzipEtag = answer.GzipEtag != nullptr ? *answer.GzipEtag : table.GzipEtag;
        response.set(http::field::etag, gzip ? gzipEtag : etag);
        response.set(http::field::vary, "Accept-Encoding");
        SetCacheFor(response, sources.CacheMaxAge);
        if (NotModified(request, etag, response)) return;
    } else {
        response.set(http::field::vary, "Accept-Encoding");
        response.set(http::field::cache_control, "no-store");
    }
    if (gzip) {
        GzipInPlace(response.body());
        response.set(http::field::content_encoding, "gzip");
    }
    SetBody(response, head);
}

void AnswerUnreadable(unsigned status, std::string_view message, bool head, Response& response) {
    response.base().clear();
    response.body().clear();
    response.version(11);
    response.result(status);
    response.set(http::field::content_type, JsonType);
    response.set(http::field::cache_control, "no-store");
    response.set(http::field::date, HttpDateNow());
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Content-Security-Policy", PagePolicy);
    ErrorJson(message, response.body());
    response.keep_alive(false);
    SetBody(response, head);
}

}  // namespace staircase::server
