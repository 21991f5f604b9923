/*
 * Tests AdvancedEvaluator, which scores for the side to move, and MaterialEvaluator, which scores
 * for White, on fixed positions. Most checks compare doubles exactly with EXPECT_EQ, so a change
 * in the order of the arithmetic shows up.
 */
#include "board/AttackDiagramBuilder.h"
#include "board/BoardPool.h"
#include "search/AdvancedEvaluator.h"
#include "search/MaterialEvaluator.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

class EvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }
    AdvancedEvaluator evaluator;
};

TEST_F(EvaluatorTest, OpeningPositions)
{
    const double start = evaluator.evaluate(Board());
    EXPECT_EQ(start, 0.0);
    // EXPECT_EQ treats -0.0 as equal to 0.0, so signbit checks that the start scores a positive
    // zero.
    EXPECT_FALSE(std::signbit(start));
    // Black to move after e2e4: W = 45, B = 38 and a white centre pawn.
    EXPECT_EQ(evaluator.evaluate(playFromStart({"e2e4"})), -(2 * (45.0 / 38.0 - 1.0) + 0.2));
    // 45 / 38 = 1.18421, minus 1 gives 0.18421, doubled gives 0.36842, plus 0.2 gives 0.56842,
    // negated for Black to move gives -0.5684.
    EXPECT_NEAR(evaluator.evaluate(playFromStart({"e2e4"})), -0.5684, 1e-4);
    EXPECT_EQ(evaluator.evaluate(playFromStart({"e2e4", "e7e5"})), 0.0);
    EXPECT_EQ(evaluator.evaluate(playFromStart({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1"})), -1.0);
}

TEST_F(EvaluatorTest, CastlingTerms)
{
    // White to move with every castling right intact; each variant below is compared with this
    // score.
    const Board base = boardWith({"Ke1", "Ra1", "Rh1", "ke8", "ra8", "rh8"}, true);
    const double neutral = evaluator.evaluate(base);

    Board cancelling = base;
    cancelling.setWhiteKingMoved(true);
    cancelling.setRooka8Moved(true);
    cancelling.setRookh8Moved(true);
    // A moved white king together with both black rooks moved scores the same as the untouched
    // base.
    EXPECT_EQ(evaluator.evaluate(cancelling), neutral);

    Board oneRook = base;
    oneRook.setRooka1Moved(true);
    // One white rook moved leaves the score unchanged; only both rooks moved costs White 1.0
    // below.
    EXPECT_EQ(evaluator.evaluate(oneRook), neutral);

    Board bothRooks = base;
    bothRooks.setRooka1Moved(true);
    bothRooks.setRookh1Moved(true);
    EXPECT_EQ(evaluator.evaluate(bothRooks), neutral - 1.0);

    Board blackCastled = base;
    blackCastled.setCalstledBlack(true);
    blackCastled.setBlackKingMoved(true);
    // Black having castled, with its king moved, scores 1.0 worse for White to move.
    EXPECT_EQ(evaluator.evaluate(blackCastled), neutral - 1.0);
}

TEST_F(EvaluatorTest, NoAttackersFollowIeeeArithmetic)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The results follow IEEE division: a lone white king gives plus or minus infinity by side to
    // move, and an empty board gives NaN.
    EXPECT_EQ(evaluator.evaluate(boardWith({"Ke1"}, true)), kInf);
    EXPECT_EQ(evaluator.evaluate(boardWith({"Ke1"}, false)), -kInf);
    EXPECT_TRUE(std::isnan(evaluator.evaluate(boardWith({}, true))));
    EXPECT_TRUE(std::isnan(evaluator.evaluate(boardWith({}, false))));
}

TEST_F(EvaluatorTest, CodeOfNoPieceIsOutOfRange)
{
    Board board;
    // 13 on square 20 is not a piece code, so both evaluators throw out_of_range instead of
    // scoring it.
    board.setFigure(20, 13);
    EXPECT_THROW(evaluator.evaluate(board), std::out_of_range);
    EXPECT_THROW(MaterialEvaluator().evaluate(board), std::out_of_range);
}

TEST_F(EvaluatorTest, Infinity)
{
    EXPECT_EQ(evaluator.getInf(), 1e10);
    EXPECT_EQ(MaterialEvaluator().getInf(), 1e10);
}

TEST_F(EvaluatorTest, MaterialEvaluatorCountsForWhiteWhoeverMoves)
{
    MaterialEvaluator material;
    Board start;
    EXPECT_EQ(material.evaluate(start), 0.0);
    start.setWhiteToMove(false);
    EXPECT_EQ(material.evaluate(start), 0.0);
    Board noQueen;
    noQueen.setFigure(3, 0);
    // Emptying square 3 of the start position costs White 9.0 whichever side is to move.
    EXPECT_EQ(material.evaluate(noQueen), -9.0);
    noQueen.setWhiteToMove(false);
    EXPECT_EQ(material.evaluate(noQueen), -9.0);
    // With an attack diagram passed in, the material evaluator returns 0.0 for the same board on
    // which the one-argument form gives -9.0.
    EXPECT_EQ(material.evaluate(noQueen, AttackDiagramBuilder().buildAttackDiagram(noQueen)), 0.0);
}

} // namespace
} // namespace tovrek
