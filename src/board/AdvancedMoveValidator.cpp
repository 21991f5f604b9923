#include "board/AdvancedMoveValidator.h"

#include "board/Piece.h"

namespace tovrek {

bool AdvancedMoveValidator::isValid(const Board& board, const Move& move)
{
    const MoveList moves = moveGenerator.generateMoves(board);
    if (!moves.contains(move)) {
        return false;
    }
    const Board after = board.applyMove(move);
    const AttackDiagram diagram = diagramBuilder.buildAttackDiagram(after);
    const bool whiteMoved = !after.getWhiteToMove();
    const int king = whiteMoved ? Piece::WK : Piece::BK;
    int kingSquare = 0;
    for (int square = 0; square < Board::SIZE; ++square) {
        if (after.squares()[square] == king) {
            kingSquare = square;
        }
    }
    return whiteMoved ? !diagram.attackedByBlack(kingSquare) : !diagram.attackedByWhite(kingSquare);
}

} // namespace tovrek
