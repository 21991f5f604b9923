#pragma once

#include "board/AdvancedMoveValidator.h"
#include "board/AttackDiagramBuilder.h"
#include "board/Board.h"
#include "board/MoveGenerator.h"

#include <memory>

namespace tovrek {

class Game;

// The end-of-game judge: mate, stalemate and insufficient material.
class MateValidator {
public:
    void process(const Game& game);
    bool isOver() const noexcept { return isOver_; }
    int getWinner() const noexcept { return winner_; }

private:
    bool enoughMaterial() const;
    // ... implementation fields
    bool isOver_ = false;
    int winner_ = 0;
};

} // namespace tovrek
