// The positions a user has gone through, for taking changes back and doing
// them again: a line of steps with a current one, like a browser's history.
// Going back and then making a new change drops the steps ahead. Each step
// knows whether a move led to it or the user set it up (a press, a paste, a
// menu position), so that the moves since the last set-up can be read back.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/position.h"
#include "moves/move_generator.h"

namespace staircase {

class TPositionHistory {
public:
    // A history whose only step is `start`.
    explicit TPositionHistory(const TPosition& start = EmptyBoard);

    // Forgets every step and starts again from `start`.
    void Reset(const TPosition& start);

    // Makes `position` the new current step after the current one, dropping
    // the steps ahead of it: a position set up by the user.
    void Record(const TPosition& position);
    // The same for the position a move leads to, with the move.
    void RecordMove(const TPosition& position, const MovePath& move);

    // Goes one step back or forward and returns that step's position, or
    // nothing (and stays) at the first or the last step.
    std::optional<TPosition> Undo();
    std::optional<TPosition> Redo();
    // Makes a kept step the current one, as undo and redo do; false (and
    // nothing changes) for a step that is not kept.
    bool GoTo(size_t step);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < steps_.size(); }
    const TPosition& Current() const { return steps_[current_].Position; }
    // The number of steps kept, and how many of them lie behind the current one.
    size_t Size() const { return steps_.size(); }
    size_t CurrentStep() const { return current_; }

    // A kept step's position, and the move that led to it (none for a
    // position set up, and for the first step).
    const TPosition& Position(size_t step) const { return steps_[step].Position; }
    const std::optional<MovePath>& MoveTo(size_t step) const { return steps_[step].Move; }

private:
    struct Step {
        TPosition Position;
        std::optional<MovePath> Move;
    };
    void Append(Step step);

    std::vector<Step> steps_;
    size_t current_ = 0;
};

}  // namespace staircase
