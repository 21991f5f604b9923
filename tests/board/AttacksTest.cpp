#include "board/Attacks.h"
#include "support/PlainWalk.h"

#include <gtest/gtest.h>

#include <random>

namespace tovrek {
namespace {

using attacks::SquareSet;

// Every square against the plain walk, over empty, full and random boards:
// one wrong multiplier would give some square a wrong set.
TEST(Attacks, SliderLookupsAgreeWithTheWalkedLines)
{
    std::mt19937_64 random(20261214);
    for (int square = 0; square < 64; ++square) {
        for (int round = 0; round < 500; ++round) {
            // Sparse and dense boards alike.
            const SquareSet occupied = round == 0   ? SquareSet{0}
                                       : round == 1 ? ~SquareSet{0}
                                       : round % 2  ? random() & random()
                                                    : random() | random();
            ASSERT_EQ(attacks::rook(square, occupied), test::walkedAttacks(Piece::WR, square, occupied)) << square;
            ASSERT_EQ(attacks::bishop(square, occupied), test::walkedAttacks(Piece::BB, square, occupied)) << square;
        }
    }
}

TEST(Attacks, EachPieceAttacksItsOwnSquares)
{
    const SquareSet e4 = attacks::bit(28);
    const SquareSet empty = 0;
    EXPECT_EQ(attacks::of(Piece::WP, 28, empty), attacks::bit(35) | attacks::bit(37)); // d5, f5
    EXPECT_EQ(attacks::of(Piece::BP, 28, empty), attacks::bit(19) | attacks::bit(21)); // d3, f3
    EXPECT_EQ(attacks::of(Piece::WP, 24, empty), attacks::bit(33));                    // a4: b5 only
    EXPECT_EQ(attacks::of(Piece::BN, 0, empty), attacks::bit(10) | attacks::bit(17));  // a1: c2, b3
    EXPECT_EQ(std::popcount(attacks::of(Piece::WK, 28, empty)), 8);
    EXPECT_EQ(std::popcount(attacks::of(Piece::BQ, 28, empty)), 27);
    // A rook on e1 with a piece on e4 reaches e4 and no further.
    EXPECT_EQ(attacks::of(Piece::WR, 4, e4) & attacks::bit(36), SquareSet{0});
    EXPECT_NE(attacks::of(Piece::WR, 4, e4) & e4, SquareSet{0});
    for (const int code : {Piece::NONE, 13, -1, 99}) {
        EXPECT_EQ(attacks::of(code, 28, empty), SquareSet{0}) << code;
    }
}

} // namespace
} // namespace tovrek
