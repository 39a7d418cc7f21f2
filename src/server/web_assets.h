// The web explorer's files, compiled into the server. A request path is only
// ever compared with this fixed list; it never names a file on disk.
#pragma once

#include <span>
#include <string_view>

namespace staircase::server {

struct WebAsset {
    std::string_view path;          // as requested, e.g. "/" or "/app.js"
    std::string_view content_type;  // e.g. "text/html; charset=utf-8"
    std::string_view body;
};

// The asset served at this exact path (no query), or nullptr.
const WebAsset* FindWebAsset(std::string_view path);

// Every asset, in the order of the list the build makes.
std::span<const WebAsset> WebAssets();

}  // namespace staircase::server
