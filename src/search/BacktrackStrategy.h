#pragma once

#include "board/AdvancedMoveValidator.h"
#include "board/AttackDiagramBuilder.h"
#include "board/MoveGenerator.h"
#include "search/Evaluator.h"
#include "search/SearchCache.h"
#include "search/Strategy.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tovrek {

// The engine: a fixed-depth negamax over pseudo-legal moves with a position
// cache that lives as long as the strategy. Deterministic: among equal scores
// the move generated first wins.
class BacktrackStrategy : public Strategy {
public:
    BacktrackStrategy(std::unique_ptr<MoveGenerator> moveGenerator, std::unique_ptr<Evaluator> positionEvaluator);

    std::optional<Move> makeMove(const Board& board) override;

    // At least 1: at depth 0 the root itself would be scored and pooled.
    void setMaxDepth(int depth) noexcept { maxDepth = depth; }
    int getMaxDepth() const noexcept { return maxDepth; }

    // What the last search left behind, for its callers and tests.
    double getResultEvaluation() const noexcept { return resultEvaluation; }
    std::int64_t getStartTime() const noexcept { return startTime; }
    std::int64_t getFinTime() const noexcept { return finTime; }
    std::int32_t getNodesSearched() const noexcept { return nodesSearched; }
    std::int32_t getNodesFoundInCache() const noexcept { return nodesFoundInCache; }
    const SearchCache& getSearchCache() const noexcept { return searchCache; }

private:
    std::optional<CacheData> searchInCache(const SearchCache::Key& key, int depth) const;
    double rec(const Board& board, int depth, double alpha, double beta);
    void printLog() const;

    bool cacheOn = true;
    int maxDepth = 5;
    std::unique_ptr<Evaluator> evaluator;
    AdvancedMoveValidator moveValidator;
    std::int64_t startTime = 0;
    std::int64_t finTime = 0;
    double resultEvaluation = 0.0;
    std::optional<Move> moveToMake;
    AttackDiagramBuilder diagramBuilder;
    std::unique_ptr<MoveGenerator> generator;
    SearchCache searchCache;
    std::int32_t nodesSearched = 0;
    std::int32_t nodesFoundInCache = 0;
};

} // namespace tovrek
