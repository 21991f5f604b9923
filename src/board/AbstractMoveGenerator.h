#pragma once

#include "board/Board.h"
#include "board/MoveList.h"

namespace tovrek {

// Kept for other generators; MoveGenerator does not implement it.
class AbstractMoveGenerator {
public:
    virtual ~AbstractMoveGenerator() = default;
    virtual MoveList generateMoves(const Board& board) = 0;
};

} // namespace tovrek
