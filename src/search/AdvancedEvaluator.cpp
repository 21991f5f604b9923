/*
 * Scores a board for White as material plus an attack-ratio term, centre-pawn bonuses and castling
 * terms, then flips the sign when Black is to move. The board-only form builds the attack diagram
 * itself and passes it to the two-argument form.
 */
#include "search/AdvancedEvaluator.h"

#include "board/AttackDiagramBuilder.h"
#include "board/Piece.h"
#include "board/Position.h"
#include "search/PieceValues.h"

#include <array>
#include <cstddef>

namespace tovrek {

namespace {

constexpr std::array kCentre{Position::square("d4"), Position::square("e4"), Position::square("d5"),
                             Position::square("e5")};

} // namespace

double AdvancedEvaluator::evaluate(const Board& board, const AttackDiagram& diagram)
{
    double s = detail::materialOf(board);

    // With totals of 30 for White and 20 for Black the ratio term adds 2 * (1.5 - 1) = +1.0; equal
    // totals add 0.
    const int whiteTotal = diagram.whiteTotal();
    const int blackTotal = diagram.blackTotal();
    // No guard: a side that attacks nothing gives an infinite or NaN score,
    // as IEEE arithmetic has it.
    s += 2 * (static_cast<double>(whiteTotal) / blackTotal - 1.0);

    // Only pawns count here: each white pawn on d4, e4, d5 or e5 adds 0.2 and each black one
    // subtracts 0.2.
    for (const int square : kCentre) {
        const int code = board.squares()[static_cast<std::size_t>(square)];
        if (code == Piece::WP) {
            s += 0.2;
        }
        if (code == Piece::BP) {
            s += -0.2;
        }
    }

    // Having castled earns a side 1.0; if it has not castled, a moved king or both rooks moved
    // costs it 1.0. White castled against a moved black king gives +2.0.
    if (board.getCastledWhite()) {
        s += 1.0;
    } else if (board.getWhiteKingMoved() || (board.getRooka1Moved() && board.getRookh1Moved())) {
        s += -1.0;
    }
    if (board.getCastledBlack()) {
        s += -1.0;
    } else if (board.getBlackKingMoved() || (board.getRooka8Moved() && board.getRookh8Moved())) {
        s += 1.0;
    }

    return board.getWhiteToMove() ? s : -s;
}

double AdvancedEvaluator::evaluate(const Board& board)
{
    return evaluate(board, AttackDiagramBuilder().buildAttackDiagram(board));
}

} // namespace tovrek
