#pragma once

#include "game/AbstractMainFrameController.h"
#include "search/Strategy.h"

namespace tovrek {

// The human player: the move is whatever the person clicks in the board
// window. It never gives up, so a person's side never loses by having no move.
class ManualStrategy : public Strategy {
public:
    // The controller must outlive the strategy.
    explicit ManualStrategy(AbstractMainFrameController& windowController) : controller(windowController) {}

    // Waits on the calling thread until the person has clicked two squares.
    std::optional<Move> makeMove(const Board& board) override;

private:
    AbstractMainFrameController& controller;
};

} // namespace tovrek
