/*
 * Builds the manual page as one string, section by section, with the macros written out and the
 * texts taken from the command table. Paragraphs and Verbatim cut a text into lines and pass each
 * to RoffText, because a dot or quote is special to roff only at the start of a line. OptionItem
 * and CommandSection put these together for one option and one command.
 */
#include "cli/manual_page.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "cli/command_table.h"
#include "table/data_file.h"

namespace staircase::cli {

namespace {

// The UTF-8 sequence at `at` as a code point; `length` gets its byte count.
uint32_t CodePoint(std::string_view text, size_t at, size_t& length) {
    // Plain char may be signed, and a negative value would fail the comparisons below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    // A sequence cut off by the end of the text counts as a single byte, so nothing is read past
    // the end.
    if (at + length > text.size()) length = 1;
    if (length == 1) return lead;
    // The mask leaves the lead byte's payload, and each further byte adds six bits. For the euro
    // sign, e2 82 ac, the lead gives 2, then 0x82, then 0x20ac.
    uint32_t point = lead & (0x7fu >> length);
    for (size_t k = 1; k < length; ++k) point = point << 6 | (byte(at + k) & 0x3fu);
    return point;
}

// A text whose lines are to be filled into paragraphs: each line indented by
// two blanks starts a line of its own, and from a line "JSON..." on, which
// gives the JSON form, the lines are kept as they are.
std::string Paragraphs(std::string_view text) {
    // Starts no paragraph of its own: the caller writes .PP first, or .TP in the case of an
    // option's help.
    std::string roff;
    bool verbatim = false;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // The flag is never reset, so the no-fill block lasts to the end of the text, where .fi
        // closes it.
        if (line.starts_with("JSON") && !verbatim) {
            roff += ".PP\n.nf\n";
            verbatim = true;
        } else if (line.starts_with("  ") && !verbatim) {
            roff += ".br\n";
        }
        // The two blanks come off in both modes, as roff would turn them into a break and an
        // indent.
        roff += RoffText(line.starts_with("  ") ? line.substr(2) : line) + '\n';
        at = end + 1;
    }
    return verbatim ? roff + ".fi\n" : roff;
}

// Lines printed as they stand (usage, examples), in a no-fill block.
std::string Verbatim(std::string_view text) {
    std::string roff = ".PP\n.RS 4\n.nf\n";
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        while (line.starts_with(' ')) line.remove_prefix(1);
        roff += RoffText(line) + '\n';
        at = end + 1;
    }
    return roff + ".fi\n.RE\n";
}

std::string OptionItem(std::string_view name, std::string_view value, std::string_view help) {
    std::string roff = ".TP\n.B " + RoffText(name);
    // .BI sets its arguments in turn in bold and italic with no space between them, so the blank
    // before the value has to be inside the quotes.
    if (!value.empty()) roff = ".TP\n.BI " + RoffText(name) + " \" " + RoffText(value) + "\"";
    return roff + '\n' + Paragraphs(help);
}

std::string CommandSection(const CommandSpec& spec) {
    std::string usage = "staircase-cli " + std::string(spec.Name);
    if (!spec.Operands.empty()) usage.append(1, ' ').append(spec.Operands);
    for (const OptionSpec& option : spec.Options) {
        std::string form(option.Name);
        if (!option.Value.empty()) form.append(1, ' ').append(option.Value);
        // A required option stands bare in the usage line and an optional one in brackets, as in
        // [--data DIR].
        usage.append(option.Required ? " " + form : " [" + form + "]");
    }
    std::string roff = ".SS " + RoffText(spec.Name) + "\n" + Verbatim(usage) + ".PP\n" + Paragraphs(spec.Description);
    for (const OptionSpec& option : spec.Options) roff += OptionItem(option.Name, option.Value, option.Help);
    return roff + ".PP\nExample:\n" + Verbatim(spec.Example);
}

}  // namespace

std::string RoffText(std::string_view text) {
    std::string roff;
    // \& prints nothing but keeps the dot or quote from being the first character, where roff
    // would read a macro. Only the start of the whole text is looked at, so a text of several
    // lines has to be split first.
    if (text.starts_with('.') || text.starts_with('\'')) roff = "\\&";
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            size_t length = 1;
            const uint32_t point = CodePoint(text, at, length);
            char escaped[16];
            // At least four hexadecimal digits, as roff's names for characters require: é becomes
            // \[u00E9].
            std::snprintf(escaped, sizeof escaped, "\\[u%04X]", static_cast<unsigned>(point));
            roff += escaped;
            at += length;
            continue;
        }
        // A bare backslash would start an escape, and a bare hyphen may be printed as a
        // typographic one that does not work when an option is copied from the page.
        if (c == '\\')
            roff += "\\e";
        else if (c == '-')
            roff += "\\-";
        else
            roff += c;
        ++at;
    }
    return roff;
}

std::string ManualPage() {
    // The version is joined to its neighbours by the compiler, so STAIRCASE_VERSION must be a
    // string literal.
    std::string roff = ".TH STAIRCASE\\-CLI 6 \"\" \"staircase " STAIRCASE_VERSION "\" \"Games\"\n";
    // Turns hyphenation off, so that no word is broken at a line's end.
    roff += ".nh\n";
    roff += ".SH NAME\nstaircase\\-cli \\- " + RoffText(ToolSummary) + "\n";
    roff += ".SH SYNOPSIS\n.B staircase\\-cli\n.I command\n.RI [ arguments ]\n.br\n"
            ".B staircase\\-cli\n.I command\n.B \\-\\-help\n.br\n"
            ".B staircase\\-cli \\-\\-version\n";
    roff += ".SH DESCRIPTION\n" + Paragraphs(ToolDescription);
    roff += ".PP\n" + Paragraphs(PositionNotation) + Verbatim(PositionExample);
    roff += ".PP\n" + Paragraphs(StandardInputNote) + ".PP\n" + Paragraphs(OptionForms);
    roff += ".SH OPTIONS\n" + OptionItem("-h, --help", "", "print the list of commands and exit") +
            OptionItem("-V, -v, --version", "", "print the version and exit");
    // .BR alternates bold and roman, so the quoted " and " is set in roman and brings its own
    // blanks.
    roff += ".SH COMMANDS\nEvery command also takes\n.BR \\-h \" and \" \\-\\-help ,\n"
            "which print its options and an example.\n";
    for (const Command& command : AllCommands()) roff += CommandSection(command.Spec());
    roff += ".SH \"EXIT STATUS\"\n" + Paragraphs(ExitStatus);
    roff += ".SH FILES\n.TP\n.I " + RoffText("DIR/" + std::string(DataFileName)) +
            "\nthe distance table: 254,186,856 bytes, byte\n.I i\n"
            "the distance of the position with index\n.IR i .\n"
            "DIR is the folder given with \\-\\-data, the current folder by default.\n";
    roff += ".SH \"SEE ALSO\"\n.BR staircase (6),\n.BR jq (1)\n";
    return roff;
}

}  // namespace staircase::cli
