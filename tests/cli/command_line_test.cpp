// The tool's command line as a script meets it, for every subcommand: help,
// the version, both option forms, --data "", echoed input made safe, many
// positions from standard input, and failing standard output. None of these
// needs a distance table.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

const std::string House = "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8";
const std::string Start = "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6";

struct CommandOptions {
    std::string command;
    std::vector<std::string> options;  // every option its help must name
};

const CommandOptions Commands[] = {
    {"index", {"--json"}},
    {"position", {"--json"}},
    {"moves", {"--json"}},
    {"build", {"--data DIR", "--threads N", "--force", "--json"}},
    {"analyse", {"--data DIR", "--json"}},
    {"solve", {"--data DIR", "--json"}},
    {"verify", {"--data DIR", "--sample N", "--seed S", "--json"}},
    {"random", {"--distance D", "--count N", "--seed S", "--data DIR", "--json"}},
    {"stats", {"--data DIR", "--json"}},
    {"completion", {}},
};

TEST(CommandLine, EveryCommandHasHelpWithItsOptionsAndAnExample) {
    for (const CommandOptions& c : Commands) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{c.command, "--help"},
                                                     std::vector<std::string>{c.command, "-h"},
                                                     std::vector<std::string>{"help", c.command},
                                                     std::vector<std::string>{c.command, "--frobnicate", "-h"}}) {
            SCOPED_TRACE(args[0] + " " + args[1]);
            const CliResult result = RunCli(STAIRCASE_CLI, args);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.out.rfind("Usage: staircase-cli " + c.command, 0), 0u) << result.out;
            for (const std::string& option : c.options)
                EXPECT_NE(result.out.find("\n  " + option + " "), std::string::npos) << option << "\n" << result.out;
            EXPECT_NE(result.out.find("\n  -h, --help "), std::string::npos);
            const size_t example = result.out.find("\nExample:\n  ");
            ASSERT_NE(example, std::string::npos);
            EXPECT_NE(result.out.find("staircase-cli " + c.command + " ", example), std::string::npos);
        }
    }
}

TEST(CommandLine, ToolHelpNamesEveryCommandAndVersionComesFromTheProject) {
    const CliResult help = RunCli(STAIRCASE_CLI, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const CommandOptions& c : Commands)
        EXPECT_NE(help.out.find("\n  " + c.command + " "), std::string::npos) << c.command;
    // The window takes the same three.
    for (const std::string asked : {"--version", "-V", "-v"}) {
        const CliResult version = RunCli(STAIRCASE_CLI, {asked});
        EXPECT_EQ(version.status, 0) << asked;
        EXPECT_EQ(version.out, "staircase-cli " STAIRCASE_VERSION "\n") << asked;
    }
    const CliResult unknown = RunCli(STAIRCASE_CLI, {"help", "indices"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command \"indices\""), std::string::npos) << unknown.err;
}

// --name VALUE and --name=VALUE give the very same answer.
TEST(CommandLine, BothOptionFormsAgree) {
    // A folder of the test's own, without a table.
    const ScratchFolder directory("staircase-cli");
    const std::string dir = directory.Path().string();
    struct FormCase {
        std::vector<std::string> spaced;
        std::vector<std::string> joined;
        int status;
    };
    const std::vector<FormCase> cases = {
        {{"analyse", House, "--data", dir}, {"analyse", House, "--data=" + dir}, 1},
        {{"solve", "--data", dir, House, "--json"}, {"solve", "--data=" + dir, House, "--json"}, 1},
        {{"verify", "--data", dir, "--sample", "5"}, {"verify", "--data=" + dir, "--sample=5"}, 1},
        {{"verify", "--sample", "0"}, {"verify", "--sample=0"}, 2},
        {{"verify", "--seed", "x"}, {"verify", "--seed=x"}, 2},
        {{"build", "--threads", "0"}, {"build", "--threads=0"}, 2},
        {{"random", "--distance", "3", "--data", dir}, {"random", "--distance=3", "--data=" + dir}, 1},
        {{"random", "--distance", "3", "--count", "0"}, {"random", "--distance=3", "--count=0"}, 2},
        {{"random", "--distance", "3", "--seed", "-4"}, {"random", "--distance=3", "--seed=-4"}, 2},
        {{"random", "--distance", "40"}, {"random", "--distance=40"}, 2},
        {{"stats", "--data", dir}, {"stats", "--data=" + dir}, 1},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.joined[0] + " " + c.joined[1]);
        const CliResult spaced = RunCli(STAIRCASE_CLI, c.spaced);
        const CliResult joined = RunCli(STAIRCASE_CLI, c.joined);
        EXPECT_EQ(spaced.status, c.status) << spaced.err;
        EXPECT_EQ(joined.status, c.status);
        EXPECT_EQ(spaced.out, joined.out);
        EXPECT_EQ(spaced.err, joined.err);
        EXPECT_EQ(std::count(joined.err.begin(), joined.err.end(), '\n'), 1) << joined.err;
    }
}

struct RefusedCase {
    std::vector<std::string> args;
    std::string named;  // a part of the one line on standard error
};

// Option mistakes every subcommand answers alike, with status 2 and one line.
TEST(CommandLine, OptionMistakesAreRefusedWithOneLine) {
    const std::vector<RefusedCase> cases = {
        {{"index", Start, "--json=yes"}, "--json takes no value"},
        {{"moves", Start, "--sample", "5"}, "unknown option \"--sample\""},
        {{"moves", Start, "--data", "/nonexistent/staircase"}, "no such directory"},
        {{"stats", "--json=1"}, "--json takes no value"},
        {{"stats", "extra"}, "unexpected argument \"extra\""},
        {{"random"}, "--distance D is required"},
        {{"random", "--distance"}, "--distance needs a value"},
        {{"random", "--distance", "3", "twelve"}, "unexpected argument \"twelve\""},
        {{"analyse", "--force", House}, "unknown option \"--force\""},
        {{"position", "-"}, ""},  // reads nothing from an empty standard input: not refused
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const CliResult result = RunCli(STAIRCASE_CLI, c.args);
        if (c.named.empty()) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.out + result.err, "");
            continue;
        }
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

// A mistyped command or option is answered with the nearest one when one is
// close, and with the way to the list of commands otherwise.
TEST(CommandLine, MistypedNamesSuggestTheNearest) {
    const std::vector<RefusedCase> cases = {
        {{"analyze", House}, "staircase-cli: unknown command \"analyze\" (did you mean 'analyse'?)"},
        {{"stat"}, "unknown command \"stat\" (did you mean 'stats'?)"},
        {{"Solve", House}, "unknown command \"Solve\" (did you mean 'solve'?)"},
        {{"hlep"}, "unknown command \"hlep\" (did you mean 'help'?)"},
        {{"frobnicate"}, "staircase-cli: unknown command \"frobnicate\" (try staircase-cli --help)"},
        {{"help", "indexx"}, "help: unknown command \"indexx\" (did you mean 'index'?)"},
        {{"build", "--thread", "2"}, "build: unknown option \"--thread\" (did you mean '--threads'?)"},
        {{"random", "--distance", "3", "--sede", "1"}, "unknown option \"--sede\" (did you mean '--seed'?)"},
        {{"index", House, "--jsno"}, "unknown option \"--jsno\" (did you mean '--json'?)"},
        {{"stats", "--halp"}, "unknown option \"--halp\" (did you mean '--help'?)"},
        {{"completion", "fish"}, "no completion for the shell \"fish\" (bash or zsh)"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const CliResult result = RunCli(STAIRCASE_CLI, c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

// An empty --data is a mistake in every subcommand that takes it, never a
// quiet "current folder".
TEST(CommandLine, EmptyDataFolderIsRefusedEverywhere) {
    const std::vector<std::vector<std::string>> commands = {
        {"build"}, {"analyse", House}, {"solve", House}, {"verify"}, {"random", "--distance", "5"}, {"stats"},
    };
    for (const std::vector<std::string>& command : commands) {
        for (const std::vector<std::string>& data : {std::vector<std::string>{"--data", ""},
                                                     std::vector<std::string>{"--data="}}) {
            std::vector<std::string> args = command;
            args.insert(args.end(), data.begin(), data.end());
            SCOPED_TRACE(args[0] + " " + args.back());
            const CliResult result = RunCli(STAIRCASE_CLI, args);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find("--data needs a directory"), std::string::npos) << result.err;
        }
    }
}

// Whatever a user passes, a message is one printable line of modest length:
// no escape sequence reaches the terminal and no argument is copied whole.
TEST(CommandLine, EchoedInputIsEscapedAndCutShort) {
    const std::string escape = "\x1b]0;TITLE\x07\nsecond line";
    const std::string huge(131'069, 'x');  // with "--" in front, the longest argument Linux passes
    const std::vector<std::vector<std::string>> placements = {
        {"index", "@"},         {"position", "@"},          {"moves", "@"},
        {"analyse", "@"},       {"solve", "@"},             {"build", "@"},
        {"verify", "@"},        {"random", "@"},            {"stats", "@"},
        {"@"},                  {"help", "@"},              {"build", "--threads", "@"},
        {"verify", "--sample", "@"}, {"verify", "--seed", "@"}, {"random", "--distance", "@"},
        {"random", "--distance", "1", "--count", "@"},      {"index", "--@"},
        {"analyse", House, "--data", "@"},                 {"stats", "--data", "@"},
        {"build", "--data", "@"},
    };
    for (const std::string& value : {escape, huge}) {
        for (std::vector<std::string> args : placements) {
            for (std::string& arg : args)
                if (arg.find('@') != std::string::npos) arg.replace(arg.find('@'), 1, value);
            SCOPED_TRACE(args[0].substr(0, 12) + " " + (args.size() > 1 ? args[1].substr(0, 12) : ""));
            const CliResult result = RunCli(STAIRCASE_CLI, args);
            EXPECT_NE(result.status, 0);
            EXPECT_EQ(result.out, "");
            ASSERT_FALSE(result.err.empty());
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
            EXPECT_LT(result.err.size(), 400u) << result.err;
            EXPECT_TRUE(std::none_of(result.err.begin(), result.err.end() - 1,
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
                << result.err;
        }
    }
}

struct BatchCase {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::vector<std::string> errLines;  // one part of each line on standard error
};

// Positions from standard input, one per line: blank and # lines skipped, a
// bad line named by its number while the others are still answered.
TEST(CommandLine, ManyInputsFromStandardInput) {
    const std::vector<BatchCase> cases = {
        {{"index", "-"}, Start + "\n\n# a comment\n  # another\n" + House + "\n", 0, "253873520\n44989\n", {}},
        {{"index", "-"}, House + "\nc3 c3\r\n" + House + "\nno squares at all\n" + Start, 2,
         "44989\n44989\n253873520\n",
         {"index: line 2: square \"c3\" is given twice", "index: line 4: unknown square name \"no\""}},
        {{"position", "-"}, "44989\n 0 \n-5\n254186855\n", 2,
         House + "\ne7 f7 g7 h7 c8 d8 e8 f8 g8 h8\nc3 d3 e3 f3 g3 h3 c4 d4 e4 h8\n",
         {"position: line 3: not an index: \"-5\""}},
        {{"moves", "-"}, "h5 g6 h6 f7 g7 h7 e8 f8 g8 x9\n" + House + "\n", 2, "", {"moves: line 1: unknown square"}},
        {{"index", "-"}, std::string(5000, 'c') + "\n" + House + "\n", 2, "44989\n",
         {"index: line 1: a line of more than 4096 bytes"}},
        {{"index", "-"}, "", 0, "", {}},
        // An index stands wherever a position does.
        {{"index", "-"}, "44989\n 7 \n" + Start + "\n254186856\n12x\n", 2, "44989\n7\n253873520\n",
         {"index: line 4: index \"254186856\" is out of range", "index: line 5: unknown square name \"12x\""}},
        {{"moves", "-"}, "44989\n", 0, "", {}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.input.substr(0, 30));
        const CliResult result = RunCli(STAIRCASE_CLI, c.args, {.input = c.input});
        EXPECT_EQ(result.status, c.status);
        if (c.args[0] == "moves") {
            // One answer of 24 lines, then the empty line that ends it.
            const std::vector<std::string> lines = Lines(result.out);
            ASSERT_EQ(lines.size(), 25u) << result.out;
            EXPECT_EQ(lines[0], "h5g5 93609");
            EXPECT_EQ(lines[24], "");
        } else {
            EXPECT_EQ(result.out, c.out);
        }
        const std::vector<std::string> errLines = Lines(result.err);
        ASSERT_EQ(errLines.size(), c.errLines.size()) << result.err;
        for (size_t k = 0; k < errLines.size(); ++k)
            EXPECT_NE(errLines[k].find(c.errLines[k]), std::string::npos) << errLines[k];
    }
}

// Standard input that cannot be read (a directory, closed, open for
// writing only) is a failed read of the command's input: one line naming
// standard input and status 1 from every command that reads "-", never an
// exception out of the tool. The commands with a table say so before they
// would load it, so none is needed here.
TEST(CommandLine, UnreadableStandardInputIsOneLineAndStatusOne) {
    const std::vector<std::pair<CliInput, std::string>> inputs = {
        {CliInput::Directory, "it is a directory"},
        {CliInput::Closed, "it is closed"},
        {CliInput::WriteOnly, "it is open for writing only"},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"index", "-"},   {"position", "-"}, {"moves", "-", "--json"},
        {"analyse", "-"}, {"solve", "-"},    {"grade", Start, "-"},
    };
    const ScratchFolder folder("staircase-no-table");
    for (const auto& [input, reason] : inputs) {
        for (std::vector<std::string> args : commands) {
            args.insert(args.end(), {"--data", folder.Path().string()});
            SCOPED_TRACE(args[0] + ": " + reason);
            const CliResult result = RunCli(STAIRCASE_CLI, args, {.inputKind = input});
            EXPECT_EQ(result.signal, 0);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "staircase-cli: " + args[0] + ": cannot read standard input: " + reason + "\n");
        }
    }
}

// A position given as its index gets the very answer of its squares.
TEST(CommandLine, AnIndexStandsForItsPosition) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
        {{"index", "44989"}, {"index", House}},
        {{"moves", "44989"}, {"moves", House}},
        {{"moves", " 253873520 ", "--json"}, {"moves", Start, "--json"}},
        {{"moves", "-", "--json"}, {"moves", House, "--json"}},
    };
    for (const auto& [byIndex, bySquares] : pairs) {
        SCOPED_TRACE(byIndex[0] + " " + byIndex[1]);
        const CliResult index = RunCli(STAIRCASE_CLI, byIndex, {.input = "44989\n"});
        const CliResult squares = RunCli(STAIRCASE_CLI, bySquares);
        EXPECT_EQ(index.status, 0) << index.err;
        EXPECT_EQ(index.out, squares.out);
        EXPECT_FALSE(index.out.empty());
    }
}

// JSON Lines: one object per position line in input order, a bad line as an
// object with its line number and the message.
TEST(CommandLine, JsonLinesParseBack) {
    const std::string input = Start + "\n# skipped\nc3\n" + House + "\n";
    for (const std::string command : {"index", "moves"}) {
        SCOPED_TRACE(command);
        const CliResult result = RunCli(STAIRCASE_CLI, {command, "-", "--json"}, {.input = input});
        EXPECT_EQ(result.status, 2);
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 3u) << result.out;
        const auto first = nlohmann::json::parse(lines[0]);
        const auto bad = nlohmann::json::parse(lines[1]);
        const auto last = nlohmann::json::parse(lines[2]);
        EXPECT_EQ(first["index"], 253873520);
        EXPECT_EQ(first["position"], nlohmann::json::parse(R"(["c3","d3","e3","f3","c4","d4","e4","c5","d5","c6"])"));
        EXPECT_EQ(bad["line"], 3);
        EXPECT_NE(bad["error"].get<std::string>().find("only 1 square given"), std::string::npos) << lines[1];
        EXPECT_EQ(last["index"], 44989);
        EXPECT_EQ(last["position"], nlohmann::json::parse(R"(["h5","g6","h6","f7","g7","h7","e8","f8","g8","h8"])"));
    }
    const CliResult position = RunCli(STAIRCASE_CLI, {"position", "44989", "--json"});
    EXPECT_EQ(nlohmann::json::parse(position.out),
              nlohmann::json::parse(R"({"position":["h5","g6","h6","f7","g7","h7","e8","f8","g8","h8"],"index":44989})"));
}

// Every move of a position with jump chains: the path runs from the square
// the move text leaves to the square it reaches, one jump per later square.
TEST(CommandLine, MovesJsonCarriesEachMovesPath) {
    const std::string position = "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8";
    const CliResult text = RunCli(STAIRCASE_CLI, {"moves", position});
    const CliResult json = RunCli(STAIRCASE_CLI, {"moves", position, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto answer = nlohmann::json::parse(json.out);
    const std::vector<std::string> lines = Lines(text.out);
    const auto& moves = answer["moves"];
    ASSERT_EQ(moves.size(), lines.size());
    ASSERT_EQ(moves.size(), 48u);
    for (size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE(lines[k]);
        const std::string move = moves[k]["move"];
        const auto& path = moves[k]["path"];
        EXPECT_EQ(move + " " + std::to_string(moves[k]["index"].get<int>()), lines[k]);
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), move.substr(0, 2));
        EXPECT_EQ(path.back(), move.substr(2, 2));
    }
    EXPECT_EQ(moves[25]["path"], nlohmann::json::parse(R"(["c3","e3"])"));
    EXPECT_GE(std::count_if(moves.begin(), moves.end(), [](const auto& m) { return m["path"].size() > 2; }), 1);
}

// Failing standard output: one message and status 1 for a full disk, however
// many answers were due; a closed pipe ends the tool by SIGPIPE without a
// word, even when the tool was started with SIGPIPE ignored.
TEST(CommandLine, FailingStandardOutput) {
    std::string many;
    for (int k = 0; k < 20'000; ++k) many += House + "\n";
    struct OutputCase {
        std::vector<std::string> args;
        bool manyInputs;
        CliOutput output;
        bool ignoreSigpipe;
        int status;
        int signal;
        std::string err;
    };
    const std::vector<OutputCase> cases = {
        {{"index", House}, false, CliOutput::Full, false, 1, 0, "cannot write to standard output: No space left"},
        {{"moves", "-"}, true, CliOutput::Full, false, 1, 0, "cannot write to standard output"},
        {{"--help"}, false, CliOutput::Full, false, 1, 0, "cannot write to standard output"},
        {{"moves", House}, false, CliOutput::ClosedPipe, false, -1, SIGPIPE, ""},
        {{"index", "-"}, true, CliOutput::ClosedPipe, false, -1, SIGPIPE, ""},
        {{"index", "-", "--json"}, true, CliOutput::ClosedPipe, true, -1, SIGPIPE, ""},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.ignoreSigpipe ? " ignoring SIGPIPE" : ""));
        CliSetup setup;
        setup.input = c.manyInputs ? many : "";
        setup.output = c.output;
        setup.ignoreSigpipe = c.ignoreSigpipe;
        const CliResult result = RunCli(STAIRCASE_CLI, c.args, setup);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.signal, c.signal);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), c.err.empty() ? 0 : 1) << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace staircase::testing
