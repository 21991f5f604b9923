/*
 * Runs the engine as a child process with its standard streams on pipes and reads from it under
 * deadlines. The constructor makes the pipes (or opens the full device for standard output),
 * forks, puts them on the child's streams and keeps the parent's ends non-blocking. send writes
 * into the input pipe; readLine and finish drain output and error through pump, which polls both
 * until a deadline. finish then calls reap, which waits for the child, kills it once the deadline
 * passes, records the ExitStatus and closes every descriptor. The destructor kills and waits for a
 * child that was never reaped.
 */
#include "EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tovrek::test {

namespace {

// Reads errno when it builds the exception, so it must be called straight after the failing system
// call, before anything else can change errno.
[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe()
{
    std::array<int, 2> fds{};
    // O_CLOEXEC keeps these descriptors out of the executed program. The dup2 copies onto the
    // standard streams do not carry the flag, so only those copies survive execv.
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    return {fds[0], fds[1]};
}

// Sets the descriptor to -1, so a second close does nothing, for example closeAll after
// closeInput.
void closeFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// A write to an engine that has already gone must come back as an error, not
// end the test program.
void ignoreBrokenPipes()
{
    // The function-local static runs the lambda once per process, however many engines are
    // started. With SIGPIPE ignored, a write to a pipe without a reader fails with EPIPE, and send
    // reports that as false.
    static const bool done = [] {
        ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

int millisecondsUntil(EngineProcess::Clock::time_point deadline)
{
    // Rounds up, so a deadline 0.3 ms away waits 1 ms, not 0. A past deadline becomes 0, and poll
    // then returns at once; a negative timeout would block forever.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - EngineProcess::Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

// The order matters. A timed-out child was killed by us, so its signal is not reported. A default
// ExitStatus prints "still running".
std::ostream& operator<<(std::ostream& os, const ExitStatus& status)
{
    if (status.timedOut) {
        return os << "killed after its time ran out";
    }
    if (status.code) {
        return os << "exit status " << *status.code;
    }
    if (status.signal) {
        return os << "ended by signal " << *status.signal << " (" << ::strsignal(*status.signal) << ")";
    }
    return os << "still running";
}

EngineProcess::EngineProcess(const std::filesystem::path& executable, const std::filesystem::path& workingDirectory,
                             const std::vector<std::string>& arguments, Output outputKind)
{
    ignoreBrokenPipes();

    Pipe input = makePipe();
    // For Output::Closed both ends stay -1, and the child reads that as "close standard output".
    Pipe output = outputKind == Output::Pipe ? makePipe() : Pipe{};
    if (outputKind == Output::Full) {
        // Every write to this device fails, so the engine meets a failing standard output.
        // output.read stays -1, so nothing is polled for it.
        output.write = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (output.write < 0) {
            fail("open /dev/full");
        }
    }
    Pipe errors = makePipe();

    // Everything the child needs is made before the fork: after it, only
    // async-signal-safe calls.
    const std::string program = executable.string();
    const std::string directory = workingDirectory.string();
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    childPid = ::fork();
    if (childPid < 0) {
        fail("fork");
    }
    if (childPid == 0) {
        // In the child: the parent's ignored SIGPIPE and its signal mask would otherwise carry
        // across execv, so both signals go back to their default actions and the mask is cleared.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        ::sigemptyset(&defaults.sa_mask);
        ::sigaction(SIGINT, &defaults, nullptr);
        ::sigaction(SIGPIPE, &defaults, nullptr);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);

        // With no write end, standard output is closed. EBADF means it was already closed, which
        // is still the state wanted.
        const bool outputSet =
            output.write < 0 ? ::close(STDOUT_FILENO) == 0 || errno == EBADF : ::dup2(output.write, STDOUT_FILENO) >= 0;
        // A failing setup step exits with 126 and a failing execv with 127, so a test can tell
        // them apart. _exit skips the atexit handlers and stdio buffers the child copied from the
        // parent.
        if (::dup2(input.read, STDIN_FILENO) < 0 || !outputSet || ::dup2(errors.write, STDERR_FILENO) < 0 ||
            ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }

    ::close(input.read);
    // Closing the parent's copies of the child's ends is what lets pump see end of file once the
    // child exits. closeFd is used because output.write is -1 for Output::Closed.
    closeFd(output.write);
    ::close(errors.write);
    inputFd = input.write;
    outputFd = output.read;
    errorFd = errors.read;
    // Non-blocking, so a read that finds nothing after poll returns EAGAIN instead of waiting past
    // the deadline.
    if (outputFd >= 0) {
        ::fcntl(outputFd, F_SETFL, ::fcntl(outputFd, F_GETFL) | O_NONBLOCK);
    }
    ::fcntl(errorFd, F_SETFL, ::fcntl(errorFd, F_GETFL) | O_NONBLOCK);
}

EngineProcess::~EngineProcess()
{
    closeAll();
    if (!reaped && childPid > 0) {
        ::kill(childPid, SIGKILL);
        int status = 0;
        while (::waitpid(childPid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool EngineProcess::send(std::string_view text)
{
    // Loops because write may take only part of the text, and retries on EINTR. A closed inputFd,
    // or EPIPE once the engine stops reading, gives false.
    while (!text.empty()) {
        if (inputFd < 0) {
            return false;
        }
        const ssize_t written = ::write(inputFd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void EngineProcess::closeInput()
{
    closeFd(inputFd);
}

void EngineProcess::closeOutput()
{
    closeFd(outputFd);
}

bool EngineProcess::pump(Clock::time_point deadline)
{
    // Only descriptors still open are polled. When both are closed, count is 0, and false tells
    // the callers that nothing more can arrive.
    std::array<pollfd, 2> fds{};
    nfds_t count = 0;
    for (const int fd : {outputFd, errorFd}) {
        if (fd >= 0) {
            fds[count++] = pollfd{fd, POLLIN, 0};
        }
    }
    if (count == 0) {
        return false;
    }
    const int ready = ::poll(fds.data(), count, millisecondsUntil(deadline));
    if (ready < 0) {
        if (errno == EINTR) {
            // An interrupted poll counts as progress, so the caller polls again with the time that
            // is left.
            return true;
        }
        fail("poll");
    }
    if (ready == 0) {
        return false;
    }
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].revents == 0) {
            continue;
        }
        const bool isOut = fds[i].fd == outputFd;
        std::array<char, 4096> chunk{};
        // Reads at most 4096 bytes per ready descriptor per call; callers loop. End of file or a
        // real error closes that descriptor, so it drops out of the next poll, while EAGAIN leaves
        // it open.
        const ssize_t got = ::read(fds[i].fd, chunk.data(), chunk.size());
        if (got > 0) {
            (isOut ? unreadOutput : errorText).append(chunk.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            closeFd(isOut ? outputFd : errorFd);
        }
    }
    return true;
}

std::optional<std::string> EngineProcess::readLine(Clock::duration timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // Lines already buffered are handed out before polling again, so one read that brought
        // several lines serves several calls.
        if (const auto end = unreadOutput.find('\n'); end != std::string::npos) {
            std::string line = unreadOutput.substr(0, end);
            unreadOutput.erase(0, end + 1);
            return line;
        }
        if (outputFd < 0 || !pump(deadline)) {
            return std::nullopt;
        }
    }
}

std::vector<std::string> EngineProcess::finish(Clock::duration timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // Drains until both pipes close or the deadline passes. reap gets the same deadline, so the
    // whole call is bounded by the timeout plus a kill.
    while (pump(deadline)) {
    }
    reap(deadline);

    std::vector<std::string> lines;
    // Splits the rest on line feeds, and a last piece without one still becomes a line. For
    // example, "a\nb" gives "a" and "b", while "a\n" gives only "a".
    std::string_view rest = unreadOutput;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    unreadOutput.clear();
    return lines;
}

void EngineProcess::reap(Clock::time_point deadline)
{
    if (reaped) {
        return;
    }
    int status = 0;
    for (;;) {
        // WNOHANG, with a 10 ms sleep between tries, lets the deadline be checked; a blocking
        // waitpid would hang on a stuck engine.
        const pid_t done = ::waitpid(childPid, &status, WNOHANG);
        if (done == childPid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            fail("waitpid");
        }
        if (Clock::now() >= deadline) {
            ::kill(childPid, SIGKILL);
            while (::waitpid(childPid, &status, 0) < 0 && errno == EINTR) {
            }
            // Marks the SIGKILL as ours, so operator<< and exitedWith do not report it as the
            // engine's own end.
            outcome.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reaping also closes our pipe ends, so later send and readLine calls fail at once.
    reaped = true;
    closeAll();
    if (!outcome.timedOut) {
        if (WIFEXITED(status)) {
            outcome.code = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            outcome.signal = WTERMSIG(status);
        }
    }
}

void EngineProcess::closeAll()
{
    closeFd(inputFd);
    closeFd(outputFd);
    closeFd(errorFd);
}

} // namespace tovrek::test
