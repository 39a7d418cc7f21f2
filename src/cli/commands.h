// The subcommands of staircase-cli. Each takes the arguments after its name
// and returns the process exit status: 0 done, 1 missing or damaged table (or
// failed check or build), 2 bad input. Each also describes its command line,
// from which its help and the tool's list of commands are made.
#pragma once

#include <string>
#include <vector>

namespace staircase::cli {

using Arguments = std::vector<std::string>;
struct CommandSpec;

int RunIndex(const Arguments& args);
int RunPosition(const Arguments& args);
int RunMoves(const Arguments& args);
int RunBuild(const Arguments& args);
int RunAnalyse(const Arguments& args);
int RunSolve(const Arguments& args);
int RunVerify(const Arguments& args);
int RunRandom(const Arguments& args);
int RunStats(const Arguments& args);
int RunGrade(const Arguments& args);
int RunCompletion(const Arguments& args);
int RunVariants(const Arguments& args);

const CommandSpec& IndexCommand();
const CommandSpec& PositionCommand();
const CommandSpec& MovesCommand();
const CommandSpec& BuildCommand();
const CommandSpec& AnalyseCommand();
const CommandSpec& SolveCommand();
const CommandSpec& VerifyCommand();
const CommandSpec& RandomCommand();
const CommandSpec& StatsCommand();
const CommandSpec& GradeCommand();
const CommandSpec& CompletionCommand();
const CommandSpec& VariantsCommand();

}  // namespace staircase::cli
