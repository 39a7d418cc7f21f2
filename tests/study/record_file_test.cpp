// Positions and records in files: what the window writes is read back the
// same, and a file that is no position or record is refused with the number
// of its first bad line.
#include <gtest/gtest.h>

#include <array>

#include "model/board_setups.h"
#include "model/position_text.h"
#include "moves/move_paths.h"
#include "study/record_file.h"
#include "study/record_text.h"
#include "study/study.h"

namespace staircase {
namespace {

using TKind = TRecordFileError::TKind;

// The empty board is written as no squares at all, as copying it gives it:
// a file without a position line is the empty board.
TEST(RecordFile, AFileWithoutSquaresIsTheEmptyBoard) {
    for (const std::string text : {"", "\n", "# only a comment\n  \n"}) {
        const TRecordFileRead read = ReadRecordFile(text);
        ASSERT_TRUE(std::holds_alternative<TRecordFile>(read)) << text;
        EXPECT_EQ(std::get<TRecordFile>(read).Start, EmptyBoard);
    }
}

TEST(RecordFile, APositionFileReadsBackAsItsBoard) {
    TPosition nine = StartPosition;
    nine[CellOf(0, 0)] = Empty;
    for (const TPosition& position : {StartPosition, GoalPosition, EmptyBoard, nine}) {
        const TRecordFileRead read = ReadRecordFile(PositionFileText(position));
        ASSERT_TRUE(std::holds_alternative<TRecordFile>(read)) << FormatPosition(position);
        EXPECT_EQ(std::get<TRecordFile>(read).Start, position);
        EXPECT_TRUE(std::get<TRecordFile>(read).Moves.empty());
    }
}

// A record played in the study, written as the window saves it (graded,
// with the distances behind '#', and not), reads back as the same start and
// the same paths, jump chains included.
TEST(RecordFile, ARecordFileReadsBackAsItsMoves) {
    TStudy study;
    study.Show(StartPosition);
    // The first listed moves, a chain among them where there is one.
    std::array<MovePath, MaxSuccessors> paths;
    for (int k = 0; k < 6; ++k) {
        const int32_t count = ListMovePaths(study.Shown(), paths.data());
        int32_t pick = 0;
        for (int32_t entry = 0; entry < count; ++entry)
            if (paths[static_cast<size_t>(entry)].Length > 2) pick = entry;
        study.PlayMove(paths[static_cast<size_t>(pick)]);
    }
    TPlayRecord record = study.Record(false);
    ASSERT_EQ(record.Moves.size(), 6u);
    for (const bool graded : {false, true}) {
        record.Graded = graded;
        const TRecordFileRead read = ReadRecordFile(RecordText(record));
        ASSERT_TRUE(std::holds_alternative<TRecordFile>(read));
        const TRecordFile& file = std::get<TRecordFile>(read);
        EXPECT_EQ(file.Start, StartPosition);
        ASSERT_EQ(file.Moves.size(), record.Moves.size());
        for (size_t k = 0; k < file.Moves.size(); ++k) EXPECT_EQ(file.Moves[k], record.Moves[k].Path) << k;
    }
}

TEST(RecordFile, ABadFileNamesItsFirstBadLine) {
    const std::string start = FormatPosition(StartPosition);
    const struct {
        std::string Text;
        TKind Kind;
        size_t Line;
        std::string LineText;
    } cases[] = {
        {"c3 d3 zz\n", TKind::BadPosition, 1, "c3 d3 zz"},
        {"# saved\n\nc3 c3\n", TKind::BadPosition, 3, "c3 c3"},
        {start + "\nc3-c4 # 13\n", TKind::BadMove, 2, "c3-c4"},
        {"# saved\n" + start + "\n\ne3-f4\nf4-f4\n", TKind::BadMove, 5, "f4-f4"},
        {start + "\r\ne3-f4\r\nhello\r\n", TKind::BadMove, 3, "hello"},
        {"c3 d3\nc3-c4\n", TKind::MovesNeedTenPieces, 2, "c3-c4"},
        {std::string("c3\0d3", 5), TKind::NotText, 0, ""},
        {std::string(MaxRecordFileBytes + 1, ' '), TKind::TooLarge, 0, ""},
    };
    for (const auto& [text, kind, line, lineText] : cases) {
        const TRecordFileRead read = ReadRecordFile(text);
        ASSERT_TRUE(std::holds_alternative<TRecordFileError>(read)) << text.substr(0, 40);
        const TRecordFileError& error = std::get<TRecordFileError>(read);
        EXPECT_EQ(error.Kind, kind) << text.substr(0, 40);
        EXPECT_EQ(error.Line, line) << text.substr(0, 40);
        EXPECT_EQ(error.LineText, lineText) << text.substr(0, 40);
    }
}

}  // namespace
}  // namespace staircase
