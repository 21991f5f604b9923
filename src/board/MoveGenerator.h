#pragma once

#include "board/AttackDiagram.h"
#include "board/AttackDiagramBuilder.h"
#include "board/Board.h"
#include "board/MoveList.h"

namespace tovrek {

// The pseudo-legal moves of the side to move, in one fixed order: pieces in
// square order a1..h8, each piece's moves in its own table order. The search
// keeps the first of equal moves, so the order is part of the engine's play.
class MoveGenerator {
public:
    virtual ~MoveGenerator() = default;

    // The diagram must be that of the same board; castling reads it.
    virtual MoveList generateMoves(const Board& board, const AttackDiagram& diagram) const;
    virtual MoveList generateMoves(const Board& board) const;

private:
    AttackDiagramBuilder attackDiagramBuilder;
};

} // namespace tovrek
