// The OpenAPI 3.1 document of the API under /api (openapi.json.in, with the
// program's version), served at /api/openapi.json.
#pragma once

#include <string_view>

namespace staircase::server {

std::string_view OpenApiDocument();

}  // namespace staircase::server
