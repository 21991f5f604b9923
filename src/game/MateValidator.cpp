#include "game/MateValidator.h"

#include "board/Piece.h"
#include "game/Game.h"

#include <stdexcept>

namespace tovrek {

void MateValidator::process(const Game& game)
{
    board = game.getBoard();
    if (!board) {
        throw std::invalid_argument("The game has no board to judge");
    }
    const Board& judged = *board;
    const AttackDiagram diagram = builder.buildAttackDiagram(judged);
    const MoveList moves = generator.generateMoves(judged);
    const bool whiteToMove = judged.getWhiteToMove();
    const bool inCheck = whiteToMove ? diagram.isCheckToWhite() : diagram.isCheckToBlack();

    // Every listed move is validated, even after a valid one turned up: the
    // pool's counters show each of these calls.
    bool anyValidMove = false;
    for (const Move move : moves) {
        if (validator.isValid(judged, move)) {
            anyValidMove = true;
        }
    }

    if (!anyValidMove) {
        winner = inCheck ? (whiteToMove ? Game::BLACK_WON : Game::WHITE_WON) : Game::DRAW;
        over = true;
    } else {
        winner = Game::DRAW;
        over = !enoughMaterial();
    }
}

// Any rook, queen or pawn is enough; otherwise one side needs two minor
// pieces. A lone minor piece each, whatever the bishops' squares, is not.
bool MateValidator::enoughMaterial() const
{
    int whiteMinors = 0;
    int blackMinors = 0;
    for (int square = 0; square < Board::SIZE; ++square) {
        switch (board->getFigure(square)) {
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
