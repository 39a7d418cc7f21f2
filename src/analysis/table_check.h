// Checks that a distance table, as the bytes of a data file, is sound: the
// right size, every byte at most the greatest distance (the load's own byte
// check, table_bytes.h), distance 0 at the goal alone, and every other position one move from a position exactly one
// closer and from none closer than that, and a position and its mirror image
// in the c3-h8 diagonal at the same distance. A table with these properties
// holds exactly the least numbers of moves into the house.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace staircase {

struct TableCheckOptions {
    int64_t Sample = 0;      // positions whose moves are checked; 0: all of them
    uint64_t Seed = 1;       // chooses the sample
    int32_t Threads = 0;     // 0: all cores
    // Called about every 20 ms on the calling thread with the fraction of the
    // positions checked so far (in CheckTableFile's whole check, of the work
    // done so far).
    std::function<void(double)> Progress;
    // Set from any thread to end the check early; it then reports Stopped.
    const std::atomic<bool>* Stop = nullptr;
};

struct TableCheck {
    int64_t Size = 0;
    int64_t BadBytes = 0;          // bytes above MaxTableDistance (16), the load's limit
    int64_t FirstBadOffset = -1;
    int32_t FirstBadValue = 0;
    int64_t Zeros = 0;             // bytes holding 0, the goal's included
    bool GoalIsZero = false;
    int64_t PositionsChecked = 0;  // positions whose moves were looked at
    int64_t MoveProblems = 0;      // positions that break the rule of the moves or the mirror
    // The first problems found (goal and zeros, then moves), one line each.
    std::vector<std::string> Problems;
    bool Stopped = false;          // ended early by the Stop flag; the counts are partial

    bool SizeRight() const;
    bool Sound() const;
};

// The number of problems a check keeps the text of.
inline constexpr size_t ProblemsKept = 20;

// Checks the table on options.Threads workers (worker_team.h). A worker
// thread that cannot be started raises WorkerNotStarted, a worker or a
// progress call that throws ends the check with that exception.
TableCheck CheckTable(const uint8_t* bytes, int64_t size, const TableCheckOptions& options);

// In a whole-table check, one position in this many also has its moves
// checked with the independent generator.
inline constexpr int32_t ReferenceEvery = 1024;

// The check of a table of the right size already found equal to the build's
// own distances (table_check_file.h): its bytes as CheckTable checks them,
// and the moves of every position whose index is a multiple of
// ReferenceEvery (with their mirror images) through both the build's finder
// and the independent generator, which must give the same successors.
// options.Sample is not looked at; PositionsChecked counts the sample.
// Raises as CheckTable does.
TableCheck CheckReferenceSample(const uint8_t* bytes, const TableCheckOptions& options);

}  // namespace staircase
