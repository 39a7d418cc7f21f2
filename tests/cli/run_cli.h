// Runs the built staircase-cli with given arguments and collects what it
// writes, for tests of the command line as a user meets it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace staircase::testing {

struct CliResult {
    int status = -1;  // exit status, or -1 when the tool did not exit normally
    int signal = 0;   // the signal that ended the tool, if one did
    std::string out;
    std::string err;
};

// Where the tool's standard output goes.
enum class CliOutput {
    Collected,   // a pipe whose text the result holds
    Full,        // /dev/full: every write fails with ENOSPC
    ClosedPipe,  // a pipe whose reading end is already closed
};

struct CliSetup {
    std::string input = "";  // standard input, read from a file
    CliOutput output = CliOutput::Collected;
    bool ignoreSigpipe = false;  // the tool starts with SIGPIPE ignored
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
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    if (setup.output == CliOutput::ClosedPipe) close(outPipe[0]);
    const pid_t child = fork();
    if (child == 0) {
        if (setup.output == CliOutput::Full) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        dup2(inputFile, STDIN_FILENO);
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
    waitpid(child, &status, 0);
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
