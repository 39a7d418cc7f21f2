// The subcommands of staircase-cli. Each takes the arguments after its name
// and returns the process exit status: 0 done, 1 missing or damaged table (or
// failed check), 2 bad input.
#pragma once

#include <string>
#include <vector>

namespace staircase::cli {

using Arguments = std::vector<std::string>;

int RunIndex(const Arguments& args);
int RunPosition(const Arguments& args);
int RunMoves(const Arguments& args);
int RunBuild(const Arguments& args);
int RunAnalyse(const Arguments& args);
int RunSolve(const Arguments& args);
int RunVerify(const Arguments& args);

}  // namespace staircase::cli
