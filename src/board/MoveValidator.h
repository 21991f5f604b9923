#pragma once

#include "board/Board.h"
#include "board/Move.h"

namespace tovrek {

// Is this move legal for the side to move on this board?
class MoveValidator {
public:
    virtual ~MoveValidator() = default;
    virtual bool isValid(const Board& board, const Move& move) = 0;
};

} // namespace tovrek
