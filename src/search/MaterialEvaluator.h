#pragma once

#include "search/Evaluator.h"

namespace tovrek {

// Material only, always counted for White. Nothing in the engine uses it.
class MaterialEvaluator : public Evaluator {
public:
    static constexpr double INF = 1e10;

    double getInf() const override { return INF; }
    double evaluate(const Board& board, const AttackDiagram& diagram) override;
    double evaluate(const Board& board) override;
};

} // namespace tovrek
