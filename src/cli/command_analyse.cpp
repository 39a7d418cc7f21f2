#include <iostream>

#include "cli/commands.h"

namespace staircase::cli {
int RunAnalyse(const Arguments&) { std::cerr << "not available\n"; return 2; }
int RunSolve(const Arguments&) { std::cerr << "not available\n"; return 2; }
int RunVerify(const Arguments&) { std::cerr << "not available\n"; return 2; }
}  // namespace staircase::cli
