// What the trainer keeps beside the study: the record of the moves played,
// the moves as training lists them, the summary at its end, and the scores
// kept per distance. Plain data; TStudy runs the training.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "moves/move_generator.h"
#include "model/position.h"
#include "table/distance_store.h"

namespace staircase {

// One move of the record: the moves played since the position was last set
// up (by a press, a paste, a menu position or a random puzzle).
struct TRecordEntry {
    int32_t Number = 0;    // from 1
    size_t Step = 0;       // the history step the move leads to
    MovePath Path;
    int32_t DistanceAfter = 0;  // with a table only
    int32_t Cost = 0;           // with a table only; see MoveCost
};

struct TPlayRecord {
    size_t StartStep = 0;  // the step set up, before the first move
    TPosition Start{};
    std::vector<TRecordEntry> Moves;
    // The entry of the shown step; nothing when the start is shown.
    std::optional<size_t> Current;
    bool Graded = false;  // distances and costs come from a table
};

// A move of the shown position as training lists it: by its text, without
// what it costs, so that the order gives nothing away.
struct TTrainingMove {
    std::string Text;  // the square left and the square reached, "c3g7"
    MovePath Path;
};

struct TTrainingSummary {
    int32_t Optimum = 0;       // the distance where the training started
    int32_t Moves = 0;         // moves made up to the shown step
    int32_t OptimalMoves = 0;  // of them, best moves
    int32_t TotalCost = 0;
    int32_t Hints = 0;
    bool ReachedHouse = false;
    std::vector<TRecordEntry> Costly;  // the moves that cost, in order
    // The step before the first move that cost, from where the best line can
    // be shown; nothing when every move was a best one.
    std::optional<size_t> FirstMistakeStep;
};

// The greatest distance a random puzzle is drawn from.
inline constexpr int32_t RandomPuzzleMaxDistance = 16;

// The most any score counts to; a count there stays there, so that a score
// kept for years (or written by hand) never wraps round.
inline constexpr int32_t MaxScoreCount = 1'000'000'000;

// One distance's scores: the trainings that reached the house, those of
// them solved with best moves only and without a hint, and the longest run
// of such solutions in a row. Each count is within 0..MaxScoreCount.
struct TDistanceScore {
    int32_t Tries = 0;
    int32_t SolvedOptimally = 0;
    int32_t Streak = 0;
    int32_t BestStreak = 0;

    void Count(bool optimal) {
        Add(Tries);
        if (!optimal) {
            Streak = 0;
            return;
        }
        Add(SolvedOptimally);
        Add(Streak);
        if (Streak > BestStreak) BestStreak = Streak;
    }

private:
    static void Add(int32_t& count) {
        if (count < MaxScoreCount) ++count;
    }
};

// The scores by the distance a training started from, 1 to the greatest a
// table stores, at [distance - 1].
using TTrainingScores = std::array<TDistanceScore, MaxStoredDistance>;

}  // namespace staircase
