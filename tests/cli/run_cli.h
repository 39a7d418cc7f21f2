// Runs the built staircase-cli with given arguments and collects what it
// writes, for tests of the command line as a user meets it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace staircase::testing {

struct CliResult {
    int status = -1;  // exit status, or -1 when the tool did not exit normally
    int signal = 0;   // the signal that ended the tool, if one did
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the tool's peak resident memory
};

// Where the tool's standard output goes.
enum class CliOutput {
    Collected,   // a pipe whose text the result holds
    Full,        // /dev/full: every write fails with ENOSPC
    ClosedPipe,  // a pipe whose reading end is already closed
};

// What the tool's standard input is.
enum class CliInput {
    File,       // a file holding CliSetup::input
    Closed,     // no descriptor 0 at all
    Directory,  // a directory, opened for reading
    WriteOnly,  // a file opened for writing only
    Fed,        // a pipe that CliSetup::feed writes into, on a thread of its own
};

struct CliSetup {
    std::string input = "";  // standard input, read from a file
    CliOutput output = CliOutput::Collected;
    bool ignoreSigpipe = false;  // the tool starts with SIGPIPE ignored
    CliInput inputKind = CliInput::File;
    // With CliInput::Fed: writes the input to the descriptor until it is done
    // or a write fails (the tool has stopped reading); the pipe is closed
    // after it returns. SIGPIPE is ignored in the test process meanwhile.
    std::function<void(int fd)> feed = nullptr;
};

// Starts `program` with `args` (no shell is involved, so arguments keep their
// blanks and commas) and waits for it, reading both output streams as they
// fill so that neither can block the tool.
inline CliResult RunCli(const std::string& program, const std::vector<std::string>& args,
                        const CliSetup& setup = {}) {
    char inputName[] = "/tmp/staircase-cli-input-XXXXXX";
    const int inputFile = mkstemp(inputName);
    if (inputFile < 0) return {};
    unlink(inputName);
    if (write(inputFile, setup.input.data(), setup.input.size()) != static_cast<ssize_t>(setup.input.size()) ||
        lseek(inputFile, 0, SEEK_SET) != 0)
        return {};
    int outPipe[2], errPipe[2], feedPipe[2] = {-1, -1};
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    if (setup.inputKind == CliInput::Fed) {
        if (pipe(feedPipe) != 0) return {};
        signal(SIGPIPE, SIG_IGN);
    }
    if (setup.output == CliOutput::ClosedPipe) close(outPipe[0]);
    const pid_t child = fork();
    if (child == 0) {
        if (setup.output == CliOutput::Full) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        switch (setup.inputKind) {
            case CliInput::File: dup2(inputFile, STDIN_FILENO); break;
            case CliInput::Closed: close(STDIN_FILENO); break;
            case CliInput::Directory: dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO); break;
            case CliInput::WriteOnly: dup2(open("/dev/null", O_WRONLY), STDIN_FILENO); break;
            case CliInput::Fed: dup2(feedPipe[0], STDIN_FILENO); break;
        }
        if (feedPipe[0] >= 0) close(feedPipe[0]), close(feedPipe[1]);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[1]), close(errPipe[0]), close(errPipe[1]), close(inputFile);
        if (setup.output != CliOutput::ClosedPipe) close(outPipe[0]);
        if (setup.ignoreSigpipe) signal(SIGPIPE, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]), close(errPipe[1]), close(inputFile);
    std::thread feeder;
    if (feedPipe[0] >= 0) {
        close(feedPipe[0]);
        feeder = std::thread([&setup, fd = feedPipe[1]] {
            setup.feed(fd);
            close(fd);
        });
    }

    CliResult result;
    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int openStreams = 2;
    if (setup.output == CliOutput::ClosedPipe) streams[0].fd = -1, openStreams = 1;
    std::string* texts[2] = {&result.out, &result.err};
    while (openStreams > 0) {
        if (poll(streams, 2, -1) < 0) break;
        for (int s = 0; s < 2; ++s) {
            if (streams[s].fd < 0 || streams[s].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(streams[s].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[s]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[s].fd);
                streams[s].fd = -1;
                --openStreams;
            }
        }
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (feeder.joinable()) feeder.join();
    result.peakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

// The lines of the tool's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace staircase::testing
