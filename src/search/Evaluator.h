#pragma once

#include "board/AttackDiagram.h"
#include "board/Board.h"

namespace tovrek {

// Static scores in pawn units, for the side to move.
class Evaluator {
public:
    virtual ~Evaluator() = default;
    virtual double getInf() const = 0;
    // The diagram must be that of the same board.
    virtual double evaluate(const Board& board, const AttackDiagram& diagram) = 0;
    virtual double evaluate(const Board& board) = 0;
};

} // namespace tovrek
