// What a build of the table costs, said below the build question: the size
// of the file it writes, its time on this computer and the memory it takes
// while it runs, and how to stop it.
#pragma once

#include <QString>
#include <optional>

namespace staircase {

// The build's peak resident memory, as bench/build_benchmark.sh measures it
// (343 MB on the development machine), rounded up.
inline constexpr int BuildPeakMegabytes = 345;
// The processor time of one build on the development machine with the
// portable finders (the slower ones), from which the time on `cores` cores
// is guessed before the first build here.
inline constexpr double BuildProcessorSeconds = 30;

// The build's time: the last build's on this computer when there was one,
// else a guess for the number of cores. Whole seconds, at least 1.
int ExpectedBuildSeconds(unsigned cores, std::optional<double> lastBuildSeconds);

// The detail of the build question, in the interface language, one fact a
// line.
QString BuildCostText(unsigned cores, std::optional<double> lastBuildSeconds);

}  // namespace staircase
