/*
 * Checks AdvancedMoveValidator::isValid, which refuses a move that is not in the board's move list
 * and also refuses a listed move that leaves the mover's king attacked: pins, check evasions,
 * castling with and without rooks, and kings near each other or near attacked squares. The last
 * test counts boards taken from BoardPool, showing that a move outside the list costs none, while
 * each listed move costs exactly one, even when the king test refuses it, and that the board
 * passed in stays as it was. SetUp initialises the pool before each test.
 */
#include "board/AdvancedMoveValidator.h"
#include "board/BoardPool.h"
#include "board/Piece.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

class MoveValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }
    bool valid(const Board& board, const char* move) { return validator.isValid(board, Move(move)); }
    AdvancedMoveValidator validator;
};

TEST_F(MoveValidatorTest, InitialPosition)
{
    const Board start;
    EXPECT_TRUE(valid(start, "e2e4"));
    EXPECT_TRUE(valid(start, "g1f3"));
    EXPECT_FALSE(valid(start, "e2e5"));
    EXPECT_FALSE(valid(start, "e7e5"));
    // At the start f1 and g1 are occupied, so e1g1 is not a move.
    EXPECT_FALSE(valid(start, "e1g1"));
    EXPECT_FALSE(valid(start, "z9e4")); // squares off the board are simply not members
}

TEST_F(MoveValidatorTest, PinnedBishopAndCastlingWithAndWithoutRooks)
{
    // Be2 stands between Ke1 and the black rook on e8, so every bishop move leaves the king open
    // on the e-file, while the king may step off the file.
    const Board board = boardWith({"Ke1", "Be2", "re8", "ka8"}, true);
    for (const char* move : {"e2d3", "e2c4", "e2f3", "e2g4", "e2h5", "e2d1", "e2f1", "e2b5", "e2a6"}) {
        EXPECT_FALSE(valid(board, move)) << move;
    }
    for (const char* move : {"e1d1", "e1d2", "e1f1", "e1f2"}) {
        EXPECT_TRUE(valid(board, move)) << move;
    }
    // With no rooks on a1 or h1, neither castling move is valid.
    EXPECT_FALSE(valid(board, "e1g1"));
    EXPECT_FALSE(valid(board, "e1c1"));
    const Board withRooks = boardWith({"Ke1", "Be2", "Ra1", "Rh1", "re8", "ka8"}, true);
    // With both rooks home, castling both ways is valid; the pinned bishop still shields e1.
    EXPECT_TRUE(valid(withRooks, "e1g1"));
    EXPECT_TRUE(valid(withRooks, "e1c1"));
}

TEST_F(MoveValidatorTest, CheckEvasions)
{
    // The rook on e8 checks down the open e-file. The move is valid if it blocks the file (h4e4,
    // h4e7, c3e2, c3e4), captures the rook (a4e8 along a4-b5-c6-d7-e8) or steps off the file; e1e2
    // stays on it, and the other moves ignore the check.
    const Board board = boardWith({"Ke1", "Nc3", "Qh4", "Ba4", "re8", "ka8"}, true);
    struct Case {
        const char* move;
        bool valid;
    };
    for (const Case c : {Case{"h4e4", true}, {"h4e7", true}, {"a4e8", true}, {"c3e2", true}, {"c3e4", true},
                         {"e1d1", true}, {"e1f2", true}, {"e1e2", false}, {"h4h5", false}, {"c3b5", false},
                         {"a4b3", false}}) {
        EXPECT_EQ(valid(board, c.move), c.valid) << c.move;
    }
}

TEST_F(MoveValidatorTest, KingsMayNotApproachEachOtherOrAttackedSquares)
{
    // e5 and d5 border the black king on e6, and the rook on h3 covers the whole third rank down
    // to e3; only d4 is free.
    const Board board = boardWith({"Ke4", "ke6", "rh3"}, true);
    EXPECT_FALSE(valid(board, "e4e5"));
    EXPECT_FALSE(valid(board, "e4d5"));
    EXPECT_FALSE(valid(board, "e4e3"));
    EXPECT_TRUE(valid(board, "e4d4"));
}

TEST_F(MoveValidatorTest, BlackToMove)
{
    const Board board = playFromStart({"e2e4"});
    EXPECT_TRUE(valid(board, "e7e5"));
    EXPECT_FALSE(valid(board, "d2d4"));
}

TEST_F(MoveValidatorTest, OnePoolBoardPerMemberCallAndBoardUnchanged)
{
    const Board board;
    // The pool's count of boards handed out so far is the baseline for the checks below.
    const auto asked = BoardPool::getBoardsAsked();
    // e2e5 is not a generated move, so it is refused before any pool board is taken.
    valid(board, "e2e5");
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked);
    valid(board, "e2e4");
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked + 1);
    valid(boardWith({"Ke1", "Be2", "re8", "ka8"}, true), "e2d3"); // a member, refused by the king test
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked + 2);
    // Comparing with a fresh Board shows that isValid leaves its input unchanged.
    EXPECT_EQ(board, Board());
}

} // namespace
} // namespace tovrek
