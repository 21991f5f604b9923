#pragma once

#include "board/AttackDiagram.h"
#include "board/Board.h"

namespace tovrek {

// Counts, for every square, the white and black pieces attacking it: sliding
// pieces up to and including the first occupied square, knights and kings on
// every target on the board, pawns on their two forward diagonals only.
class AttackDiagramBuilder {
public:
    AttackDiagram buildAttackDiagram(const Board& board) const;
};

} // namespace tovrek
