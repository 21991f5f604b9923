#pragma once

#include "search/Evaluator.h"

namespace tovrek {

// Material only, always counted for White, by the form given a board alone;
// the form given a diagram as well scores every position 0. Nothing in the
// engine uses it.
class MaterialEvaluator : public Evaluator {
public:
    static constexpr double INF = 1e10;

    double getInf() const override { return INF; }
    double evaluate(const Board& board, const AttackDiagram& diagram) override;
    double evaluate(const Board& board) override;
};

} // namespace tovrek
