#pragma once

#include "board/Move.h"

#include <optional>

namespace tovrek {

// What the search found for one position: best move, remaining depth, score.
class CacheData {
public:
    CacheData(std::optional<Move> bestMove, int depth, double eval) noexcept
        : bestMove_(bestMove), eval_(eval), depth_(depth)
    {
    }

    double getEval() const noexcept { return eval_; }
    int getDepth() const noexcept { return depth_; }
    const std::optional<Move>& getBestMove() const noexcept { return bestMove_; }

private:
    std::optional<Move> bestMove_;
    double eval_;
    int depth_;
};

} // namespace tovrek
