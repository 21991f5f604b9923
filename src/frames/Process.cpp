/*
 * Flushes the C++ streams and then every C stream before std::_Exit, which runs no atexit handler;
 * failures print through failureTrace.
 */
#include "frames/Process.h"

#include "board/FailureTrace.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tovrek {

void endProcess(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

void printTrace(std::ostream& out, const std::exception& failure)
{
    out << failureTrace(failure) << std::endl;
}

} // namespace tovrek
