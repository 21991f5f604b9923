#include "board/AdvancedMoveValidator.h"

namespace tovrek {

bool AdvancedMoveValidator::isValid(const Board& board, const Move& move)
{
    const MoveList moves = moveGenerator.generateMoves(board);
    if (!moves.contains(move)) {
        return false;
    }
    const Board after = board.applyMove(move);
    const AttackDiagram diagram = diagramBuilder.buildAttackDiagram(after);
    // The mover's king is the one of the side not to move after the move;
    // the diagram finds it as every check does: the last one, or a1.
    const bool whiteMoved = !after.getWhiteToMove();
    return whiteMoved ? !diagram.isCheckToWhite() : !diagram.isCheckToBlack();
}

} // namespace tovrek
