#include "board/AttackDiagramBuilder.h"

#include "board/Geometry.h"
#include "board/Piece.h"

namespace tovrek {

namespace {

using Counts = AttackDiagram::Counts;
using Squares = Board::Squares;

// A line counts every square up to and including the first occupied one,
// whatever its colour.
inline void countLines(const Squares& field, Counts& counts, int square, int firstLine, int lastLine)
{
    for (int line = firstLine; line <= lastLine; ++line) {
        const geometry::Targets& ray = geometry::kRays[square][line];
        for (int i = 0; i < ray.size; ++i) {
            const int target = ray.squares[i];
            ++counts[target];
            if (field[target] != Piece::NONE) {
                break;
            }
        }
    }
}

inline void countTargets(Counts& counts, const geometry::Targets& targets)
{
    for (int i = 0; i < targets.size; ++i) {
        ++counts[targets.squares[i]];
    }
}

} // namespace

AttackDiagram AttackDiagramBuilder::buildAttackDiagram(const Board& board) const
{
    AttackDiagram diagram;
    diagram.whiteAttacks_.fill(0);
    diagram.blackAttacks_.fill(0);
    const Squares& field = board.squares();

    for (int square = 0; square < Board::SIZE; ++square) {
        const int piece = field[square];
        if (piece == Piece::NONE) {
            continue;
        }
        Counts& counts = Piece::getColor(piece) == 1 ? diagram.whiteAttacks_ : diagram.blackAttacks_;
        switch (piece) {
        case Piece::WQ:
        case Piece::BQ: countLines(field, counts, square, 0, 7); break;
        case Piece::WR:
        case Piece::BR: countLines(field, counts, square, 0, 3); break;
        case Piece::WB:
        case Piece::BB: countLines(field, counts, square, 4, 7); break;
        case Piece::WN:
        case Piece::BN: countTargets(counts, geometry::kKnightTargets[square]); break;
        case Piece::WK:
        case Piece::BK: countTargets(counts, geometry::kKingTargets[square]); break;
        case Piece::WP: countTargets(counts, geometry::kWhitePawnAttacks[square]); break;
        case Piece::BP: countTargets(counts, geometry::kBlackPawnAttacks[square]); break;
        default: break; // codes of no piece attack nothing
        }
    }

    // Kings are judged like any other piece; the last king found counts, and
    // a missing king is judged on a1.
    bool safe = true;
    int whiteKing = 0;
    int blackKing = 0;
    for (int square = 0; square < Board::SIZE; ++square) {
        const int piece = field[square];
        const int white = diagram.whiteAttacks_[square];
        const int black = diagram.blackAttacks_[square];
        const int colour = Piece::getColor(piece);
        if ((colour == 1 && white < black) || (colour == -1 && black < white)) {
            safe = false;
        }
        if (piece == Piece::WK) {
            whiteKing = square;
        } else if (piece == Piece::BK) {
            blackKing = square;
        }
    }
    diagram.isSafe_ = safe;
    diagram.isCheckToWhite_ = diagram.blackAttacks_[whiteKing] > 0;
    diagram.isCheckToBlack_ = diagram.whiteAttacks_[blackKing] > 0;
    return diagram;
}

} // namespace tovrek
