/*
 * Writes the bash and the zsh completion script as one string each, from the same command table.
 * The helpers turn a command's operand text, the board's squares and the variants into
 * blank-separated word lists, which the two public functions set between fixed pieces of shell
 * code. The bash script sorts out at completion time what the previous word calls for, while the
 * zsh script hands its option and operand descriptions to _arguments. Nothing is kept between
 * calls, so each call walks the table again.
 */
#include "cli/completion_script.h"

#include <algorithm>
#include <string_view>

#include "cli/command_table.h"
#include "model/position.h"
#include "model/variant.h"

namespace staircase::cli {

namespace {

// What a command's operands are: square names (a position), a fixed set of words
// ("bash | zsh"), or nothing to offer (an index).
std::string OperandWords(const CommandSpec& spec) {
    // Squares are offered by a path of their own (see TakesSquares), so a command with a position
    // gets no word list even when its operands hold other words. For "bash | zsh" the loop below
    // gives "bash zsh".
    if (spec.Operands.find("<position>") != std::string_view::npos) return "";
    std::string words;
    size_t at = 0;
    while (at < spec.Operands.size()) {
        // Without a further blank, find gives npos and min cuts it to the text's length, so the
        // last word is still taken. The step past it then ends the loop.
        const size_t end = std::min(spec.Operands.find(' ', at), spec.Operands.size());
        const std::string_view word = spec.Operands.substr(at, end - at);
        // Two blanks in a row give an empty word, which is dropped with the separators.
        // Placeholders are known by their first character alone, so one must hold no blank to be
        // dropped whole.
        if (!word.empty() && word != "|" && word != "-" && word.front() != '<' && word.front() != '[')
            words.append(words.empty() ? "" : " ").append(word);
        at = end + 1;
    }
    return words;
}

// Must stay the same test as the early return in OperandWords: both scripts treat squares and
// words as alternatives.
bool TakesSquares(const CommandSpec& spec) { return spec.Operands.find("<position>") != std::string_view::npos; }

std::string AllSquares() {
    std::string squares;
    // The playable cells need not be contiguous, so each cell in the range is tested before its
    // name is looked up.
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell)) squares.append(squares.empty() ? "" : " ").append(SquareNames[cell]);
    return squares;
}

// Each name brings its own trailing blank, so the fixed "--help -h" joins on without a separator.
// The result stands between single quotes in the bash script, so no name may contain one.
std::string FirstWords() {
    std::string words;
    for (const std::string_view name : CommandNames()) words.append(name).append(1, ' ');
    for (const std::string_view option : VersionOptions) words.append(option).append(1, ' ');
    return words + "--help -h";
}

// A text inside single quotes of a shell word.
std::string SingleQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: don't becomes 'don'\''t'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The first line of a help text, made fit for a zsh _arguments description.
std::string ZshDescription(std::string_view help) {
    help = help.substr(0, help.find('\n'));
    std::string text;
    for (const char c : help) {
        // _arguments reads brackets and colons as its own punctuation. This escaping is for
        // _arguments; SingleQuoted must still follow it, for the shell.
        if (c == '[' || c == ']' || c == ':' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

// The variants' names, for --variant.
std::string VariantWords() {
    std::string words;
    for (const TVariant& variant : AllVariants()) words.append(words.empty() ? "" : " ").append(variant.Name());
    return words;
}

}  // namespace

std::string BashCompletion() {
    // Typing --data=/tm gives bash the words --data, = and /tm. The previous word is then the =,
    // so the option is fetched from two words back; with the cursor on the = itself, the previous
    // word is already right and the current one is emptied. IFS is set locally because compgen -W
    // and the unquoted $(...) both split by it.
    std::string script =
        "# bash completion for staircase-cli, written by \"staircase-cli completion bash\"\n"
        "_staircase_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local IFS=$' \\t\\n'\n"
        "    # --name=VALUE: bash splits at the =.\n"
        "    if [[ $cur == = ]]; then\n"
        "        cur=''\n"
        "    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then\n"
        "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    fi\n"
        "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
        "        COMPREPLY=($(compgen -W '" + FirstWords() + "' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local options='' folders='' values='' words='' squares=''\n"
        "    case ${COMP_WORDS[1]} in\n";
    // Gathered during the loop for the second word of "help", whose case is written after all the
    // commands.
    std::string commands;
    for (const Command& command : AllCommands()) {
        const CommandSpec& spec = command.Spec();
        commands.append(commands.empty() ? "" : " ").append(spec.Name);
        std::string options, folders, values;
        // Every option is offered by name. One that takes a value also goes into folders or
        // values, so that the script knows what may follow it; a plain flag goes into neither.
        for (const OptionSpec& option : spec.Options) {
            options.append(option.Name).append(1, ' ');
            if (option.Value == "DIR") folders.append(folders.empty() ? "" : " ").append(option.Name);
            else if (!option.Value.empty()) values.append(values.empty() ? "" : " ").append(option.Name);
        }
        // The options end in a blank, so --help can follow directly. The other lists are written
        // only when they hold something, as the script has already set them to empty.
        script.append("        ").append(spec.Name).append(") options='").append(options).append("--help'");
        if (!folders.empty()) script.append(" folders='").append(folders).append("'");
        if (!values.empty()) script.append(" values='").append(values).append("'");
        if (TakesSquares(spec)) script.append(" squares=yes");
        if (const std::string words = OperandWords(spec); !words.empty())
            script.append(" words='").append(words).append("'");
        script.append(" ;;\n");
    }
    // The order of the tests matters. A folder value is completed with IFS reduced to a newline,
    // so that names with blanks stay whole. --variant comes before the general values test, which
    // returns without offering anything. A square drops out when a word after the command contains
    // it in either case: C3E5 uses up c3 and e5. The word being typed is exempt, or a square typed
    // in full would rule itself out.
    script.append("        help) [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W '" + commands +
                  "' -- \"$cur\"))\n"
                  "            return ;;\n"
                  "        *) return ;;\n"
                  "    esac\n"
                  "    if [[ \" $folders \" == *\" $prev \"* ]]; then\n"
                  "        compopt -o filenames 2> /dev/null\n"
                  "        local IFS=$'\\n'\n"
                  "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
                  "        return\n"
                  "    fi\n"
                  "    if [[ $prev == --variant ]]; then\n"
                  "        COMPREPLY=($(compgen -W '" + VariantWords() + "' -- \"$cur\"))\n"
                  "        return\n"
                  "    fi\n"
                  "    [[ \" $values \" == *\" $prev \"* ]] && return\n"
                  "    if [[ $cur == -* ]]; then\n"
                  "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
                  "    elif [[ -n $squares ]]; then\n"
                  "        # The squares not yet on the line, in any case.\n"
                  "        local square word left=''\n"
                  "        for square in " + AllSquares() + "; do\n"
                  "            for word in \"${COMP_WORDS[@]:2}\"; do\n"
                  "                [[ ${word,,} == *\"$square\"* && $word != \"$cur\" ]] && continue 2\n"
                  "            done\n"
                  "            left+=\"$square \"\n"
                  "        done\n"
                  "        COMPREPLY=($(compgen -W \"$left\" -- \"${cur,,}\"))\n"
                  "    else\n"
                  "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
                  "    fi\n"
                  "}\n"
                  "complete -F _staircase_cli staircase-cli\n");
    return script;
}

std::string ZshCompletion() {
    std::string script =
        "#compdef staircase-cli\n"
        "# zsh completion for staircase-cli, written by \"staircase-cli completion zsh\"\n"
        "_staircase_cli() {\n"
        "  local -a commands\n"
        "  commands=(\n";
    for (const Command& command : AllCommands()) {
        const CommandSpec& spec = command.Spec();
        std::string entry(spec.Name);
        entry.append(1, ':').append(spec.Summary);
        // _describe splits at the first unescaped colon.
        std::string escaped;
        // The colon at index Name.size() is the separator and stays bare; later ones are escaped.
        // "stats:a: b" becomes "stats:a\: b".
        for (size_t k = 0; k < entry.size(); ++k) escaped.append(k > spec.Name.size() && entry[k] == ':' ? "\\:" : std::string(1, entry[k]));
        script.append("    ").append(SingleQuoted(escaped)).append(1, '\n');
    }
    // The -- makes compadd take --help and -h as words to offer, not as its own options. The line
    // is left open for the version options, and the newline after them closes it.
    script.append("    'help:print the help of a command'\n"
                  "  )\n"
                  "  if (( CURRENT == 2 )); then\n"
                  "    _describe -t commands command commands\n"
                  "    compadd -- --help -h");
    for (const std::string_view option : VersionOptions) script.append(1, ' ').append(option);
    // Dropping the tool's name from words, and lowering CURRENT to match, makes the subcommand the
    // first word, so _arguments counts operands from the one after it.
    script.append("\n"
                  "    return\n"
                  "  fi\n"
                  "  local command=$words[2]\n"
                  "  shift words\n"
                  "  (( CURRENT-- ))\n"
                  "  case $command in\n");
    // The braces stand outside the quotes so that zsh expands them into two descriptions, one for
    // -h and one for --help. The (- *) stops further options and operands from being offered after
    // either.
    const std::string help = "'(- *)'{-h,--help}'[print this help and exit]'";
    for (const Command& command : AllCommands()) {
        const CommandSpec& spec = command.Spec();
        script.append("    ").append(spec.Name).append(")\n      _arguments -S ").append(help);
        for (const OptionSpec& option : spec.Options) {
            std::string argument(option.Name);
            // With the =, zsh accepts the value both as the next word and joined on as
            // --name=VALUE.
            if (!option.Value.empty()) argument += '=';
            argument.append(1, '[').append(ZshDescription(option.Help)).append(1, ']');
            // The text after the last colon says how to complete the value: folders only, a fixed
            // list, or nothing but the value's name as a hint.
            if (option.Value == "DIR")
                argument.append(":").append(option.Value).append(":_files -/");
            else if (option.Name == "--variant")
                argument.append(":variant:(").append(VariantWords()).append(")");
            else if (!option.Value.empty())
                argument.append(":").append(option.Value).append(":");
            script.append(" \\\n        ").append(SingleQuoted(argument));
        }
        // '*:' applies to every operand, '1:' to the first alone. Unlike the bash script, this one
        // keeps offering squares already on the line. For "bash | zsh" the line is '1:bash |
        // zsh:(bash zsh)'.
        if (TakesSquares(spec))
            script.append(" \\\n        '*:square:(" + AllSquares() + ")'");
        else if (const std::string words = OperandWords(spec); !words.empty())
            script.append(" \\\n        '1:").append(spec.Operands).append(":(" + words + ")'");
        script.append(" ;;\n");
    }
    // The file's body itself runs as the completion function, so it has to end by calling the
    // function it has just defined.
    script.append("    help)\n"
                  "      _describe -t commands command commands ;;\n"
                  "  esac\n"
                  "}\n"
                  "_staircase_cli \"$@\"\n");
    return script;
}

}  // namespace staircase::cli
