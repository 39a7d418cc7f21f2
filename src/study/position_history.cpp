/*
 * Keeps a vector of steps and an index into it: recording cuts the vector behind the index and
 * appends, while undo, redo and jumps only move the index.
 */
#include "study/position_history.h"

namespace staircase {

TPositionHistory::TPositionHistory(const TPosition& start) { Reset(start); }

void TPositionHistory::Reset(const TPosition& start) {
    steps_.assign(1, Step{start, std::nullopt});
    current_ = 0;
}

void TPositionHistory::Record(const TPosition& position) { Append({position, std::nullopt}); }

void TPositionHistory::RecordMove(const TPosition& position, const MovePath& move) { Append({position, move}); }

// The step comes as a copy, so a position held in steps_ itself can be recorded.
void TPositionHistory::Append(Step step) {
    // With steps 0 to 4 and current_ at 2, steps 3 and 4 go and the new one becomes step 3.
    steps_.resize(current_ + 1);
    steps_.push_back(step);
    ++current_;
}

std::optional<TPosition> TPositionHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    return steps_[--current_].Position;
}

std::optional<TPosition> TPositionHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    return steps_[++current_].Position;
}

bool TPositionHistory::GoTo(size_t step) {
    if (step >= steps_.size()) return false;
    current_ = step;
    return true;
}

}  // namespace staircase
