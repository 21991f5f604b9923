// The console engine: a WinBoard front end starts it and talks to it over
// standard input and output. Command-line arguments are not read.
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"
#include "winboard/WinBoardTovrek.h"

#include <log4cplus/initializer.h>

#include <csignal>
#include <iostream>
#include <memory>

int main()
{
    using namespace tovrek;

    // xboard interrupts engines that announce nothing before it passes on a
    // move; the default action would end us at the opponent's first reply.
    std::signal(SIGINT, SIG_IGN);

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
