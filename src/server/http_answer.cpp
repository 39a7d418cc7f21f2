#include "server/http_answer.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#include "server/web_assets.h"

namespace staircase::server {

namespace {

constexpr std::string_view JsonType = "application/json; charset=utf-8";
constexpr std::string_view KeptADay = "public, max-age=86400";

// Headers of every answer, and of every answer outside /api.
void CommonHeaders(Response& response, bool api) {
    response.set("X-Content-Type-Options", "nosniff");
    if (api)
        response.set(http::field::access_control_allow_origin, "*");
    else
        response.set("Content-Security-Policy", "default-src 'self'");
}

// The body's length in Content-Length; for HEAD the length a GET would get,
// without the body.
void SetBody(Response& response, bool head) {
    response.content_length(response.body().size());
    if (head) response.body().clear();
}

// The ETag of a file of the page: its bytes' hash with the program's version,
// worked out once per file and thread.
const std::string& AssetEtag(const WebAsset& asset) {
    thread_local std::unordered_map<const WebAsset*, std::string> tags;
    std::string& tag = tags[&asset];
    if (tag.empty()) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(std::hash<std::string_view>()(asset.body)));
        tag = std::string("\"") + STAIRCASE_VERSION + "-page-" + hash + '"';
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
    response.set(http::field::allow, "GET, HEAD");
    response.set(http::field::content_type, JsonType);
    response.set(http::field::cache_control, "no-store");
    CommonHeaders(response, api);
    ErrorJson("only GET and HEAD are answered here", response.body());
    SetBody(response, head);
}

void AnswerPage(const Request& request, std::string_view path, Response& response) {
    const bool get = request.method() == http::verb::get;
    const bool head = request.method() == http::verb::head;
    const WebAsset* asset = FindWebAsset(path);
    if (asset == nullptr) {
        response.result(http::status::not_found);
        response.set(http::field::content_type, JsonType);
        response.set(http::field::cache_control, "no-store");
        CommonHeaders(response, false);
        ErrorJson("not found", response.body());
        SetBody(response, head);
        return;
    }
    if (!get && !head) return MethodNotAllowed(response, false, false);
    const std::string& etag = AssetEtag(*asset);
    CommonHeaders(response, false);
    response.set(http::field::etag, etag);
    // The page changes with the program: asked again each time, answered
    // with 304 while it is the same.
    response.set(http::field::cache_control, "no-cache");
    if (NotModified(request, etag, response)) return;
    response.set(http::field::content_type, asset->content_type);
    response.body().assign(asset->body);
    SetBody(response, head);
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
        if (tag == etag) return true;
    }
    return false;
}

void AnswerRequest(const Request& request, const ServedTable& table, ApiScratch& scratch, Response& response) {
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
    if (IsApiRoute(path) && request.method() != http::verb::get && !head)
        return MethodNotAllowed(response, true, false);
    const ApiAnswer answer = AnswerApi(path, query, table, scratch, response.body());
    response.result(answer.Status);
    response.set(http::field::content_type, JsonType);
    CommonHeaders(response, true);
    if (answer.Cache == Caching::Table) {
        response.set(http::field::etag, table.Etag);
        response.set(http::field::cache_control, KeptADay);
        if (NotModified(request, table.Etag, response)) return;
    } else {
        response.set(http::field::cache_control, "no-store");
    }
    SetBody(response, head);
}

void AnswerUnreadable(unsigned status, std::string_view message, Response& response) {
    response.base().clear();
    response.body().clear();
    response.version(11);
    response.result(status);
    response.set(http::field::content_type, JsonType);
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Content-Security-Policy", "default-src 'self'");
    ErrorJson(message, response.body());
    response.keep_alive(false);
    SetBody(response, false);
}

}  // namespace staircase::server
