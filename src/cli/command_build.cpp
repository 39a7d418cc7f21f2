#include <iostream>

#include "cli/commands.h"

namespace staircase::cli {
int RunBuild(const Arguments&) { std::cerr << "not available\n"; return 2; }
}  // namespace staircase::cli
