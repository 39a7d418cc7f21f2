// Every example in the tool's help, run as it stands in a folder of its own:
// it must succeed, and print what its "# prints" comment says. Examples that
// name no table (no --data) run in the quick tests. Those that read or build
// one run in the slow tests, in help order, so that the build's example makes
// the table the others read; what build prints is then what stats reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

struct Example {
    std::string command;  // the subcommand whose help shows it
    std::string line;     // the command line, comment included
};

// The subcommands that staircase-cli --help lists, then each one's examples.
std::vector<Example> HelpExamples() {
    std::vector<Example> examples;
    const std::vector<std::string> help = Lines(RunCli(STAIRCASE_CLI, {"--help"}).out);
    auto line = std::find(help.begin(), help.end(), "Commands:");
    EXPECT_NE(line, help.end());
    for (++line; line != help.end() && line->starts_with("  "); ++line) {
        const std::string command = line->substr(2, line->find(' ', 2) - 2);
        const CliResult own = RunCli(STAIRCASE_CLI, {command, "--help"});
        EXPECT_EQ(own.status, 0) << command;
        const std::vector<std::string> lines = Lines(own.out);
        auto example = std::find(lines.begin(), lines.end(), "Example:");
        EXPECT_NE(example, lines.end()) << command;
        if (example == lines.end()) continue;
        for (++example; example != lines.end() && example->starts_with("  "); ++example)
            examples.push_back({command, example->substr(2)});
    }
    return examples;
}

bool NeedsTable(const Example& example) { return example.line.find("--data") != std::string::npos; }

// Runs the example under bash in `folder`, with the built tool first on PATH.
CliResult RunExample(const Example& example, const fs::path& folder) {
    const std::string tools = fs::path(STAIRCASE_CLI).parent_path().string();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    return RunCli("/bin/bash", {"-c", "cd \"$1\" && PATH=\"$2\" && " + example.line, "example", folder.string(),
                                tools + ":" + path});
}

// The answer an example's "# prints ..." comment promises, if it has one.
void ExpectPromisedOutput(const Example& example, const CliResult& result) {
    const size_t promise = example.line.find("# prints ");
    if (promise == std::string::npos) return;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], example.line.substr(promise + 9));
}

TEST(HelpExamples, ThoseWithoutATableDoWhatTheySay) {
    const ScratchFolder folder("staircase-examples");
    int run = 0;
    for (const Example& example : HelpExamples()) {
        if (NeedsTable(example)) continue;
        SCOPED_TRACE(example.line);
        const CliResult result = RunExample(example, folder.Path());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        ExpectPromisedOutput(example, result);
        ++run;
    }
    EXPECT_GE(run, 4);  // index, position, moves, completion
}

TEST(HelpExamples, ThoseWithATableDoWhatTheySaySlow) {
    const ScratchFolder folder("staircase-examples");
    // The files that the examples read: positions, and moves from the start.
    std::ofstream(folder.Path() / "positions.txt") << "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\n# a comment\n44989\n";
    std::ofstream(folder.Path() / "moves.txt") << "e3f4\n# a comment\nc3-e3-e5\n";
    std::vector<Example> examples = HelpExamples();
    // The build's example first: it makes the table the others read.
    std::stable_partition(examples.begin(), examples.end(), [](const Example& e) { return e.command == "build"; });
    std::string built;
    std::string counted;
    for (const Example& example : examples) {
        if (!NeedsTable(example)) continue;
        SCOPED_TRACE(example.line);
        const CliResult result = RunExample(example, folder.Path());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(result.out.empty());
        ExpectPromisedOutput(example, result);
        if (example.command == "build") built = result.out;
        if (example.command == "stats") counted = result.out;
    }
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built, counted);
    EXPECT_NE(built.find("\n       0           1  #\n"), std::string::npos) << built;
    EXPECT_NE(built.find("\n   total   254186856\n"), std::string::npos) << built;
}

}  // namespace
}  // namespace staircase::testing
