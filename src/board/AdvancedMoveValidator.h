#pragma once

#include "board/AttackDiagramBuilder.h"
#include "board/MoveGenerator.h"
#include "board/MoveValidator.h"

namespace tovrek {

// A move is valid when the generator lists it (by its two squares) and, in
// the position after it, the mover's king is not attacked. Each call that
// passes the membership test applies the move, and so asks the pool for one
// board, which the search's statistics count.
class AdvancedMoveValidator : public MoveValidator {
public:
    bool isValid(const Board& board, const Move& move) override;

private:
    MoveGenerator moveGenerator;
    AttackDiagramBuilder diagramBuilder;
};

} // namespace tovrek
