#include "board/MoveGenerator.h"

#include "board/Geometry.h"
#include "board/Piece.h"

namespace tovrek {

namespace {

using Squares = Board::Squares;

constexpr int kA1 = 0, kH1 = 7, kA8 = 56, kH8 = 63;

// State of one call, kept on the stack so calls never share anything.
struct Generation {
    const Board& board;
    const Squares& field;
    const AttackDiagram& diagram;
    const bool whiteToMove;
    const int mover; // +1 or -1
    MoveList& result;

    void addLines(int from, int firstLine, int lastLine)
    {
        for (int line = firstLine; line <= lastLine; ++line) {
            const geometry::Targets& ray = geometry::kRays[from][line];
            for (int i = 0; i < ray.size; ++i) {
                const int to = ray.squares[i];
                const int colour = Piece::getColor(field[to]);
                if (colour == mover) {
                    break;
                }
                result.add(from, to);
                if (colour != 0) {
                    break;
                }
            }
        }
    }

    void addSteps(int from, const geometry::Targets& targets)
    {
        for (int i = 0; i < targets.size; ++i) {
            const int to = targets.squares[i];
            if (Piece::getColor(field[to]) != mover) {
                result.add(from, to);
            }
        }
    }

    void addKingMoves(int from)
    {
        addSteps(from, geometry::kKingTargets[from]);
        if (canCastleShort(from)) {
            result.add(from, from + 2);
        }
        if (canCastleLong(from)) {
            result.add(from, from - 2);
        }
    }

    // Only asked after the empty-square test has read the same squares, so
    // the square is on the board.
    bool attackedByOpponent(int square) const
    {
        return whiteToMove ? diagram.attackedByBlack(square) : diagram.attackedByWhite(square);
    }

    // A rook captured on its corner leaves its flag false, so the flags alone
    // would let the king castle with a rook that is gone: an illegal move.
    bool rookOnCorner(int corner) const
    {
        return field[corner] == (whiteToMove ? Piece::WR : Piece::BR);
    }

    // Squares are found by plain arithmetic from the king; on a board no game
    // can reach they may fall off it, and getFigure then throws.
    bool canCastleShort(int k) const
    {
        if (whiteToMove ? (board.getWhiteKingMoved() || board.getRookh1Moved())
                        : (board.getBlackKingMoved() || board.getRookh8Moved())) {
            return false;
        }
        if (board.getFigure(k + 1) != Piece::NONE || board.getFigure(k + 2) != Piece::NONE) {
            return false;
        }
        return !attackedByOpponent(k) && !attackedByOpponent(k + 1) && !attackedByOpponent(k + 2) &&
               rookOnCorner(whiteToMove ? kH1 : kH8);
    }

    bool canCastleLong(int k) const
    {
        if (whiteToMove ? (board.getWhiteKingMoved() || board.getRooka1Moved())
                        : (board.getBlackKingMoved() || board.getRooka8Moved())) {
            return false;
        }
        if (board.getFigure(k - 1) != Piece::NONE || board.getFigure(k - 2) != Piece::NONE ||
            board.getFigure(k - 3) != Piece::NONE) {
            return false;
        }
        return !attackedByOpponent(k) && !attackedByOpponent(k - 1) && !attackedByOpponent(k - 2) &&
               rookOnCorner(whiteToMove ? kA1 : kA8);
    }

    void addPawnMoves(int from, bool whitePawn)
    {
        const int rank = from / 8;
        const int file = from % 8;
        const int step = whitePawn ? 1 : -1;
        const int startRank = whitePawn ? 1 : 6;
        const int ahead = rank + step;
        if (ahead < 0 || ahead > 7) {
            return; // no forward square, and so no capture square either
        }
        const int oneAhead = ahead * 8 + file;
        if (field[oneAhead] == Piece::NONE) {
            result.add(from, oneAhead);
            const int twoAhead = oneAhead + 8 * step;
            if (rank == startRank && field[twoAhead] == Piece::NONE) {
                result.add(from, twoAhead);
            }
        }
        for (const int side : {1, -1}) {
            if (file + side < 0 || file + side > 7) {
                continue;
            }
            const int target = oneAhead + side;
            const int code = field[target];
            const bool enemy = whitePawn ? code >= Piece::BK : (code != Piece::NONE && code < Piece::BK);
            if (enemy) {
                result.add(from, target);
            }
        }
    }
};

} // namespace

MoveList MoveGenerator::generateMoves(const Board& board, const AttackDiagram& diagram) const
{
    MoveList result;
    const bool whiteToMove = board.getWhiteToMove();
    Generation g{board, board.squares(), diagram, whiteToMove, whiteToMove ? 1 : -1, result};
    for (int square = 0; square < Board::SIZE; ++square) {
        const int piece = g.field[square];
        if (piece == Piece::NONE || Piece::getColor(piece) != g.mover) {
            continue;
        }
        switch (piece) {
        case Piece::WR:
        case Piece::BR: g.addLines(square, 0, 3); break;
        case Piece::WN:
        case Piece::BN: g.addSteps(square, geometry::kKnightTargets[square]); break;
        case Piece::WB:
        case Piece::BB: g.addLines(square, 4, 7); break;
        case Piece::WQ:
        case Piece::BQ: g.addLines(square, 0, 7); break;
        case Piece::WK:
        case Piece::BK: g.addKingMoves(square); break;
        case Piece::WP: g.addPawnMoves(square, true); break;
        case Piece::BP: g.addPawnMoves(square, false); break;
        default: break; // a code of no kind adds nothing
        }
    }
    return result;
}

MoveList MoveGenerator::generateMoves(const Board& board) const
{
    const AttackDiagram diagram = attackDiagramBuilder_.buildAttackDiagram(board);
    return generateMoves(board, diagram);
}

} // namespace tovrek
