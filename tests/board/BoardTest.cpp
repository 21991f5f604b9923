/*
 * Checks Board's value behaviour: the start position, applyMove building a new board while leaving
 * the receiver untouched, castling and the moved flags, promotion, degenerate moves, range checks,
 * the 8-bit square store, the hash and equality. Positions come from Board() or from
 * test::boardWith, which takes pieces such as "Ke1" and the side to move. BoardPool is reset
 * before each test because applyMove draws its result from the pool.
 */
#include "board/Board.h"
#include "board/BoardPool.h"
#include "board/Piece.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovrek {
namespace {

using test::boardWith;

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }
};

void expectNoFlags(const Board& b)
{
    EXPECT_FALSE(b.getCastledWhite());
    EXPECT_FALSE(b.getCastledBlack());
    EXPECT_FALSE(b.getWhiteKingMoved());
    EXPECT_FALSE(b.getBlackKingMoved());
    EXPECT_FALSE(b.getRooka1Moved());
    EXPECT_FALSE(b.getRookh1Moved());
    EXPECT_FALSE(b.getRooka8Moved());
    EXPECT_FALSE(b.getRookh8Moved());
}

TEST_F(BoardTest, NewBoardIsTheInitialPosition)
{
    const Board board;
    EXPECT_TRUE(board.getWhiteToMove());
    expectNoFlags(board);
    EXPECT_FALSE(board.getLastMove().has_value());
    EXPECT_EQ(board.toString(),
              "rnbqkbnr\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nRNBQKBNR\n");
}

TEST_F(BoardTest, OrdinaryMoveLeavesReceiverUnchanged)
{
    const Board start;
    const Board after = start.applyMove(Move("e2e4"));
    EXPECT_EQ(after.getFigure(28), Piece::WP);
    EXPECT_EQ(after.getFigure(12), Piece::NONE);
    EXPECT_FALSE(after.getWhiteToMove());
    ASSERT_TRUE(after.getLastMove().has_value());
    EXPECT_EQ(*after.getLastMove(), Move("e2e4"));
    expectNoFlags(after);
    EXPECT_EQ(start, Board());
    EXPECT_EQ(start.getFigure(12), Piece::WP);
}

TEST_F(BoardTest, CastlingMovesTheRookAndSetsFlags)
{
    struct Case {
        const char* move;
        // king and rook are piece codes; kingTo, corner and rookTo are squares numbered from 0 for
        // a1 to 63 for h8.
        int king, kingTo, corner, rookTo, rook;
        bool whiteToMove;
    };
    for (const Case c : {Case{"e1g1", Piece::WK, 6, 7, 5, Piece::WR, true},
                         Case{"e1c1", Piece::WK, 2, 0, 3, Piece::WR, true},
                         Case{"e8g8", Piece::BK, 62, 63, 61, Piece::BR, false},
                         Case{"e8c8", Piece::BK, 58, 56, 59, Piece::BR, false}}) {
        SCOPED_TRACE(c.move);
        // All four cases share one position, with the side to move set to the side that castles.
        const Board before = boardWith({"Ke1", "Ra1", "Rh1", "ke8", "ra8", "rh8"}, c.whiteToMove);
        const Board b = before.applyMove(Move(c.move));
        EXPECT_EQ(b.getFigure(c.kingTo), c.king);
        EXPECT_EQ(b.getFigure(c.king == Piece::WK ? 4 : 60), Piece::NONE);
        EXPECT_EQ(b.getFigure(c.corner), Piece::NONE);
        EXPECT_EQ(b.getFigure(c.rookTo), c.rook);
        EXPECT_EQ(b.getWhiteToMove(), !c.whiteToMove);
        const bool white = c.king == Piece::WK;
        EXPECT_EQ(b.getCastledWhite(), white);
        EXPECT_EQ(b.getWhiteKingMoved(), white);
        EXPECT_EQ(b.getCastledBlack(), !white);
        EXPECT_EQ(b.getBlackKingMoved(), !white);
        // Only the rook on the castled corner is marked; the other three stay unmoved.
        EXPECT_EQ(b.getRookh1Moved(), c.corner == 7);
        EXPECT_EQ(b.getRooka1Moved(), c.corner == 0);
        EXPECT_EQ(b.getRookh8Moved(), c.corner == 63);
        EXPECT_EQ(b.getRooka8Moved(), c.corner == 56);
    }
}

TEST_F(BoardTest, CastlingPlacesARookEvenWithoutOneOnTheCorner)
{
    // The king's two-square move from e1 is enough: a rook appears on f1 even though h1 was empty.
    const Board b = boardWith({"Ke1", "ke8"}, true).applyMove(Move("e1g1"));
    EXPECT_EQ(b.getFigure(5), Piece::WR);
    EXPECT_EQ(b.getFigure(6), Piece::WK);
}

TEST_F(BoardTest, MovedFlagsFollowTheFromSquareOnly)
{
    // A rook leaving e1 marks the king; a king step marks only the king.
    Board b = boardWith({"Re1", "Kd4", "ke8"}, true).applyMove(Move("e1g1"));
    EXPECT_TRUE(b.getWhiteKingMoved());
    EXPECT_FALSE(b.getCastledWhite());
    EXPECT_EQ(b.getFigure(6), Piece::WR);

    b = boardWith({"Ke1", "ke8"}, true).applyMove(Move("e1e2"));
    EXPECT_TRUE(b.getWhiteKingMoved());
    EXPECT_FALSE(b.getRookh1Moved());

    // A capture on h8 does not mark the h8 rook; Black may still castle there.
    b = boardWith({"Ke1", "Ba1", "ke8", "rh8"}, true).applyMove(Move("a1h8"));
    EXPECT_FALSE(b.getRookh8Moved());
    // Black can still castle to g8 after its h8 rook was taken, and a rook is placed on f8 anyway.
    b = b.applyMove(Move("e8g8"));
    EXPECT_EQ(b.getFigure(61), Piece::BR);
    EXPECT_TRUE(b.getCastledBlack());

    struct Case {
        const char* move;
        // Pointer to the getter whose flag the move must set.
        bool (Board::*flag)() const noexcept;
    };
    for (const Case c : {Case{"a1a2", &Board::getRooka1Moved}, {"h1h2", &Board::getRookh1Moved},
                         {"a8a7", &Board::getRooka8Moved}, {"h8h7", &Board::getRookh8Moved},
                         {"e8e7", &Board::getBlackKingMoved}}) {
        const Board moved = boardWith({"Ra1", "Rh1", "ra8", "rh8", "ke8", "Kd4"}, true).applyMove(Move(c.move));
        EXPECT_TRUE((moved.*c.flag)()) << c.move;
    }
}

TEST_F(BoardTest, PromotionFollowsTheSideToMove)
{
    // Promotion follows the side to move, not the pawn's colour: a white pawn reaching e8 on
    // Black's turn stays a pawn.
    EXPECT_EQ(boardWith({"Pe7"}, true).applyMove(Move("e7e8")).getFigure(60), Piece::WQ);
    EXPECT_EQ(boardWith({"pe2"}, false).applyMove(Move("e2e1")).getFigure(4), Piece::BQ);
    EXPECT_EQ(boardWith({"Pe7"}, false).applyMove(Move("e7e8")).getFigure(60), Piece::WP);
    EXPECT_EQ(boardWith({"pe2"}, true).applyMove(Move("e2e1")).getFigure(4), Piece::BP);
}

TEST_F(BoardTest, DegenerateMovesEmptySquares)
{
    // A move onto its own square, or from an empty square, leaves the target empty: e2e2 clears
    // e2, and e4e2 carries the empty e4 over the pawn.
    EXPECT_EQ(Board().applyMove(Move("e2e2")).getFigure(12), Piece::NONE);
    EXPECT_EQ(Board().applyMove(Move("e4e2")).getFigure(12), Piece::NONE);
    // A pawn already on its last rank "moving" onto its own square leaves the
    // square empty: no queen appears there.
    const Board emptied = boardWith({"Pe8"}, true).applyMove(Move("e8e8"));
    EXPECT_EQ(emptied.getFigure(60), Piece::NONE);
    // The piece sets must still agree with the squares after the emptying.
    EXPECT_EQ(emptied.pieceSets(), PieceSets::of(emptied.squares()));
    EXPECT_EQ(boardWith({"pd1"}, false).applyMove(Move("d1d1")).getFigure(3), Piece::NONE);
}

TEST_F(BoardTest, SquaresOffTheBoardAreOutOfRange)
{
    const Board board;
    EXPECT_THROW(board.getFigure(64), std::out_of_range);
    EXPECT_THROW(board.getFigure(-1), std::out_of_range);
    Board copy = board;
    EXPECT_THROW(copy.setFigure(64, 1), std::out_of_range);
    // A move with a square off the board still asks the pool for a board before it throws, so two
    // moves make two asks. The receiver stays as it was.
    const auto asked = BoardPool::getBoardsAsked();
    EXPECT_THROW(board.applyMove(Move("e2e9")), std::out_of_range);
    EXPECT_THROW(board.applyMove(Move("z8e4")), std::out_of_range);
    EXPECT_EQ(BoardPool::getBoardsAsked(), asked + 2);
    EXPECT_EQ(board, Board());
}

TEST_F(BoardTest, SetFigureKeepsTheLowEightBits)
{
    Board board;
    // Only the low eight bits are kept, as a signed byte: 261 keeps 5, and 200 reads back as 200 -
    // 256 = -56, a code toString then rejects.
    board.setFigure(0, 256 + 5);
    EXPECT_EQ(board.getFigure(0), 5);
    board.setFigure(0, 200);
    EXPECT_EQ(board.getFigure(0), -56);
    EXPECT_THROW((void)board.toString(), std::out_of_range);
}

TEST_F(BoardTest, HashOfTheSquares)
{
    // A king on a1 hashes to 1 and on b1 to 239, so one square further multiplies the term by 239.
    // An empty board hashes to 0.
    EXPECT_EQ(boardWith({"Ka1"}, true).hashCode(), 1);
    EXPECT_EQ(boardWith({"Kb1"}, true).hashCode(), 239);
    EXPECT_EQ(boardWith({"Qa1"}, true).hashCode(), 4);
    EXPECT_EQ(boardWith({}, true).hashCode(), 0);
    // 239^63 * 144 wraps; the value is the 32-bit sum of the low words.
    EXPECT_EQ(boardWith({"ph8"}, true).hashCode(), static_cast<std::int32_t>(0x9d41a870u));
    EXPECT_NE(Board().hashCode(), Board().applyMove(Move("e2e4")).hashCode());
}

TEST_F(BoardTest, EqualityIgnoresLastMoveButNotFlags)
{
    Board a;
    Board b;
    b.setLastMove(Move("e2e4"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    b.setWhiteToMove(false);
    EXPECT_NE(a, b);
    // The hash leaves out the side to move while equality does not, so boards that are not equal
    // may share a hash.
    EXPECT_EQ(a.hashCode(), b.hashCode());
    Board c;
    c.setRookh8Moved(true);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace tovrek
