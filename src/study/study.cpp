/*
 * Carries out a user's actions on the shown position and keeps the analysis, the training and the
 * history in step with it. Apart from Reset, actions that show another position change history_
 * first and then run Moved, which drops the choice, hint and note, analyses the position and ends
 * a training that has reached GoalPosition. Set-up positions come through Show, which leaves
 * training first; single moves come through RecordMove, which grades them while training. Records
 * and training summaries are not stored as moves are played but computed from the history when
 * asked for.
 */
#include "study/study.h"

#include <algorithm>
#include <array>

#include "analysis/random_draw.h"
#include "model/board_setups.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "moves/move_path.h"
#include "moves/move_paths.h"
#include "moves/shortest_chain.h"
#include "study/grading.h"
#include "study/move_choice.h"
#include "study/record_text.h"

namespace staircase {

TStudyChange& TStudyChange::operator|=(const TStudyChange& other) {
    Position |= other.Position;
    Rows |= other.Rows;
    Training |= other.Training;
    Choice |= other.Choice;
    Graded |= other.Graded;
    Played |= other.Played;
    Finished |= other.Finished;
    return *this;
}

TStudy::TStudy(const TPosition& start) : history_(start) {}

TStudyChange TStudy::SetTable(const THuf* table) {
    // A training grades against the table it started with; it ends rather
    // than read one that is about to go.
    TStudyChange change = StopTraining();
    table_ = table;
    // The rows of the shown position take the new table's totals; a board
    // that was not analysed (a build's last position) stays so.
    if (rowsCurrent_) {
        AnalyseShown();
        change.Rows = true;
    }
    return change;
}

TStudyChange TStudy::Reset(const TPosition& position) {
    training_.reset();
    chosen_.reset();
    analysis_ = {};
    rowsCurrent_ = false;
    history_.Reset(position);
    return {.Position = true};
}

TStudyChange TStudy::Analyse() {
    AnalyseShown();
    return {.Rows = true};
}

// For a board of other than ten pieces only rowsCurrent_ changes, and analysis_ keeps the rows of
// an earlier position. Code that treats a row as a move of the shown position must therefore check
// rowsCurrent_ first.
void TStudy::AnalyseShown() {
    Analysis analysis = AnalysePosition(Shown(), table_);
    rowsCurrent_ = analysis.TenPieces;
    if (analysis.TenPieces) analysis_ = std::move(analysis);
}

// Runs after the history has changed, since it works on whatever Shown now gives. Choice is read
// before chosen_ is cleared, so it is reported only when there was a piece to let go.
TStudyChange TStudy::Moved() {
    TStudyChange change{.Position = true, .Choice = chosen_.has_value()};
    chosen_.reset();
    shownHint_.reset();
    pressNote_ = {};
    AnalyseShown();
    if (training_ && Shown() == GoalPosition) {
        FinishTraining();
        change.Training = true;
        change.Finished = true;
    }
    return change;
}

TStudyChange TStudy::Show(const TPosition& position) {
    // A position set up anew is no longer the training's.
    const bool training = training_.has_value();
    // Done before Moved runs: setting up the goal position by hand would otherwise count as a
    // finished training.
    training_.reset();
    history_.Record(position);
    TStudyChange change = Moved();
    change.Training |= training;
    return change;
}

TStudyChange TStudy::Toggle(int32_t cell) {
    if (!IsPlayableCell(cell)) return {};
    TPosition position = Shown();
    position[cell] = position[cell] == Piece ? Empty : Piece;
    return Show(position);
}

TStudyChange TStudy::Undo() {
    // A training that started at step 3 can go back from step 4 to step 3, but not from step 3 to
    // step 2.
    if (training_ && history_.CurrentStep() <= training_->Step) return {};
    if (!history_.Undo()) return {};
    return Moved();
}

// Needs no check for training: starting one drops the steps ahead, so a step that can be redone
// lies after the training's start.
TStudyChange TStudy::Redo() {
    if (!history_.Redo()) return {};
    return Moved();
}

TStudyChange TStudy::GoToStep(size_t step) {
    if (training_ && step < training_->Step) return {};
    if (!history_.GoTo(step)) return {};
    return Moved();
}

const AnalysisRow* TStudy::Row(int row) const {
    if (!rowsCurrent_ || row < 0 || row >= static_cast<int>(analysis_.Rows.size())) return nullptr;
    return &analysis_.Rows[static_cast<size_t>(row)];
}

TStudyChange TStudy::RecordMove(const TPosition& successor, const MovePath& path) {
    // Recorded before grading, so the position the move left is found one step behind the current
    // one. The callers pass moves of current rows only, which means ten pieces on both sides of
    // the move and an index the table can be asked for.
    history_.RecordMove(successor, path);
    if (!training_ || !table_) {
        TStudyChange change = Moved();
        change.Played = true;
        return change;
    }
    // The grade on the square reached, read before a move into the house
    // ends the training.
    const int32_t before = table_->GetDistance(PositionToIndex(history_.Position(history_.CurrentStep() - 1)));
    gradeMark_ = TGradeMark{path.Reached(), MoveCost(before, table_->GetDistance(PositionToIndex(successor)))};
    TStudyChange change = Moved();
    change.Graded = true;
    change.Played = true;
    return change;
}

// The same row number can mean different moves in and out of training, because training sorts its
// list by text. There the row is turned into a path first, and PlayMove finds the analysis row
// with that path.
TStudyChange TStudy::PlayRow(int row) {
    if (training_) {
        // Training lists its moves by their text.
        const std::vector<TTrainingMove> moves = TrainingMoves();
        if (row < 0 || row >= static_cast<int>(moves.size())) return {};
        return PlayMove(moves[static_cast<size_t>(row)].Path);
    }
    const AnalysisRow* played = Row(row);
    if (!played) return {};
    return RecordMove(analysis_.Successor(*played), played->Move);
}

TStudyChange TStudy::PlayMove(const MovePath& path) {
    if (!rowsCurrent_) return {};
    const auto& rows = analysis_.Rows;
    // The whole path is compared, not just its ends, so two chains between the same squares stay
    // different moves.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const AnalysisRow& r) { return r.Move == path; });
    if (row == rows.end()) return {};
    return RecordMove(analysis_.Successor(*row), row->Move);
}

TStudyChange TStudy::PlayBestMove() {
    if (training_ || Shown() == GoalPosition) return {};
    return PlayRow(0);
}

// rowsCurrent_ is tested before the analysis is read, as its distance may belong to an earlier
// position. The first row's total has to equal the position's distance, so that playing it loses
// nothing.
bool TStudy::BestLineCanGoOn() const {
    return !training_ && rowsCurrent_ && analysis_.Distance > 0 && analysis_.Rows.front().Total == analysis_.Distance;
}

bool TStudy::StartBestLine() {
    bestLineRunning_ = BestLineCanGoOn();
    return bestLineRunning_;
}

TStudyChange TStudy::PlayBestLineMove() {
    // Tested again although StartBestLine did so, because the shown position, the table or the
    // training may have changed between two moves.
    if (!bestLineRunning_ || !BestLineCanGoOn()) {
        bestLineRunning_ = false;
        return {};
    }
    const TStudyChange change = PlayRow(0);
    // Testing after the move as well turns the flag off with the last move, so a caller need not
    // make one more call to learn that the line is over.
    if (!BestLineCanGoOn()) bestLineRunning_ = false;
    return change;
}

TStudy::TReplay TStudy::ReplayRecord(std::string_view text) {
    TReplay replay;
    const TRecordLines lines = SplitRecordText(text);
    // A position alone is not taken for a record, so the caller can still handle that text in
    // another way.
    if (lines.Moves.empty()) return replay;
    TPosition start;
    try {
        start = ParsePositionOrIndex(lines.Start);
    } catch (const InputError&) {
        // Returns before Show, so a start that cannot be read leaves the history and a running
        // training as they were.
        return replay;
    }
    replay.IsRecord = true;
    replay.Changed = Show(start);
    std::array<MovePath, MaxSuccessors> paths;
    for (size_t k = 0; k < lines.Moves.size(); ++k) {
        const int32_t count = ListMovePaths(Shown(), paths.data());
        const TWrittenMove written = FindWrittenMove(paths.data(), count, lines.Moves[k]);
        if (written.Kind != TWrittenMove::TKind::Found) {
            // The moves before the bad one stay played: when the third move fails, BadMove is 3
            // and the history ends after the second.
            replay.BadMove = k + 1;
            replay.BadMoveText = std::string(lines.Moves[k]);
            break;
        }
        const MovePath& path = paths[static_cast<size_t>(written.Entry)];
        // Goes straight to the history, as the study's own RecordMove would analyse each position
        // on the way.
        history_.RecordMove(SuccessorOf(Shown(), path), path);
    }
    // One analysis, of where the record ends.
    replay.Changed |= Moved();
    return replay;
}

// The moves are played without a look at whether they are legal, so the record has to be one whose
// moves were checked in turn from its start, as ReadRecordFile does.
TStudyChange TStudy::ShowRecord(const TRecordFile& record) {
    TStudyChange change = Show(record.Start);
    for (const MovePath& path : record.Moves) history_.RecordMove(SuccessorOf(Shown(), path), path);
    // One analysis, of where the record ends.
    change |= Moved();
    return change;
}

TPlayRecord TStudy::Record(bool graded) const {
    TPlayRecord record;
    const size_t shown = history_.CurrentStep();
    // Walks back over steps that have a move to the nearest one set up. With steps 0 and 1 set up,
    // moves to steps 2, 3 and 4, and step 3 shown, the start is step 1, the entries are numbered 1
    // to 3, and Current is 3 - 1 - 1 = 1, the second entry.
    size_t start = shown;
    while (start > 0 && history_.MoveTo(start)) --start;
    record.StartStep = start;
    record.Start = history_.Position(start);
    // Moves keep the number of pieces, so a start of ten pieces makes every
    // position of the record one the table knows.
    record.Graded = graded && table_ != nullptr && CountPieces(record.Start) == PieceCount;
    // Gives 0 without asking for an index when the record is not graded, which covers boards of
    // other than ten pieces.
    const auto distanceOf = [&](size_t step) {
        return record.Graded ? table_->GetDistance(PositionToIndex(history_.Position(step))) : 0;
    };
    int32_t before = distanceOf(start);
    // Runs on past the shown step, so moves that were taken back but can still be redone are part
    // of the record. It stops at the next position set up.
    for (size_t step = start + 1; step < history_.Size() && history_.MoveTo(step); ++step) {
        TRecordEntry entry;
        entry.Number = static_cast<int32_t>(step - start);
        entry.Step = step;
        entry.Path = *history_.MoveTo(step);
        if (record.Graded) {
            entry.DistanceAfter = distanceOf(step);
            entry.Cost = MoveCost(before, entry.DistanceAfter);
            before = entry.DistanceAfter;
        }
        record.Moves.push_back(entry);
    }
    if (shown > start) record.Current = shown - start - 1;
    return record;
}

TStudyChange TStudy::NewPuzzle(int32_t distance) {
    if (!table_ || distance < 1 || distance > RandomPuzzleMaxDistance) return {};
    puzzleDistance_ = distance;
    // Two draws at once, so that a draw that gives the shown position can
    // give another one without a second walk over the table.
    const std::vector<int32_t> drawn = DrawAtDistance(*table_, distance, 2, random_);
    const int32_t shown = PositionToIndex(Shown());
    TPosition position;
    IndexToPosition(drawn[0] == shown ? drawn[1] : drawn[0], position);
    return Show(position);
}

TStudy::TTrainingAnswer TStudy::StartTraining() {
    TTrainingAnswer answer;
    if (!table_) return answer;
    // The pieces are counted first, because the table is only asked about positions of ten. A
    // distance of 0 leaves nothing to solve.
    const auto canStart = [this] {
        return CountPieces(Shown()) == PieceCount && table_->GetDistance(PositionToIndex(Shown())) != 0;
    };
    answer.Start = TTrainingStart::Started;
    if (!canStart()) {
        // No puzzle on the board: the start position's.
        answer.Changed = Show(StartPosition);
        answer.Start = TTrainingStart::StartedFromStartPosition;
        if (!canStart()) {
            // The start position stays on the board in this case, and answer.Changed already says
            // so.
            answer.Start = TTrainingStart::NeedsPosition;
            return answer;
        }
    }
    // Records the shown position once more as a step without a move. Record stops its walk back
    // there, so moves played before the training do not enter its summary.
    answer.Changed |= Show(Shown());
    // Set only after Show, which would have cleared it.
    training_ = TTrainingState{history_.CurrentStep(), table_->GetDistance(PositionToIndex(Shown())), 0};
    gradeMark_.reset();
    bestLineRunning_ = false;
    // The note has to wait until here too, since Moved clears it inside Show.
    if (answer.Start == TTrainingStart::StartedFromStartPosition)
        pressNote_ = {.Kind = TPressNote::TKind::TrainingFromStart};
    answer.Changed.Training = true;
    return answer;
}

// Gives an empty change when no training runs, so SetTable can call it without asking. The
// history, the scores and the last finished summary are left alone.
TStudyChange TStudy::StopTraining() {
    if (!training_) return {};
    TStudyChange change{.Training = true, .Choice = chosen_.has_value()};
    training_.reset();
    chosen_.reset();
    gradeMark_.reset();
    shownHint_.reset();
    pressNote_ = {};
    return change;
}

// The summary is taken while training_ is still set, as TrainingSummary returns an empty one
// without it. Scores are kept by starting distance, counted from 1: a training that began at
// distance 5 goes to scores_[4]. It counts as solved without fault only if no move lost anything
// and no hint was taken.
void TStudy::FinishTraining() {
    finished_ = TrainingSummary();
    scores_[static_cast<size_t>(finished_->Optimum - 1)].Count(finished_->TotalCost == 0 && finished_->Hints == 0);
    training_.reset();
}

std::vector<TTrainingMove> TStudy::TrainingMoves() const {
    std::vector<TTrainingMove> moves;
    if (!rowsCurrent_) return moves;
    moves.reserve(analysis_.Rows.size());
    for (const AnalysisRow& row : analysis_.Rows) moves.push_back({MoveText(row.Move), row.Move});
    std::sort(moves.begin(), moves.end(), [](const TTrainingMove& a, const TTrainingMove& b) {
        if (a.Text != b.Text) return a.Text < b.Text;
        // Moves with the same short text are ordered by their full path, so the list does not
        // depend on the order of the analysis.
        return PathText(a.Path) < PathText(b.Path);
    });
    return moves;
}

// table_ is not tested, because a training cannot start without a table and SetTable ends it
// before changing the pointer.
std::optional<MovePath> TStudy::Hint() {
    if (!training_ || !rowsCurrent_) return std::nullopt;
    // The rows' totals are the table's; a best move leads one nearer.
    const int32_t distance = table_->GetDistance(PositionToIndex(Shown()));
    for (const AnalysisRow& row : analysis_.Rows) {
        // At distance 7 this takes the first row whose successor is at distance 6.
        if (table_->GetDistance(row.SuccessorIndex) + 1 == distance) {
            // Counted on each call, so asking twice in the same position counts two hints.
            ++training_->Hints;
            shownHint_ = row.Move;
            return row.Move;
        }
    }
    return std::nullopt;
}

// Judges only the moves that lead to the shown step. A mistake that was taken back is no longer
// counted, while hints stay counted because they are kept in training_ and not in the history.
TTrainingSummary TStudy::TrainingSummary() const {
    TTrainingSummary summary;
    if (!training_) return summary;
    summary.Optimum = training_->Distance;
    summary.Hints = training_->Hints;
    summary.ReachedHouse = Shown() == GoalPosition;
    const TPlayRecord record = Record();
    // Without a current entry the training stands at its start, and the counts stay at zero.
    if (!record.Current) return summary;
    for (size_t k = 0; k <= *record.Current; ++k) {
        const TRecordEntry& entry = record.Moves[k];
        ++summary.Moves;
        summary.TotalCost += entry.Cost;
        if (entry.Cost == 0) {
            ++summary.OptimalMoves;
            continue;
        }
        // The step before the move, where the better choice was still open: a first costly move
        // into step 6 gives 5.
        if (!summary.FirstMistakeStep) summary.FirstMistakeStep = entry.Step - 1;
        summary.Costly.push_back(entry);
    }
    return summary;
}

std::optional<TRecordEntry> TStudy::LastTrainingMove() const {
    if (!training_) return std::nullopt;
    const TPlayRecord record = Record();
    if (!record.Current) return std::nullopt;
    return record.Moves[*record.Current];
}

TStudy::TPressAnswer TStudy::Press(int32_t cell) {
    TPressAnswer answer = PressWithoutNote(cell);
    using TKind = TPressNote::TKind;
    // Every press replaces the note of the one before; a move has cleared it.
    if (!training_ || answer.Kind == TPress::Moved) return answer;
    switch (answer.Kind) {
        case TPress::Chosen:
            // chosen_ already holds the new piece here, so ReachableSquares answers for it.
            pressNote_ = ReachableSquares().empty() ? TPressNote{TKind::NoMovesForPiece, cell} : TPressNote{};
            break;
        case TPress::Ignored:
            // Uses the choice from before the press. A refused square leaves the piece chosen, so
            // another target can be pressed at once.
            pressNote_ = answer.ChosenBefore ? TPressNote{TKind::CannotGoThere, *answer.ChosenBefore, cell}
                                             : TPressNote{TKind::PressPieceFirst};
            break;
        default:
            pressNote_ = {};
            break;
    }
    // The status line that shows the note is the front end's to redraw.
    answer.Changed.Choice = true;
    return answer;
}

TStudy::TPressAnswer TStudy::PressWithoutNote(int32_t cell) {
    TPressAnswer answer;
    // Copied before anything below can change it, as a move that succeeds clears chosen_.
    answer.ChosenBefore = chosen_;
    if (!IsPlayableCell(cell)) return answer;
    if (!training_) {
        answer.Kind = TPress::Toggled;
        answer.Changed = Toggle(cell);
        return answer;
    }
    // Has to come before the test for a piece: the chosen square holds one too, and would be
    // chosen again instead of let go.
    if (chosen_ == cell) {
        chosen_.reset();
        answer.Kind = TPress::LetGo;
        answer.Changed.Choice = true;
        return answer;
    }
    if (Shown()[cell] == Piece) {
        chosen_ = cell;
        answer.Kind = TPress::Chosen;
        answer.Changed.Choice = true;
        return answer;
    }
    if (!chosen_ || !rowsCurrent_) return answer;
    // The chain by the same listing as the rows, so that the move found is
    // one of them.
    std::array<MovePath, MaxSuccessors> paths;
    const int32_t count = ListMovePaths(Shown(), paths.data());
    const std::optional<int32_t> entry = ShortestMoveTo(paths.data(), count, *chosen_, cell);
    if (!entry) return answer;
    answer.Changed = PlayMove(paths[static_cast<size_t>(*entry)]);
    // If PlayMove changed nothing, the answer stays Ignored.
    if (answer.Changed.Any()) answer.Kind = TPress::Moved;
    return answer;
}

// Brings the choice to the state that pressing the piece would leave and then hands the target to
// Press, so a drag and two presses make the same move and give the same notes.
TStudy::TPressAnswer TStudy::Drop(int32_t from, int32_t to) {
    TPressAnswer answer;
    answer.ChosenBefore = chosen_;
    if (!training_ || from == to || !IsPlayableCell(from) || !IsPlayableCell(to) || Shown()[from] != Piece)
        return answer;
    // The piece was chosen by its press; a press that let it go is undone.
    if (chosen_ != from) {
        chosen_ = from;
        answer.Changed.Choice = true;
    }
    answer.ChosenBefore = chosen_;
    // Handled here because Press would take the other piece as the new choice.
    if (Shown()[to] == Piece) {
        pressNote_ = {TPressNote::TKind::CannotGoThere, from, to};
        answer.Changed.Choice = true;
        return answer;
    }
    TPressAnswer moved = Press(to);
    // Keeps the change of choice made above, which Press knows nothing about.
    moved.Changed |= answer.Changed;
    return moved;
}

// Several chains can end on the same square, so a square is added only once. The squares follow
// the order of TrainingMoves.
std::vector<int32_t> TStudy::ReachableSquares() const {
    std::vector<int32_t> cells;
    if (!chosen_ || !training_) return cells;
    for (const TTrainingMove& move : TrainingMoves())
        if (move.Path.Leaving() == *chosen_ && std::find(cells.begin(), cells.end(), move.Path.Reached()) == cells.end())
            cells.push_back(move.Path.Reached());
    return cells;
}

}  // namespace staircase
