// The subcommands for a variant other than the default: each command's
// --variant hands its command line here, so that the default puzzle's own
// code paths stay as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "model/variant.h"

namespace staircase::cli {

inline constexpr OptionSpec VariantOption{
    "--variant", "V", "the puzzle, NxN-K: board and pieces (default 6x6-10; see\nstaircase-cli variants)"};

// The variant --variant names; nullopt when it is not given or names the
// default. Raises UsageError naming the variants for an unknown one.
std::optional<TVariant> ChosenVariant(const CommandLine& line);

int RunVariantIndex(const CommandLine& line, const TVariant& variant);
int RunVariantPosition(const CommandLine& line, const TVariant& variant);
int RunVariantMoves(const CommandLine& line, const TVariant& variant);
int RunVariantAnalyse(const CommandLine& line, const TVariant& variant);
int RunVariantSolve(const CommandLine& line, const TVariant& variant);
int RunVariantRandom(const CommandLine& line, const TVariant& variant);
int RunVariantStats(const CommandLine& line, const TVariant& variant);
int RunVariantVerify(const CommandLine& line, const TVariant& variant);
int RunVariantGrade(const CommandLine& line, const TVariant& variant);
int RunVariantBuild(const CommandLine& line, const TVariant& variant);

}  // namespace staircase::cli
