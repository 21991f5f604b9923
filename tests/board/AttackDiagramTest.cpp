#include "board/AttackDiagramBuilder.h"
#include "board/BoardPool.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

int total(const AttackDiagram::Counts& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

std::vector<int> asVector(const AttackDiagram::Counts& counts)
{
    return {counts.begin(), counts.end()};
}

class AttackDiagramTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }
    AttackDiagramBuilder builder;
};

TEST_F(AttackDiagramTest, InitialPositionSquareBySquare)
{
    const AttackDiagram d = builder.buildAttackDiagram(Board());
    std::vector<int> white(64, 0);
    const std::vector<int> rank1{0, 1, 1, 1, 1, 1, 1, 0};
    const std::vector<int> rank2{1, 1, 1, 4, 4, 1, 1, 1};
    const std::vector<int> rank3{2, 2, 3, 2, 2, 3, 2, 2};
    std::vector<int> black(64, 0);
    for (int f = 0; f < 8; ++f) {
        white[f] = rank1[f];
        white[8 + f] = rank2[f];
        white[16 + f] = rank3[f];
        black[56 + f] = rank1[f];
        black[48 + f] = rank2[f];
        black[40 + f] = rank3[f];
    }
    EXPECT_EQ(asVector(d.getWhiteAttacks()), white);
    EXPECT_EQ(asVector(d.getBlackAttacks()), black);
    EXPECT_EQ(total(d.getWhiteAttacks()), 38);
    EXPECT_EQ(total(d.getBlackAttacks()), 38);
    EXPECT_TRUE(d.getSafe());
    EXPECT_FALSE(d.isCheckToWhite());
    EXPECT_FALSE(d.isCheckToBlack());
}

TEST_F(AttackDiagramTest, OpeningTheKingsPawnAddsQueenAndBishopLines)
{
    const AttackDiagram d = builder.buildAttackDiagram(playFromStart({"e2e4"}));
    EXPECT_EQ(total(d.getWhiteAttacks()), 45);
    EXPECT_EQ(total(d.getBlackAttacks()), 38);
    EXPECT_EQ(d.getWhiteAttacks()[39], 1); // h5 by the queen
    EXPECT_EQ(d.getWhiteAttacks()[40], 1); // a6 by the bishop
    EXPECT_EQ(d.getWhiteAttacks()[35], 1); // d5 by the pawn
}

TEST_F(AttackDiagramTest, PawnsCountOnlyForwardDiagonals)
{
    AttackDiagram d = builder.buildAttackDiagram(boardWith({"Pa2"}, true));
    EXPECT_EQ(total(d.getWhiteAttacks()), 1);
    EXPECT_EQ(d.getWhiteAttacks()[17], 1); // b3
    d = builder.buildAttackDiagram(boardWith({"ph7"}, true));
    EXPECT_EQ(total(d.getBlackAttacks()), 1);
    EXPECT_EQ(d.getBlackAttacks()[46], 1); // g6
}

TEST_F(AttackDiagramTest, RookStopsAtItsOwnKing)
{
    const AttackDiagram d = builder.buildAttackDiagram(boardWith({"Ra1", "Pa2", "Kh1", "kh8"}, true));
    std::vector<int> white(64, 0);
    for (const int s : {8, 1, 2, 3, 4, 5, 7, 14, 15, 17}) {
        white[s] = 1;
    }
    white[6] = 2;
    std::vector<int> black(64, 0);
    for (const int s : {62, 54, 55}) {
        black[s] = 1;
    }
    EXPECT_EQ(asVector(d.getWhiteAttacks()), white);
    EXPECT_EQ(asVector(d.getBlackAttacks()), black);
    EXPECT_TRUE(d.getSafe());
    EXPECT_FALSE(d.isCheckToWhite());
    EXPECT_FALSE(d.isCheckToBlack());
}

TEST_F(AttackDiagramTest, SlidersStopAtTheFirstPieceOfEitherColour)
{
    const AttackDiagram d = builder.buildAttackDiagram(boardWith({"Ra1", "Ra3", "pc1"}, true));
    EXPECT_EQ(d.getWhiteAttacks()[8], 2);  // a2, between the rooks
    EXPECT_EQ(d.getWhiteAttacks()[16], 1); // a3, the front rook, counted by the one behind
    EXPECT_EQ(d.getWhiteAttacks()[24], 1); // a4 only by the front rook
    EXPECT_EQ(d.getWhiteAttacks()[2], 1);  // c1 holds the enemy pawn
    EXPECT_EQ(d.getWhiteAttacks()[3], 0);
}

TEST_F(AttackDiagramTest, AdjacentKingsAreBothInCheck)
{
    const AttackDiagram d = builder.buildAttackDiagram(boardWith({"Ke4", "ke5"}, true));
    EXPECT_TRUE(d.isCheckToWhite());
    EXPECT_TRUE(d.isCheckToBlack());
}

TEST_F(AttackDiagramTest, SafetyComparesAttackersWithDefenders)
{
    // The knight on e4: attacked by the d5 pawn, defended by the d3 pawn.
    EXPECT_TRUE(builder.buildAttackDiagram(boardWith({"Ne4", "Pd3", "pd5"}, true)).getSafe());
    // A second attacker, the f5 pawn, makes it unsafe.
    EXPECT_FALSE(builder.buildAttackDiagram(boardWith({"Ne4", "Pd3", "pd5", "pf5"}, true)).getSafe());
    // The same holds for black pieces.
    EXPECT_FALSE(builder.buildAttackDiagram(boardWith({"ne5", "pd6", "Pd4", "Pf4"}, true)).getSafe());
}

TEST_F(AttackDiagramTest, MissingKingIsJudgedOnA1)
{
    EXPECT_TRUE(builder.buildAttackDiagram(boardWith({"Ke2", "Rh1"}, true)).isCheckToBlack());
    EXPECT_FALSE(builder.buildAttackDiagram(boardWith({"Ke2", "Rh2"}, true)).isCheckToBlack());
    EXPECT_TRUE(builder.buildAttackDiagram(boardWith({"ke8", "rh1"}, true)).isCheckToWhite());
}

TEST_F(AttackDiagramTest, EmptyBoardAndOddCodes)
{
    const AttackDiagram empty = builder.buildAttackDiagram(boardWith({}, true));
    EXPECT_EQ(total(empty.getWhiteAttacks()) + total(empty.getBlackAttacks()), 0);
    EXPECT_TRUE(empty.getSafe());
    EXPECT_FALSE(empty.isCheckToWhite());
    EXPECT_FALSE(empty.isCheckToBlack());

    Board odd = boardWith({}, true);
    odd.setFigure(27, 13);
    odd.setFigure(28, -7);
    const AttackDiagram d = builder.buildAttackDiagram(odd);
    EXPECT_EQ(total(d.getWhiteAttacks()) + total(d.getBlackAttacks()), 0);
}

TEST_F(AttackDiagramTest, DiagramsAreIndependentValues)
{
    const AttackDiagram first = builder.buildAttackDiagram(Board());
    builder.buildAttackDiagram(boardWith({"Qd4"}, true));
    EXPECT_EQ(total(first.getWhiteAttacks()), 38);
}

} // namespace
} // namespace tovrek
