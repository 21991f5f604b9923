#include "search/AdvancedEvaluator.h"

#include "board/AttackDiagramBuilder.h"
#include "board/Piece.h"
#include "search/PieceValues.h"

namespace tovrek {

double AdvancedEvaluator::evaluate(const Board& board, const AttackDiagram& diagram)
{
    double s = detail::materialOf(board);

    const int whiteTotal = diagram.whiteTotal();
    const int blackTotal = diagram.blackTotal();
    // No guard: a side that attacks nothing gives an infinite or NaN score,
    // as IEEE arithmetic has it.
    s += 2 * (static_cast<double>(whiteTotal) / blackTotal - 1.0);

    for (const int square : {27, 28, 35, 36}) { // d4, e4, d5, e5
        const int code = board.squares()[square];
        if (code == Piece::WP) {
            s += 0.2;
        }
        if (code == Piece::BP) {
            s += -0.2;
        }
    }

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
