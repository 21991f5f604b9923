#include "search/BacktrackStrategy.h"

#include "board/BoardPool.h"
#include "search/DoubleText.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <chrono>

namespace tovrek {

namespace {

log4cplus::Logger& logger()
{
    static log4cplus::Logger instance = log4cplus::Logger::getInstance("tovrek.BacktrackStrategy");
    return instance;
}

std::int64_t nowMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

BacktrackStrategy::BacktrackStrategy(std::unique_ptr<MoveGenerator> moveGenerator,
                                     std::unique_ptr<Evaluator> positionEvaluator)
    : evaluator(std::move(positionEvaluator)), generator(std::move(moveGenerator)), searchCache(1, maxDepth)
{
}

std::optional<Move> BacktrackStrategy::makeMove(const Board& board)
{
    startTime = nowMillis();
    moveToMake.reset();
    resultEvaluation = rec(board, maxDepth, -evaluator->getInf(), evaluator->getInf());
    if (moveToMake && !moveValidator.isValid(board, *moveToMake)) {
        moveToMake.reset();
    }
    finTime = nowMillis();
    printLog();
    nodesSearched = 0;
    nodesFoundInCache = 0;
    return moveToMake;
}

std::optional<CacheData> BacktrackStrategy::searchInCache(const SearchCache::Key& key, int depth) const
{
    return searchCache.get(key, depth);
}

// Negamax. Only beta cuts: a child is searched with (-beta, -best), so a node
// stops as soon as its parent can no longer prefer it. Strict improvement
// keeps the first of equal moves.
double BacktrackStrategy::rec(const Board& board, int depth, [[maybe_unused]] double alpha, double beta)
{
    nodesSearched = static_cast<std::int32_t>(static_cast<std::uint32_t>(nodesSearched) + 1U);

    if (depth == 0) {
        const double value = evaluator->evaluate(board, diagramBuilder.buildAttackDiagram(board));
        BoardPool::addBoard(board);
        return value;
    }
    // One key serves the look-up and the store. The root is always
    // searched: a position met again must still get a move.
    std::optional<SearchCache::Key> key;
    if (cacheOn) {
        key = SearchCache::keyOf(board);
        if (depth != maxDepth) {
            if (const std::optional<CacheData> hit = searchInCache(*key, depth)) {
                ++nodesFoundInCache;
                return hit->getEval();
            }
        }
    }
    // Nothing of the diagram is read at a cache hit, so it is made after the look-up.
    const AttackDiagram diagram = diagramBuilder.buildAttackDiagram(board);
    if (board.getWhiteToMove() ? diagram.isCheckToBlack() : diagram.isCheckToWhite()) {
        return evaluator->getInf();
    }

    double best = -evaluator->getInf();
    std::optional<Move> bestMove;
    const MoveList moves = generator->generateMoves(board, diagram);
    for (const Move move : moves) {
        const Board child = board.applyMove(move);
        const double value = -rec(child, depth - 1, -beta, -best);
        if (depth == maxDepth && best < value) {
            moveToMake = move;
        }
        if (best < value) {
            best = value;
            bestMove = move;
        }
        if (best >= beta) {
            break;
        }
    }
    if (cacheOn) {
        searchCache.put(*key, CacheData(bestMove, depth, best));
    }
    return best;
}

void BacktrackStrategy::printLog() const
{
    LOG4CPLUS_INFO(logger(), "Evaluation = " << doubleToText(resultEvaluation));
    LOG4CPLUS_DEBUG(logger(), "Nodes searched: " << nodesSearched);
    LOG4CPLUS_DEBUG(logger(), "Nodes found in cache: " << nodesFoundInCache);
    LOG4CPLUS_DEBUG(logger(), "Efficiency: " << doubleToText(static_cast<double>(nodesFoundInCache) /
                                                             static_cast<double>(nodesSearched)));
    LOG4CPLUS_DEBUG(logger(), "Time = " << millisToSecondsText(finTime - startTime) << " seconds");
    LOG4CPLUS_DEBUG(logger(), "Boards asked: " << BoardPool::getBoardsAsked());
    LOG4CPLUS_DEBUG(logger(), "Boards reused: " << BoardPool::getBoardsReused());
    LOG4CPLUS_DEBUG(logger(), "Max boards in pool: " << BoardPool::getMaxBoardsInPool());
}

} // namespace tovrek
