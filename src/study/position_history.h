// The positions a user has gone through, for taking changes back and doing
// them again: a line of steps with a current one, like a browser's history.
// Going back and then making a new change drops the steps ahead.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/position.h"

namespace staircase {

class TPositionHistory {
public:
    // A history whose only step is `start`.
    explicit TPositionHistory(const TPosition& start = EmptyBoard);

    // Forgets every step and starts again from `start`.
    void Reset(const TPosition& start);

    // Makes `position` the new current step after the current one, dropping
    // the steps ahead of it.
    void Record(const TPosition& position);

    // Goes one step back or forward and returns that step's position, or
    // nothing (and stays) at the first or the last step.
    std::optional<TPosition> Undo();
    std::optional<TPosition> Redo();

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < steps_.size(); }
    const TPosition& Current() const { return steps_[current_]; }
    // The number of steps kept, and how many of them lie behind the current one.
    size_t Size() const { return steps_.size(); }
    size_t CurrentStep() const { return current_; }

private:
    std::vector<TPosition> steps_;
    size_t current_ = 0;
};

}  // namespace staircase
