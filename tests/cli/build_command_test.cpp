// The build subcommand's command line, run as a separate process. Only the
// answers that come before any building are tried here; the whole build is
// the slow tests' job.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "table/data_file.h"
#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

// Both tests here expect the command to end with status 2. The first runs each row of a table of
// bad argument lists and looks for that row's message; the second puts a file where the table
// belongs and checks that a plain build leaves its text alone.
struct RefusedCase {
    std::vector<std::string> args;
    std::string message;  // part of the one line on standard error
};

// "4x" catches a parser that stops at the first non-digit and takes 4, and 99999999999 does not
// fit in 32 bits.
const RefusedCase refusedCases[] = {
    {{"build", "--frobnicate"}, "unknown option \"--frobnicate\""},
    {{"build", "extra"}, "unexpected argument \"extra\""},
    {{"build", "--data"}, "--data needs a value"},
    {{"build", "--threads"}, "--threads needs a value"},
    {{"build", "--threads", "0"}, "--threads needs a whole number from 1 to 256, not \"0\""},
    {{"build", "--threads", "-2"}, "not \"-2\""},
    {{"build", "--threads", "two"}, "not \"two\""},
    {{"build", "--threads", "4x"}, "not \"4x\""},
    {{"build", "--threads", "99999999999"}, "not \"99999999999\""},
    {{"build", "--data", ""}, "--data needs a directory"},
    {{"build", "--data", "/nonexistent/staircase"}, "no such directory: '/nonexistent/staircase'"},
};

TEST(BuildCommand, RefusesBadArgumentsWithOneLine) {
    for (const RefusedCase& c : refusedCases) {
        SCOPED_TRACE(c.message);
        const auto result = RunCli(STAIRCASE_CLI, c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The first newline must be the last character, so a second line fails. On empty output
        // both sides wrap to npos and agree; the message check above catches that case.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

TEST(BuildCommand, LeavesAnExistingTableAloneWithoutForce) {
    const ScratchFolder folder("staircase-build-cli");
    const fs::path directory = folder.Path();
    const fs::path table = DataFilePath(directory);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the tool starts.
    std::ofstream(table) << "an old table";

    const auto result = RunCli(STAIRCASE_CLI, {"build", "--data", directory.string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
    std::ifstream file(table);
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "an old table");
}

}  // namespace
}  // namespace staircase::testing
