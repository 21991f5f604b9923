#include "game/MateValidator.h"

#include "board/Piece.h"
#include "game/Game.h"

#include <stdexcept>

namespace tovrek {

void MateValidator::process(const Game& game)
{
    board_ = game.getBoard();
    if (!board_) {
        throw std::invalid_argument("The game has no board to judge");
    }
    const Board& board = *board_;
    const AttackDiagram diagram = builder_.buildAttackDiagram(board);
    const MoveList moves = generator_.generateMoves(board);
    const bool whiteToMove = board.getWhiteToMove();
    const bool inCheck = whiteToMove ? diagram.isCheckToWhite() : diagram.isCheckToBlack();

    // Every listed move is validated, even after a valid one turned up: the
    // pool's counters show each of these calls.
    bool anyValidMove = false;
    for (const Move move : moves) {
        if (validator_.isValid(board, move)) {
            anyValidMove = true;
        }
    }

    if (!anyValidMove) {
        winner_ = inCheck ? (whiteToMove ? Game::BLACK_WON : Game::WHITE_WON) : Game::DRAW;
        isOver_ = true;
    } else {
        winner_ = Game::DRAW;
        isOver_ = !enoughMaterial();
    }
}

// Any rook, queen or pawn is enough; otherwise one side needs two minor
// pieces. A lone minor piece each, whatever the bishops' squares, is not.
bool MateValidator::enoughMaterial() const
{
    int whiteMinors = 0;
    int blackMinors = 0;
    for (int square = 0; square < Board::SIZE; ++square) {
        switch (board_->getFigure(square)) {
        case Piece::WR:
        case Piece::WQ:
        case Piece::WP:
        case Piece::BR:
        case Piece::BQ:
        case Piece::BP: return true;
        case Piece::WB:
        case Piece::WN: ++whiteMinors; break;
        case Piece::BB:
        case Piece::BN: ++blackMinors; break;
        default: break;
        }
    }
    return whiteMinors >= 2 || blackMinors >= 2;
}

} // namespace tovrek
