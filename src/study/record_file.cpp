/*
 * Turns the text of a file into a start position and a list of checked moves, or into the first
 * error met. The first line that is not blank gives the start, and each later one is looked up
 * among the legal moves of the position reached so far, which then advances by that move.
 */
#include "study/record_file.h"

#include <array>

#include "model/position_input.h"
#include "model/position_text.h"
#include "moves/move_paths.h"
#include "study/move_choice.h"
#include "study/record_text.h"

namespace staircase {

TRecordFileRead ReadRecordFile(std::string_view text) {
    using TKind = TRecordFileError::TKind;
    if (text.size() > MaxRecordFileBytes) return TRecordFileError{.Kind = TKind::TooLarge};
    if (text.find('\0') != std::string_view::npos) return TRecordFileError{.Kind = TKind::NotText};
    TRecordFile file{.Start = EmptyBoard};
    bool started = false;
    TPosition shown{};
    std::array<MovePath, MaxSuccessors> paths;
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = MoveOfLine(text.substr(0, end));
        // A last line without a newline takes the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty()) continue;
        if (!started) {
            try {
                // Any board the window can show, as copying a position gives it.
                file.Start = ParseSquaresOrIndex(line);
            } catch (const InputError& error) {
                return TRecordFileError{.Kind = TKind::BadPosition, .Line = number, .LineText = std::string(line),
                                        .Position = error.Error};
            }
            started = true;
            shown = file.Start;
            continue;
        }
        // The moves are listed for positions of ten pieces only.
        if (CountPieces(shown) != PieceCount)
            return TRecordFileError{.Kind = TKind::MovesNeedTenPieces, .Line = number, .LineText = std::string(line)};
        const int32_t count = ListMovePaths(shown, paths.data());
        const TWrittenMove written = FindWrittenMove(paths.data(), count, line);
        if (written.Kind != TWrittenMove::TKind::Found)
            return TRecordFileError{.Kind = TKind::BadMove, .Line = number, .LineText = std::string(line)};
        const MovePath& path = paths[static_cast<size_t>(written.Entry)];
        file.Moves.push_back(path);
        // The next line is matched against the position after this move, so the order of the lines
        // matters.
        shown = SuccessorOf(shown, path);
    }
    return file;
}

std::string PositionFileText(const TPosition& position) { return FormatPosition(position) + '\n'; }

}  // namespace staircase
