/*
 * Keeps the one list of subcommands and derives from it the lookup by name, the names offered for
 * a mistyped command and the command section of the general help. Each row pairs the function that
 * runs a command with the one that returns its CommandSpec, so names and summaries are read from
 * the spec and not repeated here. A new row is enough for a command to appear in all three, in the
 * order of the rows.
 */
#include "cli/command_table.h"

#include <array>

namespace staircase::cli {

namespace {

// Function addresses are constant expressions, so the array can be constexpr although the specs
// are defined in other source files. The compiler cannot tell if a Run function is paired with
// another command's spec.
constexpr Command Commands[] = {
    {RunIndex, IndexCommand},     {RunPosition, PositionCommand}, {RunMoves, MovesCommand},
    {RunBuild, BuildCommand},     {RunAnalyse, AnalyseCommand},   {RunSolve, SolveCommand},
    {RunVerify, VerifyCommand},   {RunRandom, RandomCommand},     {RunStats, StatsCommand},
    {RunGrade, GradeCommand},     {RunVariants, VariantsCommand}, {RunCompletion, CompletionCommand},
};

std::array<std::string_view, std::size(Commands) + 1> MakeNames() {
    std::array<std::string_view, std::size(Commands) + 1> names;
    for (size_t k = 0; k < std::size(Commands); ++k) names[k] = Commands[k].Spec().Name;
    // "help" fills the extra last slot; it has no row in Commands, so FindCommand does not find it
    // through this list.
    names.back() = "help";
    return names;
}

}  // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be visible in this file alone.
const std::string_view ToolDescription =
    "Ten identical pieces stand on the 36 squares c3..h8 and are to be brought\n"
    "into the house e8 f8 g8 h8 f7 g7 h7 g6 h6 h5. A move steps one piece to an\n"
    "adjacent empty square in any of the eight directions, or jumps it over an\n"
    "adjacent piece onto the empty square beyond; every single jump of a chain is\n"
    "a complete move. The distance table holds, for every one of the 254,186,856\n"
    "placements, the least number of moves into the house. The same puzzle on\n"
    "the boards 4x4 to 8x8 with 3 to 15 pieces is chosen with --variant NxN-K\n"
    "(staircase-cli variants lists them).\n";

const std::string_view PositionNotation =
    "A position is written as its ten square names, in any order, separated by\n"
    "spaces and/or commas, in either case, as one argument or several, or as its\n"
    "index (0..254186855):\n";

const std::string_view PositionExample = "\"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\"   or   c3,d3,e3,f3,c4,d4,e4,c5,d5,c6   or   253873520";

const std::string_view StandardInputNote =
    "With - in its place, index, position, moves, analyse and solve read one\n"
    "position (or index) per line from standard input.\n";

const std::string_view OptionForms = "Options take their value as --name VALUE or --name=VALUE.\n";

const std::string_view ExitStatus =
    "Exit status: 0 done, 1 missing or damaged table, failed check, build or\n"
    "output, 2 bad input (with a one-line message on standard error).\n";

std::span<const Command> AllCommands() { return Commands; }

const Command* FindCommand(std::string_view name) {
    for (const Command& command : Commands)
        if (command.Spec().Name == name) return &command;
    return nullptr;
}

std::span<const std::string_view> CommandNames() {
    // Built on the first call and kept for the rest of the run, so the returned span stays valid.
    static const auto names = MakeNames();
    return names;
}

// The pieces are joined by the compiler, so STAIRCASE_VERSION must expand to a string literal.
std::string VersionText() { return "staircase-cli " STAIRCASE_VERSION "\n"; }

std::string ToolHelp() {
    std::string text = "staircase-cli - ";
    text.append(ToolSummary).append("\n\n").append(ToolDescription);
    text.append(
        "\nUsage: staircase-cli <command> [arguments]\n"
        "       staircase-cli <command> --help     the command's options and an example\n"
        "       staircase-cli --version            (or -V, -v)\n\n");
    // PositionExample has no newline of its own, unlike the texts around it, so one is added here.
    text.append(PositionNotation).append("  ").append(PositionExample).append("\n");
    text.append(StandardInputNote).append("\nCommands:\n");
    for (const Command& command : Commands) {
        const CommandSpec& spec = command.Spec();
        std::string name = "  " + std::string(spec.Name) + " ";
        // Summaries start at column 14: "  verify " has 9 characters and gets 5 more blanks. A
        // name of 12 letters or more is not cut; it keeps its one trailing blank and pushes its
        // summary to the right.
        if (name.size() < 14) name.resize(14, ' ');
        text.append(name).append(spec.Summary).append(1, '\n');
    }
    return text.append(1, '\n').append(OptionForms).append(ExitStatus);
}

}  // namespace staircase::cli
