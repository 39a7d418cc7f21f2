#include "study/study.h"

namespace staircase {

namespace {

// What the analysis of a position without ten pieces says: nothing.
const Analysis NoAnalysis{};

}  // namespace

TStudy::TStudy(const TPosition& start) : history_(start) {}

void TStudy::Reset(const TPosition& position) { history_.Reset(position); }

void TStudy::Show(const TPosition& position) { history_.Record(position); }

void TStudy::Toggle(int32_t cell) {
    if (!IsPlayableCell(cell)) return;
    TPosition position = Shown();
    position[cell] = position[cell] == Piece ? Empty : Piece;
    history_.Record(position);
}

bool TStudy::Undo() { return history_.Undo().has_value(); }

bool TStudy::Redo() { return history_.Redo().has_value(); }

const Analysis& TStudy::Analyse(const TPosition& position, const THuf* distances) {
    Analysis analysis = AnalysePosition(position, distances);
    if (!analysis.TenPieces) return NoAnalysis;
    analysis_ = std::move(analysis);
    analysed_ = position;
    return analysis_;
}

bool TStudy::RowsCurrent() const { return !analysis_.Rows.empty() && analysed_ == Shown(); }

const AnalysisRow* TStudy::Row(int row) const {
    if (!RowsCurrent() || row < 0 || row >= static_cast<int>(analysis_.Rows.size())) return nullptr;
    return &analysis_.Rows[static_cast<size_t>(row)];
}

bool TStudy::PlayRow(int row) {
    const AnalysisRow* played = Row(row);
    if (!played) return false;
    // The row lives in the analysis, which the new step leaves untouched.
    history_.Record(played->Successor);
    return true;
}

bool TStudy::BestLineCanGoOn() const {
    return RowsCurrent() && analysis_.Distance > 0 && analysis_.Rows.front().Total == analysis_.Distance;
}

bool TStudy::PlayBestLineMove() { return BestLineCanGoOn() && PlayRow(0); }

}  // namespace staircase
