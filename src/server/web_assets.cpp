#include "server/web_assets.h"

namespace staircase::server {

// Filled in with the page's files; until then no path is a file.
const WebAsset* FindWebAsset(std::string_view) { return nullptr; }

}  // namespace staircase::server
