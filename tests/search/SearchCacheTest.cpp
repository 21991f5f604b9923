/*
 * Tests SearchCache, which maps a position to CacheData holding a best move, a depth and an
 * evaluation. With the fixture's arguments 1 and 5, a depth of 0 is not stored. An entry answers a
 * get at its own depth or shallower. A put at equal or lower depth keeps the old entry, while a
 * deeper put replaces it. Positions are keyed by value, ignoring the last move but not the side to
 * move or the castling flags. Large fills check that every entry survives growth, and bounds tests
 * check what an entry can hold and how a full cache behaves.
 */
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"
#include "board/Piece.h"
#include "search/SearchCache.h"
#include "support/LogCapture.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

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
    // Depth 0 is not stored; a later depth-1 put is, and it then answers a get at depth 0.
    cache.put(board, CacheData(std::nullopt, 0, 1.0));
    EXPECT_FALSE(cache.get(board, 0).has_value());
    cache.put(board, CacheData(std::nullopt, 1, 2.0));
    ASSERT_TRUE(cache.get(board, 0).has_value());
    EXPECT_EQ(cache.get(board, 0)->getEval(), 2.0);
}

TEST_F(SearchCacheTest, FirstOfEqualDepthStaysAndDeeperReplaces)
{
    cache.put(board, CacheData(Move("e7e5"), 3, 1.5));
    // The second put at depth 3 is ignored, so the eval stays 1.5 with e7e5. The depth-2 put is
    // ignored too, the depth-4 put replaces the entry, and one entry remains.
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
    // An entry of depth 3 answers gets at 3 and 2 but not at 4.
    EXPECT_FALSE(cache.get(board, 4).has_value());
    EXPECT_TRUE(cache.get(board, 3).has_value());
    EXPECT_TRUE(cache.get(board, 2).has_value());
    EXPECT_FALSE(cache.get(board, 3)->getBestMove().has_value());
}

TEST_F(SearchCacheTest, KeyedByValueWithoutLastMove)
{
    cache.put(board, CacheData(std::nullopt, 2, 0.5));
    Board sameSquares = board;
    // Even a last move of a1a1 does not change the key; a different side to move or a different
    // rook flag does.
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
    // Eight source squares times 32 target squares, each with both sides to move, gives 512
    // boards.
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
        // Move source i % 64 and depth 1 to 5 vary by index, so an entry returned for the wrong
        // board would show.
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

// Enough positions of play for the index to grow many times and the
// entries to fill more than one chunk.
TEST_F(SearchCacheTest, PositionsOfPlaySurviveGrowth)
{
    // The fixed seed 7 makes the random games, up to 60 plies each from the start, the same on
    // every run.
    std::mt19937 random(7);
    const MoveGenerator generator;
    std::vector<Board> boards;
    std::unordered_set<std::string> seen;
    while (boards.size() < 70000) {
        Board played;
        for (int ply = 0; ply < 60; ++ply) {
            const MoveList moves = generator.generateMoves(played);
            if (moves.empty()) {
                break;
            }
            played = played.applyMove(moves[random() % moves.size()]);
            // The key is the board text plus its flag bits. insert reports true only for a key not
            // seen before, so each position enters the list once.
            if (seen.insert(played.toString() + std::to_string(played.flagBits())).second) {
                boards.push_back(played);
            }
        }
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const auto move = boards[i].getLastMove();
        // i / 7 is inexact in binary, so the exact comparison below checks that the stored double
        // reads back bit for bit.
        cache.put(boards[i], CacheData(move, 1 + static_cast<int>(i % 5), static_cast<double>(i) / 7));
    }
    EXPECT_EQ(cache.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const auto hit = cache.get(boards[i], 1);
        ASSERT_TRUE(hit.has_value()) << i;
        EXPECT_EQ(hit->getEval(), static_cast<double>(i) / 7);
        EXPECT_EQ(hit->getDepth(), 1 + static_cast<int>(i % 5));
        EXPECT_EQ(hit->getBestMove(), boards[i].getLastMove());
    }
}

// Entries keep a depth up to 1023 and moves between squares of the board;
// anything else is refused rather than stored wrong.
TEST_F(SearchCacheTest, RefusesWhatAnEntryCannotHold)
{
    // kMaxDepth and the corner-to-corner move h8a1 are the largest values that fit, and -0.0 keeps
    // its sign.
    cache.put(board, CacheData(Move("h8a1"), SearchCache::kMaxDepth, -0.0));
    EXPECT_EQ(cache.get(board, SearchCache::kMaxDepth)->getBestMove(), Move("h8a1"));
    EXPECT_TRUE(std::signbit(cache.get(board, 1)->getEval()));
    const Board other = playFromStart({"d2d4"});
    // A depth of 1024, a target square of 64 and a source of -1 each throw out_of_range and store
    // nothing: other still misses and the size stays 1.
    EXPECT_THROW(cache.put(other, CacheData(std::nullopt, SearchCache::kMaxDepth + 1, 0.0)), std::out_of_range);
    EXPECT_THROW(cache.put(other, CacheData(Move(12, 64), 2, 0.0)), std::out_of_range);
    EXPECT_THROW(cache.put(other, CacheData(Move(-1, 28), 2, 0.0)), std::out_of_range);
    EXPECT_FALSE(cache.get(other, 1).has_value());
    EXPECT_EQ(cache.size(), 1U);
}

// Only set-up boards hold more than the 32 pieces of the start.
TEST_F(SearchCacheTest, CrowdedBoardsAreKeptToo)
{
    Board crowded = board;
    for (int square = 16; square < 24; ++square) {
        // The board after e2e4 holds 32 pieces and the third rank is empty, so eight more knights
        // make 40.
        crowded.setFigure(square, Piece::WN);
    }
    cache.put(crowded, CacheData(std::nullopt, 2, 4.0));
    EXPECT_EQ(cache.get(crowded, 2)->getEval(), 4.0);
    EXPECT_FALSE(cache.get(board, 1).has_value());
    Board otherSide = crowded;
    otherSide.setWhiteToMove(!crowded.getWhiteToMove());
    EXPECT_FALSE(cache.get(otherSide, 1).has_value());
}

TEST_F(SearchCacheTest, BoardsWithOddCodesAreKeptToo)
{
    Board odd = board;
    // -3 on the empty square 20 makes a board distinct from the plain one, and a deeper put
    // replaces its entry as usual.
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
    // The third argument 2 caps the cache at two positions. c is refused at depth 1 and again at
    // depth 2, while a, already present, still takes its deeper result. The refusals log one INFO
    // line, not two.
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
