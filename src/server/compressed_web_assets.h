// The web explorer's files in gzip form, compressed once at build time from
// the same list of files as the plain ones (gzip_web_assets.cmake), for
// browsers that take gzip.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "server/web_assets.h"

namespace staircase::server {

struct CompressedWebAsset {
    std::string_view path;  // as the plain file's
    size_t plain_size;      // the plain file's bytes, to tell a stale pairing
    std::string_view gzip;
};

std::span<const CompressedWebAsset> CompressedWebAssets();

// The gzip form of `asset`, or nullptr when there is none for exactly its
// bytes.
const CompressedWebAsset* FindCompressedWebAsset(const WebAsset& asset);

}  // namespace staircase::server
