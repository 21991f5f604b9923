#pragma once

#include "board/Board.h"
#include "board/Move.h"

#include <optional>
#include <ostream>

namespace tovrek {

// A player: chooses the move for the side to move, or none when it has none.
class Strategy {
public:
    Strategy() = default;
    Strategy(const Strategy&) = delete;
    Strategy& operator=(const Strategy&) = delete;
    virtual ~Strategy() = default;

    // Both only store their argument; no strategy writes thinking lines.
    virtual void setThinkingOutputOn(bool on) { thinkingOutputOn = on; }
    virtual void setThinkingOutput(std::ostream* output) { thinkingOutput = output; }

    // May throw StrategyException.
    virtual std::optional<Move> makeMove(const Board& board) = 0;

    bool getThinkingOutputOn() const noexcept { return thinkingOutputOn; }
    std::ostream* getThinkingOutput() const noexcept { return thinkingOutput; }

protected:
    std::ostream* thinkingOutput = nullptr;
    bool thinkingOutputOn = false;
};

} // namespace tovrek
