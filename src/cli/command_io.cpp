/*
 * Carries the input and output that the subcommands share: it loads the table, reads standard
 * input by lines and writes the answers. AnswerInputs either answers the joined operands once or
 * checks standard input, takes line after line from NextInputLine and gathers the answers in a
 * block. InputError and UsageError concern a single input and let the later lines go on, while
 * other exceptions end the command after the gathered answers are written. HoldClosedStandardInput
 * has to run before any file is opened, because CheckStandardInput relies on the flag it sets.
 */
#include "cli/command_io.h"

#include <cerrno>
#include <cstring>
#include <ios>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "table/data_file.h"
#include "model/position_input.h"
#include "model/position_text.h"

namespace staircase::cli {

namespace fs = std::filesystem;

namespace {

CommandFailure UnreadableInput(int error) {
    return CommandFailure(std::string("cannot read standard input: ") + std::strerror(error));
}

// The next byte of standard input. The file buffer raises an exception
// when the system's read fails (a directory, a closed or write-only
// descriptor): that is a failed read of the command's input, not a fault of
// the tool.
int NextByte(std::streambuf& input) {
    try {
        return input.sbumpc();
    } catch (const std::ios_base::failure& failure) {
        // Saved before any other call can change errno. It serves when the exception carries no
        // system error code, and EIO stands in when errno is 0, so that the message never gives
        // success as the reason.
        const int error = errno;
        if (failure.code().category() == std::system_category() && failure.code().value() != 0)
            throw UnreadableInput(failure.code().value());
        throw UnreadableInput(error != 0 ? error : EIO);
    }
}

// Remembers the state at the start, because once /dev/null holds the descriptor its flags no
// longer show that it was closed.
bool standardInputClosed = false;

}  // namespace

void HoldClosedStandardInput() {
    if (::fcntl(STDIN_FILENO, F_GETFD) >= 0 || errno != EBADF) return;
    standardInputClosed = true;
    // open returns the lowest free descriptor, which is 0 when standard input is closed. Any other
    // number is not needed and is closed again.
    const int held = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (held >= 0 && held != STDIN_FILENO) ::close(held);
}

bool NextInputLine(std::streambuf& input, InputLine& line) {
    using Traits = std::char_traits<char>;
    while (true) {
        line.Text.clear();
        line.TooLong = false;
        int next = NextByte(input);
        if (next == Traits::eof()) return false;
        ++line.Number;
        for (; next != Traits::eof() && next != '\n'; next = NextByte(input)) {
            // A line of 4096 bytes fits and byte 4097 sets TooLong. The loop still reads on to the
            // line break, so the next call starts at a new line and not in the rest of this one.
            if (line.Text.size() < LongestLine)
                line.Text += Traits::to_char_type(next);
            else
                line.TooLong = true;
        }
        const size_t first = line.Text.find_first_not_of(" \t\r");
        // The test looks at the first character that is not blank, so an indented # starts a
        // comment too.
        if (first != std::string::npos && line.Text[first] != '#') return true;
    }
}

void CheckStandardInput() {
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (standardInputClosed || flags < 0) throw CommandFailure("cannot read standard input: it is closed");
    if ((flags & O_ACCMODE) == O_WRONLY) throw CommandFailure("cannot read standard input: it is open for writing only");
    struct stat status {};
    // A directory can be opened for reading and so passes the flag tests above. If fstat itself
    // fails, nothing is raised here and the first read reports the trouble.
    if (::fstat(STDIN_FILENO, &status) == 0 && S_ISDIR(status.st_mode))
        throw CommandFailure("cannot read standard input: it is a directory");
}

namespace {

CommandFailure NoTable(const fs::path& path) {
    return CommandFailure("no distance table at " + QuotePath(path) + " (staircase-cli build --data DIR makes one)");
}

}  // namespace

std::unique_ptr<THuf> LoadTableFile(const fs::path& path) {
    std::unique_ptr<THuf> store;
    try {
        store = std::make_unique<THuf>();
        // A false result drops the store, so the caller gets either a loaded table or an
        // exception, never a null pointer.
        if (!LoadDatabase(*store, path)) store.reset();
    } catch (const std::bad_alloc&) {
        throw CommandFailure("not enough memory for the distance table");
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what());
    }
    if (!store) throw NoTable(path);
    return store;
}

std::unique_ptr<THuf> LoadTable(const fs::path& dataDir) {
    // Asked first, so that a missing table costs no store.
    const FoundDataFile found = FindDataFile(dataDir);
    // If the folder itself gave an error, the load is still tried and its outcome decides what is
    // reported.
    if (!found.Present && !found.FolderError) throw NoTable(found.Path);
    return LoadTableFile(found.Path);
}

bool Write(std::string_view text) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed stream stays failed until it is cleared, so after one false every later call
    // returns false too.
    return static_cast<bool>(std::cout);
}

void CheckPositionOperands(const CommandLine& line, std::string_view missing) {
    if (line.Operands.empty()) throw UsageError("missing argument: " + std::string(missing));
    if (line.ReadsStandardInput()) return CheckStandardInput();
    std::string input;
    for (const std::string& operand : line.Operands) input += operand + ' ';
    try {
        // Only whether this raises matters; the parsed position is dropped.
        ParsePositionOrIndex(input);
    } catch (const InputError& error) {
        throw UsageError(DescribePositionError(error.Error));
    }
}

int AnswerInputs(const CommandLine& line, std::string_view command, std::string_view missing, AnswerForm form,
                 const Answerer& answer) {
    // The answer is complete before it is appended, so an Answerer that raises leaves the text as
    // it was.
    return AnswerInputs(line, command, missing, form,
                        [&answer](std::string_view input, std::string& text) { text += answer(input); });
}

int AnswerInputs(const CommandLine& line, std::string_view command, std::string_view missing, AnswerForm form,
                 const AnswerAppender& answer) {
    if (line.Operands.empty()) throw UsageError("missing argument: " + std::string(missing));
    // --data is checked even where no table is read, as every command checks it.
    line.DataDirectory();
    if (!line.ReadsStandardInput()) {
        std::string input;
        for (const std::string& operand : line.Operands) input += operand + ' ';
        std::string text;
        try {
            answer(input, text);
        } catch (const InputError& error) {
            // A bad operand ends the command, unlike a bad line of standard input, which is
            // reported while the rest are answered.
            throw UsageError(DescribePositionError(error.Error));
        }
        Write(text);
        return 0;
    }

    CheckStandardInput();
    // The answers are gathered into blocks and written a block at a time;
    // each at once with --line-buffered, or when a person reads them on a
    // terminal.
    const bool flushEach = line.Has("--line-buffered") || ::isatty(STDOUT_FILENO) == 1;
    constexpr size_t BlockSize = 1 << 16;
    std::string block;
    // A block is written once it reaches 65536 bytes, so it can exceed that by its last answer;
    // the second half leaves room for it without a new allocation.
    block.reserve(2 * BlockSize);
    int status = 0;
    InputLine input;
    // A read that fails ends the command; the answers before it are still
    // written.
    const auto nextLine = [&] {
        try {
            return NextInputLine(*std::cin.rdbuf(), input);
        } catch (...) {
            Write(block);
            throw;
        }
    };
    while (nextLine()) {
        // Marks where this line's answer begins. Cutting the block back to it removes a partial
        // answer and keeps the earlier ones.
        const size_t start = block.size();
        std::string problem;
        try {
            if (input.TooLong) throw UsageError("a line of more than " + std::to_string(LongestLine) + " bytes");
            answer(input.Text, block);
            if (form.ManyLines && !form.Json) block += '\n';
        } catch (const InputError& error) {
            problem = DescribePositionError(error.Error);
        } catch (const UsageError& error) {
            problem = error.what();
        } catch (...) {
            // A failure that ends the command: the answers before it are
            // still written.
            block.resize(start);
            Write(block);
            throw;
        }
        if (!problem.empty()) {
            block.resize(start);
            // Never set back to 0, so one bad line decides the exit status even when all later
            // lines are good.
            status = 2;
            ReportError(command, "line " + std::to_string(input.Number) + ": " + problem, 2);
            if (form.Json)
                block += nlohmann::ordered_json{{"line", input.Number}, {"error", OneLine(problem)}}.dump() + '\n';
        }
        if (block.size() < BlockSize && !flushEach) continue;
        if (!Write(block)) return status;
        block.clear();
        if (flushEach && !std::cout.flush()) return status;
    }
    // Writes what is left below a full block.
    Write(block);
    return status;
}

}  // namespace staircase::cli
