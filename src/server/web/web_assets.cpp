#include "server/web_assets.h"

namespace staircase::server {

// A handful of files: a scan is as quick as any map.
const WebAsset* FindWebAsset(std::string_view path) {
    for (const WebAsset& asset : WebAssets())
        if (asset.path == path) return &asset;
    return nullptr;
}

}  // namespace staircase::server
