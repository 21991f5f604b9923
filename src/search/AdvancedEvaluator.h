#pragma once

#include "search/Evaluator.h"

namespace tovrek {

// Material, the ratio of the two sides' attack totals, centre pawns and
// castling state, each counted for White, then turned to the side to move.
class AdvancedEvaluator : public Evaluator {
public:
    static constexpr double INF = 1e10;

    double getInf() const override { return INF; }
    double evaluate(const Board& board, const AttackDiagram& diagram) override;
    double evaluate(const Board& board) override;
};

} // namespace tovrek
