// Runs the built staircase-server as an operator would, for tests: started
// with its arguments on a port the system chooses, its standard output read
// as it comes (the access log must never block it), its standard error kept,
// stopped by a signal and waited for.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace staircase::testing {

class ServerProcess {
public:
    // Starts the server with `args` and, unless they name one, --bind
    // 127.0.0.1:0; waits until it says where it listens (or has ended).
    explicit ServerProcess(std::vector<std::string> args) {
        bool bind = false;
        for (const std::string& arg : args) bind = bind || arg.starts_with("--bind");
        if (!bind) args.insert(args.end(), {"--bind", "127.0.0.1:0"});
        char errorName[] = "/tmp/staircase-server-stderr-XXXXXX";
        const int errorFile = mkstemp(errorName);
        if (errorFile < 0) throw std::runtime_error("cannot make a file for standard error");
        errorPath_ = errorName;
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(errorFile, STDERR_FILENO);
            close(out[0]), close(out[1]), close(errorFile);
            std::vector<char*> argv{const_cast<char*>(STAIRCASE_SERVER)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(STAIRCASE_SERVER, argv.data());
            _exit(127);
        }
        close(out[1]), close(errorFile);
        reader_ = std::thread([this, fd = out[0]] { ReadOutput(fd); });
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(60), [this] { return port_ != 0 || outputClosed_; });
    }

    ~ServerProcess() {
        if (!exited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        SetReading(true);
        reader_.join();
        unlink(errorPath_.c_str());
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port it listens on; 0 when it never said.
    unsigned short Port() const {
        std::lock_guard lock(mutex_);
        return port_;
    }
    pid_t Pid() const { return pid_; }

    void Signal(int signal) const { kill(pid_, signal); }

    // Waits for the process to end: its exit status, or 128 + the signal
    // that ended it.
    int Wait() {
        if (!exited_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return status_;
    }

    // Whether it has ended, without waiting.
    bool Ended() {
        if (exited_) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    std::string Output() const {
        std::lock_guard lock(mutex_);
        return output_;
    }
    std::string Errors() const {
        std::ifstream file(errorPath_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Stops reading standard output (false) or goes on (true): a stalled
    // reader of the access log, as a pipe nobody empties.
    void SetReading(bool reading) {
        std::lock_guard lock(mutex_);
        reading_ = reading;
        changed_.notify_all();
    }

    // Waits until standard output holds `text` (up to `most`).
    bool AwaitOutput(const std::string& text, std::chrono::milliseconds most) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, most, [&] { return output_.find(text) != std::string::npos; });
    }

private:
    void ReadOutput(int fd) {
        char buffer[4096];
        while (true) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return reading_; });
            }
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<size_t>(got));
            if (port_ == 0) {
                const std::string marker = "listening on http://";
                const size_t at = output_.find(marker);
                const size_t slash = at == std::string::npos ? at : output_.find("/ ", at + marker.size());
                if (slash != std::string::npos) {
                    const size_t colon = output_.rfind(':', slash);
                    port_ = static_cast<unsigned short>(std::stoi(output_.substr(colon + 1, slash - colon - 1)));
                }
            }
            changed_.notify_all();
        }
        close(fd);
        std::lock_guard lock(mutex_);
        outputClosed_ = true;
        changed_.notify_all();
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::string errorPath_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    unsigned short port_ = 0;
    bool outputClosed_ = false;
    bool reading_ = true;
};

}  // namespace staircase::testing
