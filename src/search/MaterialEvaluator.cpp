/*
 * Supplies the evaluator interface using only the shared piece-value table.
 */
#include "search/MaterialEvaluator.h"

#include "search/PieceValues.h"

namespace tovrek {

double MaterialEvaluator::evaluate(const Board& /*board*/, const AttackDiagram& /*diagram*/)
{
    return 0.0;
}

double MaterialEvaluator::evaluate(const Board& board)
{
    return detail::materialOf(board);
}

} // namespace tovrek
