// The console engine: a WinBoard front end starts it and talks to it over
// standard input and output. Command-line arguments are not read.
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"
#include "winboard/WinBoardTovrek.h"

#include <log4cplus/initializer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <memory>

namespace {

// A standard stream that whoever started us closed stays unusable: its
// descriptor is taken by /dev/null opened the wrong way round, so that no
// file opened later (a log file) takes its place, and every use still fails.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace

int main()
{
    using namespace tovrek;

    holdClosedStandardStreams();
    // xboard interrupts engines that announce nothing before it passes on a
    // move; the default action would end us at the opponent's first reply.
    std::signal(SIGINT, SIG_IGN);
    // A front end that goes away closes the pipe we answer on: the next
    // answer fails as a write, is reported and ends the dialogue, instead of
    // the signal ending us without a word.
    std::signal(SIGPIPE, SIG_IGN);

    // Standard output belongs to the protocol. Whatever else writes to
    // std::cout (a console appender in someone's logging set-up) lands on
    // standard error instead.
    std::ostream protocol(std::cout.rdbuf());
    std::cout.rdbuf(std::cerr.rdbuf());

    log4cplus::Initializer logging;
    WinBoardTovrek::configureLogging();

    BacktrackStrategy engine(std::make_unique<MoveGenerator>(), std::make_unique<AdvancedEvaluator>());
    WinBoardTovrek driver(engine);
    const RunResult result = driver.run(std::cin, protocol, std::cerr);
    protocol.flush();
    // A dialogue that died must not look like a clean "quit".
    return result == RunResult::Failure ? 1 : 0;
}
