#pragma once

#include "board/AdvancedMoveValidator.h"
#include "board/AttackDiagramBuilder.h"
#include "board/Board.h"
#include "board/MoveGenerator.h"

#include <memory>

namespace tovrek {

class Game;

// The end-of-game judge: mate, stalemate and insufficient material, nothing
// else. Each judgement replaces the last verdict; before the first there is
// no end. Owns its rule services and shares them with nobody.
class MateValidator {
public:
    MateValidator() = default;

    // Judges the game's current board; throws std::invalid_argument when the
    // game has none.
    void process(const Game& game);
    bool isOver() const noexcept { return over; }
    // Game::WHITE_WON, Game::BLACK_WON, or 0 for a draw or no end.
    int getWinner() const noexcept { return winner; }

private:
    bool enoughMaterial() const;

    // Made in this order, the validator with its own generator and builder.
    AdvancedMoveValidator validator;
    AttackDiagramBuilder builder;
    MoveGenerator generator;

    std::shared_ptr<const Board> board;
    int winner = 0;
    bool over = false;
};

} // namespace tovrek
