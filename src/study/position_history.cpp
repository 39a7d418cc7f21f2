#include "study/position_history.h"

namespace staircase {

TPositionHistory::TPositionHistory(const TPosition& start) { Reset(start); }

void TPositionHistory::Reset(const TPosition& start) {
    steps_.assign(1, start);
    current_ = 0;
}

void TPositionHistory::Record(const TPosition& position) {
    steps_.resize(current_ + 1);
    steps_.push_back(position);
    ++current_;
}

std::optional<TPosition> TPositionHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    return steps_[--current_];
}

std::optional<TPosition> TPositionHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    return steps_[++current_];
}

}  // namespace staircase
