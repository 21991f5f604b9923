#pragma once

#include <exception>
#include <string>

namespace tovrek {

// One line naming a failure's kind (its readable type name) and its message,
// the way the programs report a failure they catch. A StrategyException reads
// "tovrek.StrategyException: <message>".
std::string failureTrace(const std::exception& failure);

} // namespace tovrek
