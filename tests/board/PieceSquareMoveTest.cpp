/*
 * Checks the small value helpers the board code rests on: piece codes with their colour and
 * letter, square numbers as rank times 8 plus file (a1 = 0, h8 = 63), converting between squares
 * and text, square shade, and Move built from text or squares, with its equality. Several cases
 * pin down behaviour without range checks, where out-of-board text still yields a number, and the
 * cases where too-short text throws std::out_of_range.
 */
#include "board/Move.h"
#include "board/Piece.h"
#include "board/Position.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovrek {
namespace {

TEST(Piece, ColourOfEachKindOfCode)
{
    // The colour is +1 for white codes, -1 for black ones and 0 for an empty square.
    EXPECT_EQ(Piece::getColor(Piece::NONE), 0);
    EXPECT_EQ(Piece::getColor(Piece::WK), 1);
    EXPECT_EQ(Piece::getColor(Piece::WP), 1);
    EXPECT_EQ(Piece::getColor(Piece::BK), -1);
    EXPECT_EQ(Piece::getColor(Piece::BP), -1);
}

TEST(Piece, LettersByCodeAndRangeCheck)
{
    // Code 0 prints '.', codes 1 to 6 are white upper-case letters from 'K', codes 7 to 12 the
    // black lower-case ones; anything outside 0 to 12 throws.
    EXPECT_EQ(Piece::toChar(0), '.');
    EXPECT_EQ(Piece::toChar(1), 'K');
    EXPECT_EQ(Piece::toChar(7), 'k');
    EXPECT_EQ(Piece::toChar(12), 'p');
    EXPECT_THROW(Piece::toChar(13), std::out_of_range);
    EXPECT_THROW(Piece::toChar(-1), std::out_of_range);
}

TEST(Position, RankAndFileToSquareGivesMinusOneOffTheBoard)
{
    // getPosition(rank, file) gives rank * 8 + file, so (0, 4) is e1 = 4; any coordinate outside 0
    // to 7 gives -1.
    EXPECT_EQ(Position::getPosition(7, 7), 63);
    EXPECT_EQ(Position::getPosition(0, 4), 4);
    EXPECT_EQ(Position::getPosition(8, 0), -1);
    EXPECT_EQ(Position::getPosition(0, 8), -1);
    EXPECT_EQ(Position::getPosition(-1, 0), -1);
    EXPECT_EQ(Position::getPosition(0, -1), -1);
}

TEST(Position, TextToSquareMakesNoRangeTest)
{
    struct Case {
        const char* text;
        int square;
    };
    // Text is read as (digit - '1') * 8 + (letter - 'a') with no check, so "i1" gives 8, "a9"
    // gives 64 and "E4" gives 24 + ('E' - 'a') = -4; characters after the first two are ignored.
    for (const Case c : {Case{"e4", 28}, {"a1", 0}, {"h8", 63}, {"i1", 8}, {"a9", 64}, {"E4", -4}, {"e4xyz", 28}}) {
        EXPECT_EQ(Position::getPosition(std::string_view(c.text)), c.square) << c.text;
    }
    // Text shorter than two characters throws instead.
    EXPECT_THROW(Position::getPosition(std::string_view("e")), std::out_of_range);
    EXPECT_THROW(Position::getPosition(std::string_view("")), std::out_of_range);
}

TEST(Position, SquareToText)
{
    EXPECT_EQ(Position::positionToString(28), "e4");
    EXPECT_EQ(Position::positionToString(0), "a1");
    EXPECT_EQ(Position::positionToString(63), "h8");
    EXPECT_EQ(Position::positionToString(7, 4), "e8");
    // 64 is turned into "a9" without a range check, the inverse of the text case above.
    EXPECT_EQ(Position::positionToString(64), "a9");
}

TEST(Position, ShadeOfSquares)
{
    // Shade alternates with rank plus file: a1 and h8 give 0, b1 and a2 give 1.
    EXPECT_EQ(Position::getColor(0), 0);
    EXPECT_EQ(Position::getColor(1), 1);
    EXPECT_EQ(Position::getColor(8), 1);
    EXPECT_EQ(Position::getColor(63), 0);
}

TEST(Move, FromTextTakesFirstFourCharacters)
{
    const Move move("e2e4");
    // e2 is rank 1 * 8 + file 4 = 12, and e4 is 3 * 8 + 4 = 28.
    EXPECT_EQ(move.getFrom(), 12);
    EXPECT_EQ(move.getTo(), 28);
    EXPECT_EQ(move.toString(), "e2e4");
    // A fifth character such as a promotion letter is dropped: the move keeps only e7 and e8 (60).
    EXPECT_EQ(Move("e7e8q").toString(), "e7e8");
    EXPECT_EQ(Move("e7e8q").getTo(), 60);
}

TEST(Move, ShortTextIsOutOfRange)
{
    for (const char* text : {"", "e", "e2", "e2e"}) {
        // Text shorter than four characters throws std::out_of_range.
        EXPECT_THROW(Move{std::string_view(text)}, std::out_of_range) << text;
    }
}

TEST(Move, EqualityBySquares)
{
    EXPECT_TRUE(Move("e2e4").equals(Move(12, 28)));
    EXPECT_FALSE(Move(12, 28).equals(Move(28, 12)));
    // The third constructor argument takes no part in equals; only the from and to squares
    // compare.
    EXPECT_TRUE(Move(12, 28, 99).equals(Move(12, 28)));
    Move move(1, 2);
    move.setFrom(12);
    move.setTo(28);
    // operator== agrees with equals after both squares are set.
    EXPECT_EQ(move, Move("e2e4"));
}

} // namespace
} // namespace tovrek
