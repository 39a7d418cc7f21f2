// The command line of staircase-mpi-build: the options of `staircase-cli
// build` that a cluster build takes, and its own (--parts, --resume,
// --restart). Read alike on every rank.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace staircase {

inline constexpr char ClusterProgram[] = "staircase-mpi-build";
inline constexpr char DefaultVariant[] = "6x6-10";

// The help text, --help's answer.
extern const char ClusterBuildHelp[];

struct ClusterBuildOptions {
    std::filesystem::path DataDir = ".";
    std::optional<std::filesystem::path> PartsDir;
    std::string Variant = DefaultVariant;
    int32_t Threads = 0;
    bool Resume = false;
    bool Restart = false;
    bool Force = false;
    bool Help = false;
};

// Bad arguments: what() says which (status 2).
class BadArguments : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ClusterBuildOptions ReadClusterBuildOptions(int argc, char** argv);

}  // namespace staircase
