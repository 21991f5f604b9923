#include "board/BoardPool.h"
#include "search/SearchCache.h"
#include "support/LogCapture.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

namespace tovrek {
namespace {

using test::playFromStart;

class SearchCacheTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }
    SearchCache cache{1, 5};
    const Board board = playFromStart({"e2e4"});
};

TEST_F(SearchCacheTest, ShallowerThanTheMinimumIsNotStored)
{
    cache.put(board, CacheData(std::nullopt, 0, 1.0));
    EXPECT_FALSE(cache.get(board, 0).has_value());
    cache.put(board, CacheData(std::nullopt, 1, 2.0));
    ASSERT_TRUE(cache.get(board, 0).has_value());
    EXPECT_EQ(cache.get(board, 0)->getEval(), 2.0);
}

TEST_F(SearchCacheTest, FirstOfEqualDepthStaysAndDeeperReplaces)
{
    cache.put(board, CacheData(Move("e7e5"), 3, 1.5));
    cache.put(board, CacheData(Move("d7d5"), 3, -7.0));
    EXPECT_EQ(cache.get(board, 3)->getEval(), 1.5);
    EXPECT_EQ(cache.get(board, 3)->getBestMove(), Move("e7e5"));
    cache.put(board, CacheData(Move("c7c5"), 2, 9.0));
    EXPECT_EQ(cache.get(board, 3)->getEval(), 1.5);
    cache.put(board, CacheData(Move("d7d5"), 4, -7.0));
    EXPECT_EQ(cache.get(board, 4)->getEval(), -7.0);
    EXPECT_EQ(cache.get(board, 4)->getDepth(), 4);
    EXPECT_EQ(cache.size(), 1U);
}

TEST_F(SearchCacheTest, AnswersOnlyQuestionsNoDeeperThanTheEntry)
{
    cache.put(board, CacheData(std::nullopt, 3, 0.25));
    EXPECT_FALSE(cache.get(board, 4).has_value());
    EXPECT_TRUE(cache.get(board, 3).has_value());
    EXPECT_TRUE(cache.get(board, 2).has_value());
    EXPECT_FALSE(cache.get(board, 3)->getBestMove().has_value());
}

TEST_F(SearchCacheTest, KeyedByValueWithoutLastMove)
{
    cache.put(board, CacheData(std::nullopt, 2, 0.5));
    Board sameSquares = board;
    sameSquares.setLastMove(Move("a1a1"));
    EXPECT_TRUE(cache.get(sameSquares, 2).has_value());
    Board otherSide = board;
    otherSide.setWhiteToMove(true);
    EXPECT_FALSE(cache.get(otherSide, 2).has_value());
    Board otherFlag = board;
    otherFlag.setRookh8Moved(true);
    EXPECT_FALSE(cache.get(otherFlag, 2).has_value());
    EXPECT_FALSE(cache.get(Board(), 1).has_value());
}

TEST_F(SearchCacheTest, ManyPositionsSurviveGrowth)
{
    // Every one-pawn-move position, both sides to move: enough to grow the table.
    std::vector<Board> boards;
    for (int from = 8; from < 16; ++from) {
        for (int to = 16; to < 48; ++to) {
            Board b;
            b.setFigure(from, 0);
            b.setFigure(to, 6);
            boards.push_back(b);
            b.setWhiteToMove(false);
            boards.push_back(b);
        }
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
        cache.put(boards[i], CacheData(Move(static_cast<int>(i % 64), 0), 1 + static_cast<int>(i % 5), double(i)));
    }
    EXPECT_EQ(cache.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const auto hit = cache.get(boards[i], 1);
        ASSERT_TRUE(hit.has_value()) << i;
        EXPECT_EQ(hit->getEval(), double(i));
        EXPECT_EQ(hit->getBestMove(), Move(static_cast<int>(i % 64), 0));
    }
}

TEST_F(SearchCacheTest, BoardsWithOddCodesAreKeptToo)
{
    Board odd = board;
    odd.setFigure(20, -3);
    cache.put(odd, CacheData(std::nullopt, 2, 4.0));
    EXPECT_EQ(cache.get(odd, 2)->getEval(), 4.0);
    EXPECT_FALSE(cache.get(board, 1).has_value());
    cache.put(odd, CacheData(std::nullopt, 3, 5.0));
    EXPECT_EQ(cache.get(odd, 1)->getEval(), 5.0);
}

TEST_F(SearchCacheTest, FullCacheTakesNoNewPositionsButDeeperResults)
{
    test::LogCapture log("tovrek.SearchCache");
    SearchCache small(1, 5, 2);
    const Board a;
    const Board b = playFromStart({"e2e4"});
    const Board c = playFromStart({"d2d4"});
    small.put(a, CacheData(std::nullopt, 1, 1.0));
    small.put(b, CacheData(std::nullopt, 1, 2.0));
    small.put(c, CacheData(std::nullopt, 1, 3.0));
    small.put(c, CacheData(std::nullopt, 2, 3.0));
    EXPECT_EQ(small.size(), 2U);
    EXPECT_FALSE(small.get(c, 1).has_value());
    small.put(a, CacheData(std::nullopt, 4, 9.0));
    EXPECT_EQ(small.get(a, 4)->getEval(), 9.0);
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0].level, log4cplus::INFO_LOG_LEVEL);
}

} // namespace
} // namespace tovrek
