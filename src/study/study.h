// The study of positions, as a front end shows it but without one: the
// history of steps, the shown position, the analysis of the last position
// of ten pieces and whether it is still the shown position's, and the best
// line played a move at a time. The window draws what it says and forwards
// presses, keys and menu actions to it; the tests drive it alone.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/analysis.h"
#include "model/position.h"
#include "study/position_history.h"
#include "table/distance_store.h"

namespace staircase {

class TStudy {
public:
    explicit TStudy(const TPosition& start = EmptyBoard);

    // Forgets every step and starts again from `position`, which is not a
    // step of its own (the board a start-up or a build leaves).
    void Reset(const TPosition& position);
    // A change the user made: `position` becomes a new step after the
    // current one, dropping the steps ahead.
    void Show(const TPosition& position);
    // A press on a square: a piece put on it or taken off, as a new step.
    void Toggle(int32_t cell);
    // One step back or forward; false (and nothing changes) at either end.
    bool Undo();
    bool Redo();

    const TPosition& Shown() const { return history_.Current(); }
    const TPositionHistory& History() const { return history_; }

    // Analyses `position` (the front end passes the one it shows) with the
    // table, which may be null (no table: moves without totals). With ten
    // pieces the analysis becomes the current one; otherwise the rows of the
    // last analysis of ten pieces are kept, as a grid keeps showing them,
    // but they are no moves of the shown position.
    const Analysis& Analyse(const TPosition& position, const THuf* distances);

    // The last analysis of ten pieces (empty before the first one).
    const Analysis& Rows() const { return analysis_; }
    // Whether those rows are the moves of the shown position, so that
    // playing or marking one of them is a move of what the user sees.
    bool RowsCurrent() const;
    // A row of the current analysis, or nothing when the rows are stale or
    // there is no such row.
    const AnalysisRow* Row(int row) const;

    // Plays a row's move as a new step; false when Row(row) gives nothing.
    bool PlayRow(int row);

    // The best line goes on only from an analysed position of ten pieces,
    // not in the house, whose best move brings it one nearer (which needs
    // the table).
    bool BestLineCanGoOn() const;
    // Plays the best move when the line can go on; false when it cannot.
    bool PlayBestLineMove();

private:
    TPositionHistory history_;
    Analysis analysis_{};
    // The position whose moves analysis_ lists.
    TPosition analysed_{};
};

}  // namespace staircase
