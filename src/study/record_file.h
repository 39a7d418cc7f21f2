// A position or a record kept in a text file: the text that copying the
// record gives (record_text.h), the position alone on its first line and
// each move on a line of its own, which `staircase-cli grade POSITION -`
// reads too. A file is read whole before anything is shown: a line that is
// no position, or no move of the position it is played in, refuses the
// file and is named by its number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/position.h"
#include "model/position_error.h"
#include "moves/move_path.h"
#include "study/training.h"

namespace staircase {

// A file without a line that says something is the empty board, which is
// how the empty board is written (no squares).
// Files larger than this are no position or record of this program.
inline constexpr size_t MaxRecordFileBytes = 1 << 20;

struct TRecordFile {
    TPosition Start{};
    std::vector<MovePath> Moves;  // played from Start in turn
};

struct TRecordFileError {
    enum class TKind {
        TooLarge,    // more than MaxRecordFileBytes
        NotText,     // a zero byte: a file of another kind
        BadPosition, // the first line that says something is no position
        BadMove,     // a later line is no move of its position
        MovesNeedTenPieces,  // a move after a start of other than ten pieces
    } Kind = TKind::BadPosition;
    size_t Line = 0;               // from 1; 0 for the whole file
    std::string LineText;          // the line's position or move, without its comment
    PositionError Position{};      // what is wrong with a BadPosition line
    bool operator==(const TRecordFileError&) const = default;
};

using TRecordFileRead = std::variant<TRecordFile, TRecordFileError>;

TRecordFileRead ReadRecordFile(std::string_view text);

// The text of a position file: the position alone.
std::string PositionFileText(const TPosition& position);

}  // namespace staircase
