#include "study/study.h"

#include <algorithm>
#include <array>

#include "model/position_index.h"
#include "study/grading.h"
#include "moves/move_path.h"
#include "moves/move_paths.h"
#include "moves/shortest_chain.h"
#include "study/move_choice.h"

namespace staircase {

namespace {

// What the analysis of a position without ten pieces says: nothing.
const Analysis NoAnalysis{};

}  // namespace

TStudy::TStudy(const TPosition& start) : history_(start) {}

void TStudy::Reset(const TPosition& position) {
    training_.reset();
    Changed();
    history_.Reset(position);
}

void TStudy::Show(const TPosition& position) {
    // A position set up anew is no longer the training's.
    training_.reset();
    Changed();
    history_.Record(position);
}

void TStudy::Toggle(int32_t cell) {
    if (!IsPlayableCell(cell)) return;
    TPosition position = Shown();
    position[cell] = position[cell] == Piece ? Empty : Piece;
    Show(position);
}

bool TStudy::Undo() {
    if (training_ && history_.CurrentStep() <= training_->Step) return false;
    Changed();
    return history_.Undo().has_value();
}

bool TStudy::Redo() {
    Changed();
    return history_.Redo().has_value();
}

bool TStudy::GoToStep(size_t step) {
    if (training_ && step < training_->Step) return false;
    Changed();
    return history_.GoTo(step);
}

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
    Changed();
    // The row lives in the analysis, which the new step leaves untouched.
    history_.RecordMove(analysis_.Successor(*played), played->Move);
    return true;
}

bool TStudy::PlayMove(const MovePath& path) {
    if (!RowsCurrent()) return false;
    const auto& rows = analysis_.Rows;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const AnalysisRow& r) { return r.Move == path; });
    return row != rows.end() && PlayRow(static_cast<int>(row - rows.begin()));
}

TWrittenMove::TKind TStudy::PlayWrittenMove(std::string_view text) {
    if (CountPieces(Shown()) != PieceCount) return TWrittenMove::TKind::NotLegal;
    std::array<MovePath, MaxSuccessors> paths;
    const int32_t count = ListMovePaths(Shown(), paths.data());
    const TWrittenMove written = FindWrittenMove(paths.data(), count, text);
    if (written.Kind != TWrittenMove::TKind::Found) return written.Kind;
    const MovePath& path = paths[static_cast<size_t>(written.Entry)];
    const TPosition successor = SuccessorOf(Shown(), path);
    Changed();
    history_.RecordMove(successor, path);
    return written.Kind;
}

bool TStudy::BestLineCanGoOn() const {
    return RowsCurrent() && analysis_.Distance > 0 && analysis_.Rows.front().Total == analysis_.Distance;
}

bool TStudy::PlayBestLineMove() { return BestLineCanGoOn() && PlayRow(0); }

TPlayRecord TStudy::Record(const THuf* distances) const {
    TPlayRecord record;
    const size_t shown = history_.CurrentStep();
    size_t start = shown;
    while (start > 0 && history_.MoveTo(start)) --start;
    record.StartStep = start;
    record.Start = history_.Position(start);
    // Moves keep the number of pieces, so a start of ten pieces makes every
    // position of the record one the table knows.
    record.Graded = distances != nullptr && CountPieces(record.Start) == PieceCount;
    const auto distanceOf = [&](size_t step) {
        return record.Graded ? distances->GetDistance(PositionToIndex(history_.Position(step))) : 0;
    };
    int32_t before = distanceOf(start);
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

bool TStudy::StartTraining(const THuf& distances) {
    if (CountPieces(Shown()) != PieceCount) return false;
    const int32_t distance = distances.GetDistance(PositionToIndex(Shown()));
    if (distance == 0) return false;
    Show(Shown());
    training_ = TTrainingStart{history_.CurrentStep(), distance, 0, &distances};
    return true;
}

void TStudy::StopTraining() {
    training_.reset();
    Changed();
}

std::vector<TTrainingMove> TStudy::TrainingMoves() const {
    std::vector<TTrainingMove> moves;
    if (!RowsCurrent()) return moves;
    moves.reserve(analysis_.Rows.size());
    for (const AnalysisRow& row : analysis_.Rows) moves.push_back({MoveText(row.Move), row.Move});
    std::sort(moves.begin(), moves.end(), [](const TTrainingMove& a, const TTrainingMove& b) {
        if (a.Text != b.Text) return a.Text < b.Text;
        return PathText(a.Path) < PathText(b.Path);
    });
    return moves;
}

std::optional<MovePath> TStudy::Hint() {
    if (!training_ || TrainingOver() || !RowsCurrent()) return std::nullopt;
    // The rows were analysed with the training's table or none; a hint
    // needs the distances, so it asks the table itself.
    const THuf& distances = *training_->Distances;
    const int32_t distance = distances.GetDistance(PositionToIndex(Shown()));
    for (const AnalysisRow& row : analysis_.Rows) {
        if (distances.GetDistance(row.SuccessorIndex) + 1 == distance) {
            ++training_->Hints;
            return row.Move;
        }
    }
    return std::nullopt;
}

bool TStudy::TrainingOver() const { return training_ && Shown() == GoalPosition; }

TTrainingSummary TStudy::TrainingSummary() const {
    TTrainingSummary summary;
    if (!training_) return summary;
    summary.Optimum = training_->Distance;
    summary.Hints = training_->Hints;
    summary.ReachedHouse = TrainingOver();
    const TPlayRecord record = Record(training_->Distances);
    if (!record.Current) return summary;
    for (size_t k = 0; k <= *record.Current; ++k) {
        const TRecordEntry& entry = record.Moves[k];
        ++summary.Moves;
        summary.TotalCost += entry.Cost;
        if (entry.Cost == 0) {
            ++summary.OptimalMoves;
            continue;
        }
        if (!summary.FirstMistakeStep) summary.FirstMistakeStep = entry.Step - 1;
        summary.Costly.push_back(entry);
    }
    return summary;
}

TStudy::TPress TStudy::Press(int32_t cell) {
    if (!IsPlayableCell(cell)) return TPress::Ignored;
    if (!training_) {
        Toggle(cell);
        return TPress::Toggled;
    }
    if (TrainingOver()) return TPress::Ignored;
    if (chosen_ == cell) {
        chosen_.reset();
        return TPress::LetGo;
    }
    if (Shown()[cell] == Piece) {
        chosen_ = cell;
        return TPress::Chosen;
    }
    if (!chosen_ || !RowsCurrent()) return TPress::Ignored;
    // The chain by the same listing as the rows, so that the move found is
    // one of them.
    std::array<MovePath, MaxSuccessors> paths;
    const int32_t count = ListMovePaths(Shown(), paths.data());
    const std::optional<int32_t> entry = ShortestMoveTo(paths.data(), count, *chosen_, cell);
    if (!entry || !PlayMove(paths[static_cast<size_t>(*entry)])) return TPress::Ignored;
    return TPress::Moved;
}

}  // namespace staircase
