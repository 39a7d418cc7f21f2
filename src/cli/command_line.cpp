/*
 * Turns a subcommand's arguments into a CommandLine checked against its CommandSpec, and builds
 * help and message text from that same spec. ParseCommandLine only stores words and option values
 * as text; Value, Number and DataDirectory interpret them when the command body asks, so a
 * malformed number is reported when it is read, not when it is parsed. Mistakes are raised as
 * UsageError, which RunCommand passes to ReportError, and OneLine there keeps the message to a
 * single printable line.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "cli/nearest_name.h"
#include "model/quoted_input.h"
#include "model/utf8_sequence.h"

namespace staircase::cli {

namespace {

// Names match exactly, so an abbreviation such as "--dat" is not found. The pointer leads into the
// array behind spec.Options and is valid as long as that array is.
const OptionSpec* FindOption(const CommandSpec& spec, std::string_view name) {
    for (const OptionSpec& option : spec.Options)
        if (option.Name == name) return &option;
    return nullptr;
}

// The length of the UTF-8 sequence at `at` if it is a printable character
// (code point U+00A0 or above, not a surrogate, shortest form), else 0.
size_t PrintableSequence(std::string_view text, size_t at) {
    uint32_t point = 0;
    const size_t length = Utf8Sequence(text, at, point);
    // The bound also leaves out the control characters U+0080 to U+009F: U+0085 (bytes c2 85)
    // gives 0 here, so OneLine writes it as \xc2\x85.
    return point >= 0xa0 ? length : 0;
}

}  // namespace

bool CommandLine::Has(std::string_view option) const {
    for (const auto& [name, value] : Options)
        if (name == option) return true;
    return false;
}

// A flag is stored with no value, so it gives the same empty result as an option that is absent;
// Has tells the two apart. The loop runs to the end because a later value replaces an earlier one.
std::optional<std::string> CommandLine::Value(std::string_view option) const {
    std::optional<std::string> found;
    for (const auto& [name, value] : Options)
        if (name == option) found = value;
    return found;
}

// `otherwise` is returned without a range check, so a caller can pass a value outside
// `least`..`most` to recognise an option that was not given, as RunVerify does with 0 for
// --sample.
int64_t CommandLine::Number(std::string_view option, int64_t least, int64_t most, int64_t otherwise) const {
    const std::optional<std::string> text = Value(option);
    if (!text) return otherwise;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // from_chars stops at the first character that does not fit: "12x" yields 12 with `end` at the
    // x, and the comparison with the text's end refuses it. A leading space or plus sign is
    // refused too, and a number too large for int64_t sets `error`.
    if (text->empty() || error != std::errc() || end != text->data() + text->size() || number < least ||
        number > most)
        throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(least) + " to " +
                         std::to_string(most) + ", not " + QuoteInput(*text));
    return number;
}

std::filesystem::path CommandLine::DataDirectory() const {
    const std::optional<std::string> directory = Value("--data");
    if (!directory) return ".";
    if (directory->empty()) throw UsageError("--data needs a directory, not an empty text (--data . is the current folder)");
    std::error_code error;
    // With the error_code overload a folder that cannot be examined counts as missing and becomes
    // a UsageError. The throwing overload would raise filesystem_error, which RunCommand does not
    // catch.
    if (!std::filesystem::is_directory(*directory, error)) throw UsageError("no such directory: " + QuotePath(*directory));
    return *directory;
}

bool CommandLine::ReadsStandardInput() const { return Operands.size() == 1 && Operands[0] == "-"; }

void CommandLine::ExpectNoOperands() const {
    if (!Operands.empty()) throw UsageError("unexpected argument " + QuoteInput(Operands[0]));
}

CommandLine ParseCommandLine(const CommandSpec& spec, const Arguments& args) {
    CommandLine line;
    // Asking for help is answered whatever else the line holds, mistakes
    // included: that is when help is wanted.
    for (const std::string& arg : args)
        if (arg == "-h" || arg == "--help") line.HelpAsked = true;
    // The scan above covers option values as well, so "--data -h" asks for help, while "--data=-h"
    // does not match and names a folder.
    if (line.HelpAsked) return line;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Only words of three or more characters starting with "--" are options. "-" therefore
        // reaches Operands, where ReadsStandardInput looks for it, and a bare "--" or "-x" is an
        // ordinary operand as well.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            line.Operands.push_back(arg);
            continue;
        }
        // The split is at the first '=', so "--data=a=b" gives the value "a=b". Without one,
        // `equals` is npos and substr takes the whole word as the name.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSpec* option = FindOption(spec, name);
        if (option == nullptr) {
            std::vector<std::string_view> names{"--help"};
            for (const OptionSpec& known : spec.Options) names.push_back(known.Name);
            throw UsageError("unknown option " + QuoteInput(name) + DidYouMean(name, names));
        }
        if (option->Value.empty()) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            line.Options.emplace_back(name, std::nullopt);
        } else if (equals != std::string::npos) {
            // "--data=" stores an empty text, not a missing value; DataDirectory relies on that
            // difference to refuse it.
            line.Options.emplace_back(name, arg.substr(equals + 1));
        } else if (k + 1 < args.size()) {
            // The next word is the value whatever it looks like, so "--data --json" names a folder
            // "--json". The increment keeps the loop from reading that word again.
            line.Options.emplace_back(name, args[++k]);
        } else {
            throw UsageError(name + " needs a value");
        }
    }
    return line;
}

// "--data DIR", or the name alone for a flag. (Built by appending: GCC 12
// warns falsely about " " + std::string(...).)
std::string OptionForm(const OptionSpec& option) {
    std::string form(option.Name);
    if (!option.Value.empty()) form.append(1, ' ').append(option.Value);
    return form;
}


std::string OptionTable(const std::vector<std::pair<std::string, std::string_view>>& rows) {
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string text;
    for (const auto& [form, help] : rows) {
        std::string indented(help);
        // Further lines start at column width + 4: two blanks before the form, two after it. With
        // "--data DIR" as the longest form, 10 characters, that is 14. The search resumes behind
        // the newline just handled.
        for (size_t at = indented.find('\n'); at != std::string::npos; at = indented.find('\n', at + 1))
            indented.insert(at + 1, std::string(width + 4, ' '));
        text.append(2, ' ').append(form).append(width - form.size() + 2, ' ').append(indented).append(1, '\n');
    }
    return text;
}

std::string CommandHelp(const CommandSpec& spec) {
    std::string text = "Usage: staircase-cli ";
    text.append(spec.Name);
    if (!spec.Operands.empty()) text.append(1, ' ').append(spec.Operands);
    for (const OptionSpec& option : spec.Options) {
        // Required changes only the brackets here; ParseCommandLine does not check it, so a
        // command has to test for the option itself.
        if (option.Required)
            text.append(1, ' ').append(OptionForm(option));
        else
            text.append(" [").append(OptionForm(option)).append(1, ']');
    }
    text.append("\n\n").append(spec.Description).append("\nOptions:\n");
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const OptionSpec& option : spec.Options) rows.emplace_back(OptionForm(option), option.Help);
    // Added by hand because -h and --help are handled in ParseCommandLine and are not entries of
    // spec.Options.
    rows.emplace_back("-h, --help", "print this help and exit");
    return text.append(OptionTable(rows)).append("\nExample:\n").append(spec.Example);
}

std::string Counted(int64_t count, std::string_view noun) {
    std::string text = std::to_string(count);
    text.append(1, ' ').append(noun);
    if (count != 1) text.append(1, 's');
    return text;
}

std::string OneLine(std::string_view text, size_t most) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        // The limit counts bytes already written and is tested before each piece, so no escape or
        // UTF-8 sequence is cut in half. The result can run slightly over: at 199 of 200 bytes a
        // four-byte escape still fits in, giving 203 plus the dots.
        if (shown.size() >= most) return shown + "...";
        // As a plain, possibly signed char, a byte from 0x80 up could be negative and would print
        // as more than two hex digits.
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += text[at++];
        } else if (const size_t length = PrintableSequence(text, at); length > 0) {
            shown.append(text.substr(at, length));
            at += length;
        } else {
            // Four characters and the terminating zero: byte 0x1b becomes \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
            ++at;
        }
    }
    return shown;
}

std::string QuotePath(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += OneLine(path.string(), 200);
    quoted += '\'';
    return quoted;
}

int ReportError(std::string_view command, std::string_view message, int status) {
    std::cerr << "staircase-cli: " << command << ": " << OneLine(message) << '\n';
    return status;
}

int PrintHelp(const CommandSpec& spec) {
    std::cout << CommandHelp(spec);
    return 0;
}

}  // namespace staircase::cli
