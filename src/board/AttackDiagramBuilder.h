#pragma once

#include "board/AttackDiagram.h"
#include "board/Board.h"

namespace tovrek {

// Makes the attack diagram of a board.
class AttackDiagramBuilder {
public:
    AttackDiagram buildAttackDiagram(const Board& board) const noexcept {
        return AttackDiagram(board.pieceSets(), board.attackTotals());
    }
};

} // namespace tovrek
