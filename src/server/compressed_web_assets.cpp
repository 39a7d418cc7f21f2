/*
 * Searches the gzip list for an entry whose path and recorded plain length both match the asset's.
 */
#include "server/compressed_web_assets.h"

namespace staircase::server {

const CompressedWebAsset* FindCompressedWebAsset(const WebAsset& asset) {
    for (const CompressedWebAsset& compressed : CompressedWebAssets())
        if (compressed.path == asset.path && compressed.plain_size == asset.body.size()) return &compressed;
    return nullptr;
}

}  // namespace staircase::server
