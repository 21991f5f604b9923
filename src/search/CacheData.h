#pragma once

#include "board/Move.h"

#include <optional>

namespace tovrek {

// What the search found for one position: best move, remaining depth, score.
class CacheData {
public:
    CacheData(std::optional<Move> move, int remainingDepth, double score) noexcept
        : bestMove(move), eval(score), depth(remainingDepth)
    {
    }

    double getEval() const noexcept { return eval; }
    int getDepth() const noexcept { return depth; }
    const std::optional<Move>& getBestMove() const noexcept { return bestMove; }

private:
    std::optional<Move> bestMove;
    double eval;
    int depth;
};

} // namespace tovrek
