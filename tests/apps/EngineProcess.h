#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrek::test {

// How a child process ended, as waitpid told it, or that we gave up waiting
// and killed it.
struct ExitStatus {
    bool timedOut = false;
    std::optional<int> code;   // set when the process exited
    std::optional<int> signal; // set when a signal ended it

    bool exitedWith(int expected) const { return !timedOut && code == expected; }
};

std::ostream& operator<<(std::ostream& os, const ExitStatus& status);

// The real engine executable as a child process, talked to over pipes, the
// way a front end does. Every wait has a deadline: a child that outlives it
// is killed, so a hung engine fails a test instead of hanging the run.
class EngineProcess {
public:
    using Clock = std::chrono::steady_clock;

    // What the child's standard output is: a pipe to us, the device that is
    // always full, or nothing (closed before the program starts).
    enum class Output { Pipe, Full, Closed };

    // Starts `executable` with `arguments` in `workingDirectory`. SIGINT and
    // SIGPIPE start at their default actions whatever ours are, so the
    // engine's own signal handling is what the tests see.
    EngineProcess(const std::filesystem::path& executable, const std::filesystem::path& workingDirectory,
                  const std::vector<std::string>& arguments = {}, Output output = Output::Pipe);
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    pid_t pid() const { return childPid; }

    // Writes the text as it is; returns false when the engine no longer reads.
    bool send(std::string_view text);
    void closeInput();
    // Stops reading the engine's output, as a front end that has gone away.
    void closeOutput();

    // The next line of standard output without its line end, or none when
    // the output ended or the time ran out first.
    std::optional<std::string> readLine(Clock::duration timeout);

    // Waits for the output to end and the process to exit; kills it when
    // the time runs out. Returns the lines of output not read yet.
    std::vector<std::string> finish(Clock::duration timeout);

    const ExitStatus& exitStatus() const { return outcome; }
    const std::string& errorOutput() const { return errorText; }

private:
    // Moves whatever the pipes hold into the buffers; waits at most until
    // `deadline`. False when nothing more can come before it.
    bool pump(Clock::time_point deadline);
    void reap(Clock::time_point deadline);
    void closeAll();

    pid_t childPid = -1;
    // Our ends of the child's standard input, output and error; -1 once closed.
    int inputFd = -1;
    int outputFd = -1;
    int errorFd = -1;
    // Standard output read from the pipe but not yet handed out as lines.
    std::string unreadOutput;
    std::string errorText;
    bool reaped = false;
    ExitStatus outcome;
};

} // namespace tovrek::test
