/*
 * Checks BoardPool, a process-wide store of boards. It hands boards back first in, first out, and
 * makes a new initial board when it is empty. Its counters of boards asked for and reused survive
 * initPool, so each test empties the list first and compares counters as differences from values
 * it has just read.
 */
#include "board/BoardPool.h"
#include "board/Piece.h"

#include <gtest/gtest.h>

namespace tovrek {
namespace {

TEST(BoardPool, EmptyListGivesAnInitialBoard)
{
    BoardPool::initPool();
    const auto asked = BoardPool::getBoardsAsked();
    const auto reused = BoardPool::getBoardsReused();
    EXPECT_EQ(BoardPool::getBoard(), Board());
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked + 1);
    // An empty pool counts an ask but no reuse.
    EXPECT_EQ(BoardPool::getBoardsReused(), reused);
}

TEST(BoardPool, FirstInFirstOutWithContentKept)
{
    BoardPool::initPool();
    Board a;
    a.setFigure(0, Piece::NONE);
    Board b;
    b.setFigure(1, Piece::NONE);
    const auto reused = BoardPool::getBoardsReused();
    BoardPool::addBoard(a);
    BoardPool::addBoard(b);
    EXPECT_GE(BoardPool::getMaxBoardsInPool(), 2);
    const Board first = BoardPool::getBoard();
    const Board second = BoardPool::getBoard();
    // first is a, whose square 0 was emptied while square 1 still holds the knight; b comes out
    // second.
    EXPECT_EQ(first.getFigure(0), Piece::NONE);
    EXPECT_EQ(first.getFigure(1), Piece::WN);
    EXPECT_EQ(second.getFigure(1), Piece::NONE);
    EXPECT_EQ(BoardPool::getBoardsReused(), reused + 2);
}

TEST(BoardPool, OrderHoldsAcrossGrowth)
{
    BoardPool::initPool();
    // Each board is marked by its last move (i, i), which must come back out in adding order.
    const auto marked = [](int i) {
        Board board;
        board.setLastMove(Move(i, i));
        return board;
    };
    int next = 0;
    int expected = 0;
    const auto take = [&](int n) {
        for (int i = 0; i < n; ++i, ++expected) {
            EXPECT_EQ(BoardPool::getBoard().getLastMove(), Move(expected, expected));
        }
    };
    // Forty in and 25 out, then 70 more in with one taken after every third add (24 takes), which
    // leaves 110 - 49 = 61 for the final take.
    for (int i = 0; i < 40; ++i) {
        BoardPool::addBoard(marked(next++));
    }
    take(25);
    for (int i = 0; i < 70; ++i) {
        BoardPool::addBoard(marked(next++));
        if (i % 3 == 0) {
            take(1);
        }
    }
    take(next - expected);
    EXPECT_EQ(BoardPool::getBoard(), Board()); // empty again: a new board
}

TEST(BoardPool, InitPoolEmptiesTheListAndKeepsCounters)
{
    BoardPool::initPool();
    Board marked;
    marked.setFigure(0, Piece::NONE);
    BoardPool::addBoard(marked);
    const auto asked = BoardPool::getBoardsAsked();
    const auto reused = BoardPool::getBoardsReused();
    const auto max = BoardPool::getMaxBoardsInPool();
    BoardPool::initPool();
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked);
    EXPECT_EQ(BoardPool::getBoardsReused(), reused);
    EXPECT_EQ(BoardPool::getMaxBoardsInPool(), max);
    EXPECT_EQ(BoardPool::getBoard(), Board()); // not the marked one
    EXPECT_EQ(BoardPool::getBoardsReused(), reused);
}

TEST(BoardPool, ApplyMoveReusesAHandedBackBoard)
{
    BoardPool::initPool();
    BoardPool::addBoard(Board());
    const auto reused = BoardPool::getBoardsReused();
    // applyMove takes its result board from the pool, which counts as one reuse.
    const Board after = Board().applyMove(Move("e2e4"));
    EXPECT_EQ(BoardPool::getBoardsReused(), reused + 1);
    EXPECT_EQ(after.getFigure(28), Piece::WP);
}

} // namespace
} // namespace tovrek
