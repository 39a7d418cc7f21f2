// The tool with --variant, run as a user runs it: a small variant built into
// a scratch folder once, then every command against it, and the faults a
// user meets (an unknown variant, a position of another board, a table of
// another variant's size).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

// Builds one small table into a scratch folder and runs the tool against it, comparing exit
// status, output and messages. The suite setup makes the folder and keeps the build's result; the
// tests then share both, passing the folder as --data. Nothing here changes that folder after the
// build: the second build is expected to be refused, and the test that needs a wrong table makes
// its own folder. A test that adds a file to the shared folder would upset the checks on its
// contents.
class VariantCommands : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The build's status is only stored here;
    // BuildWritesTheTableAndItsLayers asserts it, so after a failed build the other tests fail on
    // their own expectations.
    static void SetUpTestSuite() {
        // The folder has to exist before the next line, since Data() dereferences the pointer.
        folder_ = new ScratchFolder("variant-cli");
        built_ = Run({"build", "--variant", "5x5-6", "--data", Data()});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // Valid only between suite setup and teardown; outside them folder_ is null.
    static std::string Data() { return folder_->Path().string(); }
    static CliResult Run(const std::vector<std::string>& args, const CliSetup& setup = {}) {
        return RunCli(STAIRCASE_CLI, args, setup);
    }

    static inline ScratchFolder* folder_ = nullptr;
    static inline CliResult built_;
};

TEST_F(VariantCommands, BuildWritesTheTableAndItsLayers) {
    ASSERT_EQ(built_.status, 0) << built_.err;
    // The total follows the line for distance 10 directly, so this one search also shows that 10
    // is the last layer.
    EXPECT_NE(built_.out.find("      10         352  #\n   total      177100\n"), std::string::npos) << built_.out;
    EXPECT_NE(built_.err.find("5x5-6, 177100 placements"), std::string::npos) << built_.err;
    // The whole listing is compared, so a temporary file left behind by the build would fail here
    // too.
    EXPECT_EQ(folder_->Names(), std::vector<std::string>{"staircase-5x5-6.dat"});
    // One byte per placement: the 6 pieces on 25 squares have 177100 placements.
    EXPECT_EQ(std::filesystem::file_size(folder_->Path() / "staircase-5x5-6.dat"), 177100u);
    // A second build is refused without --force.
    const CliResult again = Run({"build", "--variant", "5x5-6", "--data", Data()});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("a table is already there"), std::string::npos) << again.err;
}

TEST_F(VariantCommands, AnswersFromTheTable) {
    const std::string start = "d4 e4 f4 d5 e5 d6";
    // In the grade case the start is 9 from home. After d6e7 8 remain, so that move costs 8 + 1 -
    // 9 = 0; after e5f6 still 8 remain, so it costs 8 + 1 - 8 = 1.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"index", "h6 g7 h7 f8 g8 h8"}, "221\n"},
        {{"position", "221"}, "h6 g7 h7 f8 g8 h8\n"},
        {{"solve", "h6 g7 h7 f8 g8 h8"}, ""},
        {{"solve", "g6 g7 h7 f8 g8 h8"}, "g6-h6 0\n"},
        {{"grade", start, "d6e7", "e5f6"}, "d6e7 d6-e7 8 0\ne5f6 e5-f6 8 1\nmoves 2, optimum 9, cost 1\n"},
        {{"verify"}, "table: " + Data() + "/staircase-5x5-6.dat\nevery placement: ok\nsound\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--variant", "5x5-6", "--data", Data()});
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, 0) << c.args[0] << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.args[0];
    }
    // The start: its distance first, then the moves best first, each
    // piece's best last.
    const CliResult analysis = Run({"analyse", start, "--variant", "5x5-6", "--data", Data()});
    // Seven characters take in the distance, the line end and the first move with its blank, but
    // leave that move's total open.
    EXPECT_EQ(analysis.out.substr(0, 7), "9\nd4f6 ");
    EXPECT_NE(analysis.out.find("\npieces: d4=9 e4=9 f4=9 d5=9 e5=10 d6=9\n"), std::string::npos) << analysis.out;
    // Every move of a solution one closer, ending in the house.
    const CliResult solution = Run({"solve", start, "--json", "--variant", "5x5-6", "--data", Data()});
    const auto json = nlohmann::json::parse(solution.out);
    EXPECT_EQ(json["variant"], "5x5-6");
    EXPECT_EQ(json["distance"], 9);
    // Fatal on a mismatch, because back() on an empty array is undefined.
    ASSERT_EQ(json["moves"].size(), 9u);
    EXPECT_EQ(json["moves"].back()["index"], 221);
}

TEST_F(VariantCommands, RandomAndStatsReadTheLayers) {
    const CliResult drawn = Run({"random", "--distance", "10", "--count", "3", "--seed", "5", "--json", "--variant",
                                 "5x5-6", "--data", Data()});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::istringstream lines(drawn.out);
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) {
        const auto position = nlohmann::json::parse(text);
        // The drawn index goes back in as the position, so analyse confirms the distance
        // independently of what random reports.
        const CliResult analysed = Run({"analyse", std::to_string(position["index"].get<int64_t>()), "--variant",
                                        "5x5-6", "--data", Data()});
        EXPECT_EQ(analysed.out.substr(0, 3), "10\n");
    }
    // Without this count, empty output would pass, as the loop would check nothing.
    EXPECT_EQ(count, 3);
    // One past the greatest distance, 10.
    const CliResult none = Run({"random", "--distance", "11", "--variant", "5x5-6", "--data", Data()});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no position of 5x5-6 has distance 11 (its distances are 0 to 10)"), std::string::npos);
    const CliResult stats = Run({"stats", "--json", "--variant", "5x5-6", "--data", Data()});
    const auto layers = nlohmann::json::parse(stats.out);
    EXPECT_EQ(layers["greatest_distance"], 10);
    EXPECT_EQ(layers["total"], 177100);
    EXPECT_EQ(layers["layers"][7]["positions"], 57479);
}

TEST_F(VariantCommands, VariantsSaysWhichTablesAreHere) {
    const CliResult listed = Run({"variants", "--json", "--data", Data()});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto json = nlohmann::json::parse(listed.out);
    ASSERT_EQ(json["variants"].size(), 29u);
    // The folder holds a single table, so the flag must be true for 5x5-6 and false for the rest.
    for (const auto& variant : json["variants"]) {
        EXPECT_EQ(variant["table"], variant["variant"] == "5x5-6") << variant["variant"];
        EXPECT_EQ(variant["default"], variant["variant"] == "6x6-10");
    }
    // Picked by place, so this also pins the order of the list: a variant inserted earlier would
    // shift it.
    EXPECT_EQ(json["variants"][6]["placements"], 177100);
    const CliResult text = Run({"variants", "--data", Data()});
    // The 177100 bytes appear as 178 kB, that is, in thousands and rounded up.
    EXPECT_NE(text.out.find("\n5x5-6              177100     178 kB          15 MB  yes\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" (default)\n"), std::string::npos);
}

TEST_F(VariantCommands, BadInputSaysWhatIsWrong) {
    // Status 2 stands for faulty arguments, 1 for a missing table or a build too large to start.
    // Index 177100 is the first one out of range, as counting starts at 0.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"index", "--variant", "9x9-9", "a1"}, 2, "unknown variant '9x9-9' (the variants: 4x4-3, 4x4-6,"},
        {{"index", "--variant", "5x5-6", "c3 d4 e4 f4 g4 h4"}, 2, "unknown square name \"c3\" (squares of 5x5-6 are d4..h8)"},
        {{"analyse", "--variant", "5x5-6", "d4 e4"}, 2, "only 2 squares given, a position of 5x5-6 has exactly 6"},
        {{"analyse", "--variant", "5x5-3", "d4 e4 f4"}, 1, "no table of 5x5-3 at"},
        {{"position", "--variant", "5x5-6", "177100"}, 2, "is out of range (an index of 5x5-6 is a whole number from 0 to 177099)"},
        // A move too short to have ends is no move, not a failure.
        {{"grade", "--variant", "5x5-6", "d4 e4 f4 d5 e5 d6", "d6e7", "-"}, 2, "move 2, \"-\", is not a move of"},
        // 58 TB of states: refused at once, with the figures.
        {{"build", "--variant", "8x8-15"}, 1, "the build of 8x8-15 (159518999862720 placements, a table of "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", Data()});
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, c.status) << c.args[0] << ' ' << c.args.back();
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(VariantCommands, TableOfAnotherSizeIsRefusedWithTheSizes) {
    ScratchFolder other("variant-wrong");
    // The copy keeps its 177100 bytes under the name of a variant with 2042975 placements, so the
    // size alone gives it away. It goes into a second folder because the shared one must keep just
    // its one table.
    std::filesystem::copy_file(folder_->Path() / "staircase-5x5-6.dat", other.Path() / "staircase-5x5-9.dat");
    for (const char* command : {"stats", "verify"}) {
        const CliResult result = Run({command, "--variant", "5x5-9", "--data", other.Path().string()});
        EXPECT_EQ(result.status, 1) << command;
        // Both streams are joined, so the message counts whichever one the command writes it to.
        EXPECT_NE((result.err + result.out).find("holds 177100 bytes, but 5x5-9 has 2042975 placements"),
                  std::string::npos)
            << result.err << result.out;
    }
}

// The default variant named is the default table's own path, untouched.
TEST_F(VariantCommands, TheDefaultNamedIsTheDefault) {
    const CliResult named = Run({"index", "--variant", "6x6-10", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"});
    EXPECT_EQ(named.out, "253873520\n");
    // The shared folder has no default table, so the error shows which file name was looked for:
    // the default table's own, not one formed like staircase-5x5-6.dat.
    const CliResult missing = Run({"stats", "--variant", "6x6-10", "--data", Data()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("ГальмаДиагональ.dat"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace staircase::testing
