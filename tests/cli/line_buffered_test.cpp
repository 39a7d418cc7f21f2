// --line-buffered drives the tool line by line: a coprocess writes one
// position, reads its one answer, and only then writes the next; without the
// option the answers to a pipe would wait in the tool's buffer. Every
// command takes --data, so scripts can pass it uniformly.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace staircase::testing {
namespace {

// The tool with pipes on both ends, as a coprocess.
class Coprocess {
public:
    explicit Coprocess(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(STAIRCASE_CLI)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(STAIRCASE_CLI, argv.data());
            ::_exit(127);
        }
        ::close(in[0]), ::close(out[1]);
        write_ = in[1];
        read_ = out[0];
    }
    ~Coprocess() {
        if (write_ >= 0) ::close(write_);
        if (read_ >= 0) ::close(read_);
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    void Send(const std::string& line) const {
        ASSERT_EQ(::write(write_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    // Reads until the text ends with `end`; what came, or less when nothing
    // more came for ten seconds (the answer held back in a buffer).
    std::string ReadUntil(const std::string& end) const {
        std::string text;
        while (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0) {
            pollfd ready{read_, POLLIN, 0};
            if (::poll(&ready, 1, 10'000) <= 0) break;
            char buffer[4096];
            const ssize_t got = ::read(read_, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        return text;
    }
    // Ends the input and waits; the exit status.
    int Finish() {
        ::close(write_);
        write_ = -1;
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t child_ = -1;
    int write_ = -1;
    int read_ = -1;
};

TEST(LineBuffered, EachAnswerComesBeforeTheNextPositionIsWritten) {
    struct Exchange {
        std::string input;
        std::string answer;
    };
    struct Case {
        std::vector<std::string> args;
        std::string end;  // how an answer ends
        std::vector<Exchange> exchanges;
    };
    const std::vector<Case> cases = {
        {{"index", "-", "--line-buffered"},
         "\n",
         {{"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\n", "253873520\n"}, {"h8 g8 f8 e8 h7 g7 f7 h6 g6 h5\n", "44989\n"}}},
        {{"position", "-", "--line-buffered", "--json"},
         "\n",
         {{"44989\n", "{\"position\":[\"h5\",\"g6\",\"h6\",\"f7\",\"g7\",\"h7\",\"e8\",\"f8\",\"g8\",\"h8\"],"
                      "\"index\":44989}\n"}}},
        // Answers of many lines end with an empty line.
        {{"moves", "-", "--line-buffered", "--data", "."},
         "\n\n",
         {{"e7 f7 g7 h7 c8 d8 e8 f8 g8 h8\n", ""}, {"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8\n", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Coprocess tool(c.args);
        for (const Exchange& exchange : c.exchanges) {
            tool.Send(exchange.input);
            const std::string answer = tool.ReadUntil(c.end);
            ASSERT_GE(answer.size(), c.end.size()) << "no answer to " << exchange.input;
            EXPECT_EQ(answer.compare(answer.size() - c.end.size(), c.end.size(), c.end), 0) << answer;
            if (!exchange.answer.empty()) {
                EXPECT_EQ(answer, exchange.answer);
            }
        }
        EXPECT_EQ(tool.Finish(), 0);
    }
}

// --data is taken by the commands that read no table too, and checked like
// everywhere else.
TEST(LineBuffered, EveryCommandTakesData) {
    const std::vector<std::vector<std::string>> commands = {
        {"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"},
        {"position", "44989"},
        {"moves", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> withData = args;
        withData.insert(withData.end(), {"--data", "."});
        const CliResult taken = RunCli(STAIRCASE_CLI, withData);
        EXPECT_EQ(taken.status, 0) << taken.err;
        EXPECT_EQ(taken.out, RunCli(STAIRCASE_CLI, args).out);
        std::vector<std::string> missing = args;
        missing.insert(missing.end(), {"--data", "/nonexistent/staircase"});
        const CliResult refused = RunCli(STAIRCASE_CLI, missing);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("no such directory"), std::string::npos) << refused.err;
    }
}

}  // namespace
}  // namespace staircase::testing
