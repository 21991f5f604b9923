#pragma once

#include <stdexcept>
#include <string>

namespace tovrek {

// The failure that choosing a move is declared to raise.
class StrategyException : public std::runtime_error {
public:
    explicit StrategyException(const std::string& message) : std::runtime_error(message) {}

    std::string getMessage() const { return what(); }
    // What a log line shows of it.
    std::string toString() const { return std::string("tovrek.StrategyException: ") + what(); }
};

} // namespace tovrek
