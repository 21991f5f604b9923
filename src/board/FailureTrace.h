#pragma once

#include <exception>
#include <string>

namespace tovrek {

// One line naming a failure's kind (its demangled type name) and its message,
// the way the programs report a failure they catch: "std::out_of_range: ...".
// A kind of the program's own namespace is written with dots for the "::"
// (tovrek::StrategyException gives "tovrek.StrategyException: ..."), the form
// its log lines and traces have always used. Control and non-ASCII bytes come
// out escaped (\r, \x1B), so the trace is always one line of plain ASCII.
std::string failureTrace(const std::exception& failure);

} // namespace tovrek
