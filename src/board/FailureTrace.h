#pragma once

#include <exception>
#include <string>

namespace tovrek {

// One line naming a failure's kind (its readable type name) and its message,
// the way the programs report a failure they catch: "std::out_of_range: ...".
// The program's own kinds are named as the system writes its classes,
// "tovrek.StrategyException: ...". Control and non-ASCII bytes come out
// escaped (\r, \x1B), so the trace is always one line of plain ASCII.
std::string failureTrace(const std::exception& failure);

} // namespace tovrek
