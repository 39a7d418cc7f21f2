// The analyse, solve and verify subcommands run as a separate process: bad
// input, missing and damaged tables (quick), and answers from the complete
// table that the full_table fixture builds (slow).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

// A valid position, so that in the cases below that use it only the other arguments can be at
// fault.
const std::string House = "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8";
// The program is given just the folder, so this must equal the file name it looks for there; its
// error messages are expected to contain it too.
const std::string DataFileName = "ГальмаДиагональ.dat";
// One byte for each position; verify prints this number as the expected size.
constexpr int64_t TableSize = 254'186'856;

// A folder of the test's own for a table file, removed afterwards.
class TableDirectory {
public:
    std::string Path() const { return folder_.Path().string(); }
    fs::path TablePath() const { return folder_.Path() / DataFileName; }

    // A table file of `size` zero bytes (sparse) with one byte set.
    void MakeTable(int64_t size, int64_t offset = -1, char value = 0) const {
        { std::ofstream create(TablePath(), std::ios::binary); }
        // The block above has closed the stream, and opening it emptied any earlier file. Growing
        // it from nothing makes every byte read as zero, so nothing of a previous table remains.
        fs::resize_file(TablePath(), static_cast<uintmax_t>(size));
        if (offset < 0) return;
        // Opening with both in and out keeps the contents; out alone would cut the file back to
        // nothing and lose its size.
        std::fstream file(TablePath(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(offset);
        file.put(value);
    }

private:
    ScratchFolder folder_{"staircase-cli"};
};

struct RejectedCase {
    std::vector<std::string> args;
    std::string named;  // a part of the message
};

// The folder stays empty throughout. A missing table gives status 1, so status 2 shows that the
// input was refused before the table mattered.
TEST(AnalyseCommands, BadInputIsRejectedWithStatusTwo) {
    const TableDirectory directory;
    const std::vector<RejectedCase> cases = {
        {{"analyse"}, "missing argument"},
        {{"analyse", "h5 g6 h6 f7 g7 h7 e8 f8 g8"}, "9"},
        {{"analyse", "h5 g6 h6 f7 g7 h7 e8 f8 g8 x9"}, "x9"},
        {{"analyse", House, "--data"}, "--data needs a value"},
        {{"analyse", House, "--sample", "5"}, "unknown option \"--sample\""},
        {{"solve", House, "--force"}, "unknown option \"--force\""},
        {{"solve", "c3 c3 d3 e3 f3 g3 h3 c4 d4 e4"}, "c3"},
        {{"verify", "--sample", "0"}, "--sample"},
        {{"verify", "--sample", "ten"}, "ten"},
        {{"verify", "--seed", "-1"}, "--seed"},
        {{"verify", "c3"}, "unexpected argument \"c3\""},
        {{"grade"}, "missing argument"},
        {{"grade", "h5 g6 h6 f7 g7 h7 e8 f8 g8", "h5g5"}, "9"},
        {{"grade", "h5", "g6", "h6", "f7", "g7", "h7", "e8", "f8", "g8", "x9", "h5g5"}, "x9"},
        {{"grade", House, "--seed", "1"}, "unknown option \"--seed\""},
    };
    for (const RejectedCase& c : cases) {
        std::vector<std::string> args = c.args;
        // The folder goes in right after the subcommand, so a case's own arguments keep their
        // place at the end. The case ending in a bare "--data" becomes analyse --data folder House
        // --data, and its last option still lacks a value.
        args.insert(args.begin() + 1, {"--data", directory.Path()});
        // After the insertion args[3] is the case's first own argument; a case with the subcommand
        // alone has only three entries.
        SCOPED_TRACE(args[0] + " " + (args.size() > 3 ? args[3] : ""));
        const CliResult result = RunCli(STAIRCASE_CLI, args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    }
}

TEST(AnalyseCommands, MissingOrDamagedTableGivesStatusOne) {
    const TableDirectory directory;
    // Size, offset and value are passed on to MakeTable, where an offset of -1 leaves every byte
    // zero.
    struct TableCase {
        const char* name;
        int64_t size;  // -1: no file
        int64_t offset;
        char value;
        std::string named;
    };
    const std::vector<TableCase> tables = {
        {"missing", -1, -1, 0, "no distance table"},
        {"short", 10'000, -1, 0, "found 10000 bytes"},
        {"byte 99", TableSize, 5, 99, "found 99 at offset 5"},
    };
    for (const TableCase& table : tables) {
        SCOPED_TRACE(table.name);
        // The cases share one folder, so the file of the case before has to go; for the first case
        // there is none, and remove then just returns false.
        fs::remove(directory.TablePath());
        if (table.size >= 0) directory.MakeTable(table.size, table.offset, table.value);
        // Both read the table the same way; a full-size file is slow to
        // make, so only analyse reads that one.
        const std::vector<std::string> commands =
            table.size == TableSize ? std::vector<std::string>{"analyse"} : std::vector<std::string>{"analyse", "solve"};
        for (const std::string& command : commands) {
            const CliResult result = RunCli(STAIRCASE_CLI, {command, House, "--data", directory.Path()});
            EXPECT_EQ(result.status, 1) << command;
            EXPECT_EQ(result.out, "") << command;
            EXPECT_NE(result.err.find(table.named), std::string::npos) << command << ": " << result.err;
            EXPECT_NE(result.err.find(DataFileName), std::string::npos) << command << ": " << result.err;
        }
        // A small sample is enough, because each of these faults shows in the file's presence,
        // size or bytes and not in the moves.
        const CliResult verify = RunCli(STAIRCASE_CLI, {"verify", "--data", directory.Path(), "--sample", "10"});
        EXPECT_EQ(verify.status, 1);
        // The two streams are joined because the test fixes only the wording, not whether verify
        // reports it as a result or as an error.
        EXPECT_NE((verify.out + verify.err).find(table.size < 0 ? "no distance table" : "not sound"),
                  std::string::npos)
            << verify.out << verify.err;
    }
}

// An all-zero table of the right size has every byte at most 16 but distance
// 0 everywhere: verify names both what passed and what failed.
TEST(AnalyseCommands, VerifyReportsEachCheck) {
    const TableDirectory directory;
    directory.MakeTable(TableSize);
    // The samples of 100 and 1 cover the plural and the singular wording.
    struct SampleCase {
        std::string sample;
        std::string checked;
    };
    for (const SampleCase& c : {SampleCase{"100", "100 positions checked (a random sample of 100, seed 1)"},
                                SampleCase{"1", "1 position checked (a random sample of 1, seed 1)"}}) {
        const CliResult result = RunCli(STAIRCASE_CLI, {"verify", "--data", directory.Path(), "--sample", c.sample});
        EXPECT_EQ(result.status, 1);
        const std::vector<std::string> lines = Lines(result.out);
        // An assertion that ends the test here, since the fixed indices up to 4 and back() below
        // would otherwise read past a shorter output.
        ASSERT_GE(lines.size(), 6u) << result.out;
        EXPECT_EQ(lines[1], "size: 254186856 bytes, expected 254186856: ok");
        EXPECT_EQ(lines[2], "bytes at most 16: ok");
        // The goal does read 0, yet the check fails because all the other positions read 0 as
        // well. The count equals the file size, as each byte is one position.
        EXPECT_EQ(lines[3],
                  "distance 0 at the goal (index 44989) alone: 254186856 positions with distance 0, goal 0: FAILED");
        // No --seed is passed, so the seed 1 in this line is the command's default.
        EXPECT_NE(lines[4].find(c.checked), std::string::npos) << lines[4];
        EXPECT_EQ(lines.back(), "not sound");
    }
    // One byte is one byte.
    directory.MakeTable(1);
    // No --sample is needed to keep this quick: a file of the wrong size is judged by its size,
    // without a search or a read.
    const CliResult tiny = RunCli(STAIRCASE_CLI, {"verify", "--data", directory.Path()});
    EXPECT_EQ(tiny.status, 1);
    EXPECT_NE(tiny.out.find("size: 1 byte, expected 254186856: FAILED"), std::string::npos) << tiny.out << tiny.err;
}

}  // namespace
}  // namespace staircase::testing
