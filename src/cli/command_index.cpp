#include <iostream>

#include "cli/commands.h"

namespace staircase::cli {
int RunIndex(const Arguments&) { std::cerr << "not available\n"; return 2; }
int RunPosition(const Arguments&) { std::cerr << "not available\n"; return 2; }
int RunMoves(const Arguments&) { std::cerr << "not available\n"; return 2; }
}  // namespace staircase::cli
