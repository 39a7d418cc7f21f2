// The study of positions, as a front end shows it but without one: the
// table it analyses with, the history of steps, the shown position, the
// analysis of the last position of ten pieces and whether it is still the
// shown position's, the best line played a move at a time, the record of the
// moves played, random puzzles, and the training, in which moves are graded
// against the table and the answer is hidden, with its scores. Every action
// is one call that says what it changed; the study analyses each position it
// shows itself. The window draws what it says and forwards presses, keys and
// menu actions to it; the tests drive it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "model/position.h"
#include "study/move_choice.h"
#include "study/position_history.h"
#include "study/record_file.h"
#include "study/training.h"
#include "table/distance_store.h"

namespace staircase {

// What one action changed, for a front end to draw. Nothing set: nothing to
// draw.
struct TStudyChange {
    bool Position = false;  // another step is shown, with its analysis
    bool Rows = false;      // the shown position analysed again (another table)
    bool Training = false;  // training started or ended
    bool Choice = false;    // the piece chosen in training, or none now
    bool Graded = false;    // a training move was made: GradeMark() to show for a moment
    // A move was played into the shown step: the history's move to it is
    // the one to show being made.
    bool Played = false;
    // The training reached the house and is over: FinishedTraining() to
    // show, Scores() counted it.
    bool Finished = false;

    bool Any() const { return Position || Rows || Training || Choice || Graded || Played || Finished; }
    TStudyChange& operator|=(const TStudyChange& other);
};

// What a press in training that moved nothing says, until the next press
// or move: the kind, and the squares it names.
struct TPressNote {
    enum class TKind {
        None,
        PressPieceFirst,    // a press on an empty square with no piece chosen
        CannotGoThere,      // First, the chosen piece, cannot reach Second
        NoMovesForPiece,    // First, the piece just chosen, has no move
        TrainingFromStart,  // no puzzle was shown: training starts from the start position
    } Kind = TKind::None;
    int32_t First = 0;
    int32_t Second = 0;
    bool operator==(const TPressNote&) const = default;
};

// The grade of the training's last move on the square it reached.
struct TGradeMark {
    int32_t Cell = 0;
    int32_t Cost = 0;
    bool operator==(const TGradeMark&) const = default;
};

class TStudy {
public:
    explicit TStudy(const TPosition& start = EmptyBoard);

    // The table every analysis, grade and puzzle reads; null for none. A
    // training graded against the old table ends. The study keeps the
    // pointer: the table must outlive it or be replaced first.
    TStudyChange SetTable(const THuf* table);
    const THuf* Table() const { return table_; }

    // Forgets every step and the analysis and starts again from `position`,
    // which is not a step of its own (the board a start-up or a build
    // leaves) and is not analysed until Analyse is asked for.
    TStudyChange Reset(const TPosition& position);
    // Analyses the shown position (the study does it itself after every
    // other change).
    TStudyChange Analyse();
    // A change the user made: `position` becomes a new step after the
    // current one, dropping the steps ahead. It ends a training.
    TStudyChange Show(const TPosition& position);
    // A press on a square: a piece put on it or taken off, as a new step.
    TStudyChange Toggle(int32_t cell);
    // One step back or forward; nothing changes at either end, and while
    // training, before the step it started from.
    TStudyChange Undo();
    TStudyChange Redo();
    // Shows a kept step (an entry of the record), as undo and redo do;
    // nothing where they could not go.
    TStudyChange GoToStep(size_t step);

    const TPosition& Shown() const { return history_.Current(); }
    const TPositionHistory& History() const { return history_; }

    // The last analysis of ten pieces (empty before the first one). With
    // fewer or more pieces shown its rows are kept, as a grid keeps showing
    // them, but they are no moves of the shown position.
    const Analysis& Rows() const { return analysis_; }
    // Whether those rows are the moves of the shown position, so that
    // playing or marking one of them is a move of what the user sees.
    bool RowsCurrent() const { return rowsCurrent_; }
    // A row of the current analysis, or nothing when the rows are stale or
    // there is no such row.
    const AnalysisRow* Row(int row) const;

    // Plays the move of a row as it is listed: the analysis's row, in
    // training the row of TrainingMoves. Nothing when there is no such
    // current row.
    TStudyChange PlayRow(int row);
    // Plays the shown position's move with this path as a new step; nothing
    // when the rows are stale or none has the path.
    TStudyChange PlayMove(const MovePath& path);
    // The first row, outside training and outside the house: with a table a
    // best move, without one the generator's first.
    TStudyChange PlayBestMove();

    // The best line goes on only from an analysed position of ten pieces,
    // not in the house, whose best move brings it one nearer (which needs
    // the table), and not in training.
    bool BestLineCanGoOn() const;
    // The best line played a move at a time: started when it can go on,
    // stopped by the front end on any input, and by itself where it cannot
    // go on.
    bool StartBestLine();
    void StopBestLine() { bestLineRunning_ = false; }
    bool BestLineRunning() const { return bestLineRunning_; }
    // Plays the best move when the line runs and can go on; nothing, and
    // the line stopped, when it cannot. The line stops after the move that
    // ends it.
    TStudyChange PlayBestLineMove();

    // A pasted record (see record_text.h): its start shown as a new step,
    // then each move until one that is no move of its position.
    struct TReplay {
        bool IsRecord = false;  // false: the text is no record, nothing changed
        // The first move that could not be played, by its number from 1,
        // and as written; nothing when every move was played.
        std::optional<size_t> BadMove;
        std::string BadMoveText;
        TStudyChange Changed;
    };
    TReplay ReplayRecord(std::string_view text);
    // A record read from a file (record_file.h), every move of it checked:
    // its start shown as a new step, then each move, the last one shown.
    TStudyChange ShowRecord(const TRecordFile& record);

    // The moves played since the shown step's position was set up, graded
    // with the table when there is one and `graded` (training hides the
    // distances of the record it gives away).
    TPlayRecord Record(bool graded = true) const;

    // Random puzzles: a position drawn from the table's layer at
    // `distance` (1..RandomPuzzleMaxDistance), another than the shown one,
    // shown as a new step. The distance is kept as the one to offer next,
    // even when the draw fails (a layer without positions raises). Nothing
    // changes without a table or for a distance out of range.
    TStudyChange NewPuzzle(int32_t distance);
    int32_t PuzzleDistance() const { return puzzleDistance_; }
    void SetPuzzleDistance(int32_t distance) { puzzleDistance_ = distance; }
    // The draws come from this seed from here on (the front end seeds it
    // from the system, the tests with a number).
    void SeedPuzzles(uint64_t seed) { random_.seed(seed); }

    // Training: starts from the shown position, or, when that is no puzzle
    // (not ten pieces, or the house), from the start position shown as a
    // new step. The start is a step set up of its own, so the record and the
    // summary begin there.
    enum class TTrainingStart { Started, StartedFromStartPosition, NeedsTable, NeedsPosition };
    struct TTrainingAnswer {
        TTrainingStart Start = TTrainingStart::NeedsTable;
        TStudyChange Changed;
    };
    TTrainingAnswer StartTraining();
    TStudyChange StopTraining();
    bool Training() const { return training_.has_value(); }
    // The shown position's moves without totals, sorted by their text (then
    // by their path), which does not depend on what they cost. Empty while
    // the rows are stale.
    std::vector<TTrainingMove> TrainingMoves() const;
    // One best move of the shown position, counted in the summary and
    // shown (ShownHint) until the next move; nothing outside training or
    // while the rows are stale.
    std::optional<MovePath> Hint();
    const std::optional<MovePath>& ShownHint() const { return shownHint_; }
    // What training's last press that moved nothing says.
    const TPressNote& PressNote() const { return pressNote_; }
    TTrainingSummary TrainingSummary() const;
    // The last move of the training shown (its number and cost), for the
    // status line; nothing at the training's start and outside training.
    std::optional<TRecordEntry> LastTrainingMove() const;
    // The grade of the last training move made, until a training starts or
    // is left.
    const std::optional<TGradeMark>& GradeMark() const { return gradeMark_; }
    // The summary of the last training that reached the house.
    const std::optional<TTrainingSummary>& FinishedTraining() const { return finished_; }
    // The scores of the trainings that reached the house, by the distance
    // they started from; the front end keeps them between runs.
    const TTrainingScores& Scores() const { return scores_; }
    void SetScores(const TTrainingScores& scores) { scores_ = scores; }

    // A press on a square as training takes it: first a piece, then the
    // square it is to reach (a chain by where it ends, the shortest of
    // those that end there); pressing the chosen piece again lets it go.
    // Outside training a press toggles the square.
    enum class TPress { Toggled, Chosen, LetGo, Moved, Ignored };
    struct TPressAnswer {
        TPress Kind = TPress::Ignored;
        std::optional<int32_t> ChosenBefore;  // the piece chosen when the press came
        TStudyChange Changed;
    };
    TPressAnswer Press(int32_t cell);
    // A piece pressed at `from` and let go over `to` in training: the move
    // of that piece to that square, as pressing the piece and then the
    // square would make it. A release over the square pressed, or outside
    // training, does nothing (Ignored); over another piece the piece stays
    // chosen and the answer is Ignored with it as ChosenBefore.
    TPressAnswer Drop(int32_t from, int32_t to);
    // The piece chosen in training and waiting for its square.
    std::optional<int32_t> ChosenPiece() const { return chosen_; }
    // The squares the chosen piece can reach; none without a chosen piece.
    std::vector<int32_t> ReachableSquares() const;

private:
    struct TTrainingState {
        size_t Step = 0;
        int32_t Distance = 0;
        int32_t Hints = 0;
    };
    // A new step or another kept one is shown: a choice of a piece ends,
    // the shown position is analysed, a training in the house is over.
    TStudyChange Moved();
    void AnalyseShown();
    // Records a move of the shown position as a new step.
    TStudyChange RecordMove(const TPosition& successor, const MovePath& path);
    void FinishTraining();
    TPressAnswer PressWithoutNote(int32_t cell);

    const THuf* table_ = nullptr;
    TPositionHistory history_;
    Analysis analysis_{};
    bool rowsCurrent_ = false;
    std::optional<TTrainingState> training_;
    std::optional<int32_t> chosen_;
    std::optional<TGradeMark> gradeMark_;
    std::optional<MovePath> shownHint_;
    TPressNote pressNote_;
    bool bestLineRunning_ = false;
    std::optional<TTrainingSummary> finished_;
    TTrainingScores scores_{};
    int32_t puzzleDistance_ = 5;
    std::mt19937_64 random_;
};

}  // namespace staircase
