#include "support/PlainWalk.h"

#include "board/Piece.h"
#include "board/Position.h"

#include <span>
#include <vector>

namespace tovrek::test {

attacks::SquareSet walkedAttacks(int code, int square, attacks::SquareSet occupied)
{
    std::span<const int> dx;
    std::span<const int> dy;
    int range = 0;
    switch (code) {
    case Piece::WQ: case Piece::BQ: dx = Piece::dxQueen; dy = Piece::dyQueen; range = 8; break;
    case Piece::WR: case Piece::BR: dx = Piece::dxRook; dy = Piece::dyRook; range = 8; break;
    case Piece::WN: case Piece::BN: dx = Piece::dxKnight; dy = Piece::dyKnigth; range = 1; break;
    case Piece::WB: case Piece::BB: dx = Piece::dxBishop; dy = Piece::dyBishop; range = 8; break;
    case Piece::WK: case Piece::BK: dx = Piece::dxKing; dy = Piece::dyKing; range = 1; break;
    case Piece::WP: dx = Piece::dxWhitePawn; dy = Piece::dyWhitePawn; range = 1; break;
    case Piece::BP: dx = Piece::dxBlackPawn; dy = Piece::dyBlackPawn; range = 1; break;
    default: break;
    }
    attacks::SquareSet attacked = 0;
    std::vector<bool> blocked(dx.size(), false);
    for (int i = 1; i <= range; ++i) {
        for (std::size_t j = 0; j < dx.size(); ++j) {
            if (blocked[j]) {
                continue;
            }
            const int target = Position::getPosition(square / 8 + dx[j] * i, square % 8 + dy[j] * i);
            if (target == -1) {
                blocked[j] = true;
                continue;
            }
            attacked |= attacks::SquareSet{1} << target;
            if ((occupied >> target & 1U) != 0) {
                blocked[j] = true;
            }
        }
    }
    return attacked;
}

} // namespace tovrek::test
