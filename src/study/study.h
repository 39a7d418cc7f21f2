// The study of positions, as a front end shows it but without one: the
// history of steps, the shown position, the analysis of the last position
// of ten pieces and whether it is still the shown position's, and the best
// line played a move at a time, the record of the moves played, and the
// training, in which moves are graded against the table and the answer is
// hidden. The window draws what it says and forwards presses, keys and menu
// actions to it; the tests drive it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/analysis.h"
#include "model/position.h"
#include "study/move_choice.h"
#include "study/position_history.h"
#include "study/training.h"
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
    // One step back or forward; false (and nothing changes) at either end,
    // and while training, before the step it started from.
    bool Undo();
    bool Redo();
    // Shows a kept step (an entry of the record), as undo and redo do;
    // false where they could not go.
    bool GoToStep(size_t step);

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
    // Plays the shown position's move with this path as a new step; false
    // when the rows are stale or none has the path.
    bool PlayMove(const MovePath& path);
    // Plays a move written as text (see FindWrittenMove) as a new step,
    // with or without an analysis; what was found, and nothing played
    // unless it was found.
    TWrittenMove::TKind PlayWrittenMove(std::string_view text);

    // The best line goes on only from an analysed position of ten pieces,
    // not in the house, whose best move brings it one nearer (which needs
    // the table).
    bool BestLineCanGoOn() const;
    // Plays the best move when the line can go on; false when it cannot.
    bool PlayBestLineMove();

    // The moves played since the shown step's position was set up, graded
    // when a table is given.
    TPlayRecord Record(const THuf* distances) const;

    // Training: starts from the shown position, which needs ten pieces, a
    // table and a way to go (not the house); false otherwise. The start is
    // a step set up of its own, so the record and the summary begin there.
    bool StartTraining(const THuf& distances);
    void StopTraining();
    bool Training() const { return training_.has_value(); }
    // The shown position's moves without totals, sorted by their text (then
    // by their path), which does not depend on what they cost. Empty while
    // the rows are stale.
    std::vector<TTrainingMove> TrainingMoves() const;
    // One best move of the shown position, counted in the summary; nothing
    // outside training, in the house or while the rows are stale.
    std::optional<MovePath> Hint();
    // The training has reached the house.
    bool TrainingOver() const;
    TTrainingSummary TrainingSummary() const;

    // A press on a square as training takes it: first a piece, then the
    // square it is to reach (a chain by where it ends, the shortest of
    // those that end there); pressing the chosen piece again lets it go.
    // Outside training a press toggles the square.
    enum class TPress { Toggled, Chosen, LetGo, Moved, Ignored };
    TPress Press(int32_t cell);
    // The piece chosen in training and waiting for its square.
    std::optional<int32_t> ChosenPiece() const { return chosen_; }

private:
    struct TTrainingStart {
        size_t Step = 0;
        int32_t Distance = 0;
        int32_t Hints = 0;
        const THuf* Distances = nullptr;
    };
    // Every change of the shown step ends a choice of a piece.
    void Changed() { chosen_.reset(); }

    TPositionHistory history_;
    Analysis analysis_{};
    // The position whose moves analysis_ lists.
    TPosition analysed_{};
    std::optional<TTrainingStart> training_;
    std::optional<int32_t> chosen_;
};

}  // namespace staircase
