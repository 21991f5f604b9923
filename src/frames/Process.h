#pragma once

#include <exception>
#include <ostream>

namespace tovrek {

// Ends the process at once with the given status, after flushing the standard
// streams. No destructor runs: the game thread may be waiting for a click or
// searching, and nothing of it may be torn down under it.
[[noreturn]] void endProcess(int status);

// The failure's type and message, the nearest this platform has to a stack trace.
void printTrace(std::ostream& out, const std::exception& failure);

} // namespace tovrek
