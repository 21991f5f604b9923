/*
 * Tests the diagram the builder makes from a board: per square, how many white and how many black
 * pieces attack it, plus a safety flag and two check flags. Hand-worked positions fix exact
 * counts. Random boards, some holding codes no piece has, are compared with a plain walk of each
 * piece's attacks. Random games check that the piece sets and attack totals a board updates move
 * by move match what its squares give. Squares run rank by rank from a1 as 0 to h8 as 63, and
 * BoardPool::initPool runs before each test.
 */
#include "board/AttackDiagramBuilder.h"
#include "board/MoveGenerator.h"
#include "board/BoardPool.h"
#include "board/Piece.h"
#include "board/PieceSets.h"
#include "board/Position.h"
#include "support/PlainWalk.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

int total(const AttackDiagram::Counts& counts)
{
    // One count per attacker per square, so the sum is the number of attacker-square pairs.
    return std::accumulate(counts.begin(), counts.end(), 0);
}

std::vector<int> asVector(const AttackDiagram::Counts& counts)
{
    return {counts.begin(), counts.end()};
}

class AttackDiagramTest : public ::testing::Test {
protected:
    // Boards come from the pool, so it is set up before any test builds one.
    void SetUp() override { BoardPool::initPool(); }
    AttackDiagramBuilder builder;
};

TEST_F(AttackDiagramTest, InitialPositionSquareBySquare)
{
    const AttackDiagram d = builder.buildAttackDiagram(Board());
    std::vector<int> white(64, 0);
    // On rank 2, d2 is seen by king, queen, bishop and knight, and e2 likewise, hence 4 each. On
    // rank 3, c3 is seen by the b2 and d2 pawns and the b1 knight, hence 3. The totals are 6 + 14
    // + 18 = 38.
    const std::vector<int> rank1{0, 1, 1, 1, 1, 1, 1, 0};
    const std::vector<int> rank2{1, 1, 1, 4, 4, 1, 1, 1};
    const std::vector<int> rank3{2, 2, 3, 2, 2, 3, 2, 2};
    std::vector<int> black(64, 0);
    for (int f = 0; f < 8; ++f) {
        white[f] = rank1[f];
        white[8 + f] = rank2[f];
        white[16 + f] = rank3[f];
        // Black's counts mirror White's on ranks 8, 7 and 6, indices 56, 48 and 40 up.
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
    // The e2 pawn's d3 and f3 are traded for d5 and f5. Through the empty e2, the queen gains f3,
    // g4 and h5, and the bishop gains d3, c4, b5 and a6: 38 + 3 + 4 = 45.
    EXPECT_EQ(total(d.getWhiteAttacks()), 45);
    EXPECT_EQ(total(d.getBlackAttacks()), 38);
    EXPECT_EQ(d.getWhiteAttacks()[39], 1); // h5 by the queen
    EXPECT_EQ(d.getWhiteAttacks()[40], 1); // a6 by the bishop
    EXPECT_EQ(d.getWhiteAttacks()[35], 1); // d5 by the pawn
}

TEST_F(AttackDiagramTest, PawnsCountOnlyForwardDiagonals)
{
    // The a-pawn has a single forward diagonal, so it attacks only b3.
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
    // The rook counts a2 and b1 to h1, stopping on its own pieces' squares but counting them. g1
    // is also the king's, hence 2 at index 6. The king adds g2 and h2, and the pawn adds b3.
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
    // With no black king, a1 is judged. The rook on h1 reaches a1 along rank 1, while the one on
    // h2 does not. The third board does the same for a missing white king.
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
    // Codes 13 and -7 add no attacks for either side.
    odd.setFigure(27, 13);
    odd.setFigure(28, -7);
    const AttackDiagram d = builder.buildAttackDiagram(odd);
    EXPECT_EQ(total(d.getWhiteAttacks()) + total(d.getBlackAttacks()), 0);
}

TEST_F(AttackDiagramTest, DiagramsAreIndependentValues)
{
    const AttackDiagram first = builder.buildAttackDiagram(Board());
    // A later build leaves a diagram already returned unchanged.
    builder.buildAttackDiagram(boardWith({"Qd4"}, true));
    EXPECT_EQ(total(first.getWhiteAttacks()), 38);
}

// The counts by the plain walk of every piece.
struct WalkedCounts {
    std::vector<int> white = std::vector<int>(64, 0);
    std::vector<int> black = std::vector<int>(64, 0);
};

WalkedCounts walk(const Board& board)
{
    WalkedCounts counts;
    // Occupancy is made fresh from the squares, not taken from the board's kept sets, so the
    // reference does not share what it checks.
    const attacks::SquareSet occupied = PieceSets::of(board.squares()).occupied;
    for (int square = 0; square < 64; ++square) {
        const int code = board.getFigure(square);
        const attacks::SquareSet attacked = test::walkedAttacks(code, square, occupied);
        for (int target = 0; target < 64; ++target) {
            if ((attacked >> target & 1U) != 0) {
                // Colour 1 counts for White, and every other value counts for Black.
                ++(Piece::getColor(code) == 1 ? counts.white : counts.black)[static_cast<std::size_t>(target)];
            }
        }
    }
    return counts;
}

TEST_F(AttackDiagramTest, AgreesWithThePlainWalkOnRandomBoards)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 2000; ++round) {
        Board board = boardWith({}, true);
        // Up to 39 placements on random squares; later ones overwrite earlier ones.
        const int pieces = static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i) {
            // Mostly real pieces, now and then a code no piece has.
            const int code = random() % 16 == 0 ? static_cast<int>(random() % 256) - 128 : static_cast<int>(random() % 13);
            board.setFigure(static_cast<int>(random() % 64), code);
        }
        // The sets the board kept while its squares were set must equal sets made fresh from the
        // squares.
        ASSERT_EQ(board.pieceSets(), PieceSets::of(board.squares()));
        const AttackDiagram d = builder.buildAttackDiagram(board);
        const WalkedCounts expected = walk(board);
        ASSERT_EQ(asVector(d.getWhiteAttacks()), expected.white) << board.hashCode();
        ASSERT_EQ(asVector(d.getBlackAttacks()), expected.black) << board.hashCode();

        // The reference rule: a piece is unsafe when the other side attacks its square more times
        // than its own side defends it.
        bool safe = true;
        int whiteKing = 0;
        int blackKing = 0;
        for (int s = 0; s < 64; ++s) {
            const int c = Piece::getColor(board.getFigure(s));
            safe = safe && !(c == 1 && expected.white[s] < expected.black[s]) &&
                   !(c == -1 && expected.black[s] < expected.white[s]);
            // With no king the index stays 0, which is a1, as MissingKingIsJudgedOnA1 expects.
            // With two kings the higher square wins.
            whiteKing = board.getFigure(s) == Piece::WK ? s : whiteKing;
            blackKing = board.getFigure(s) == Piece::BK ? s : blackKing;
        }
        ASSERT_EQ(d.getSafe(), safe);
        ASSERT_EQ(d.isCheckToWhite(), expected.black[whiteKing] > 0);
        ASSERT_EQ(d.isCheckToBlack(), expected.white[blackKing] > 0);
        ASSERT_EQ(d.whiteTotal(), std::accumulate(expected.white.begin(), expected.white.end(), 0));
        ASSERT_EQ(d.blackTotal(), std::accumulate(expected.black.begin(), expected.black.end(), 0));
        for (int s = 0; s < 64; ++s) {
            ASSERT_EQ(d.attackedByWhite(s), expected.white[s] > 0) << s;
            ASSERT_EQ(d.attackedByBlack(s), expected.black[s] > 0) << s;
        }
    }
}

// A board works out its piece sets and attack totals move by move, from the
// ones before; they must always be what its squares give. Random games with
// now and then a move no game would make (off an empty square, onto its own
// square, castling without the rook) reach every way a board changes.
TEST_F(AttackDiagramTest, BoardsKeepTheirSetsAndTotalsThroughPlay)
{
    std::mt19937 random(4242);
    const MoveGenerator generator;
    int castlings = 0;
    int promotions = 0;
    int captures = 0;
    for (int game = 0; game < 300; ++game) {
        Board board;
        for (int ply = 0; ply < 150; ++ply) {
            const MoveList moves = generator.generateMoves(board);
            // A placeholder that both branches overwrite.
            Move move(0, 0);
            // When the list is empty, or one time in 12, a move no game would make is played
            // instead.
            if (moves.empty() || random() % 12 == 0) {
                // The king's two-square moves castle whatever stands around.
                static const Move kingMoves[] = {Move("e1g1"), Move("e1c1"), Move("e8g8"), Move("e8c8")};
                const int from = static_cast<int>(random() % 64);
                // One third of the time a king's castling move; of the rest, one third from a
                // square onto itself, the others between random squares.
                move = random() % 3 == 0   ? kingMoves[random() % 4]
                       : random() % 3 == 0 ? Move(from, from)
                                           : Move(from, static_cast<int>(random() % 64));
            } else {
                move = moves[random() % moves.size()];
                // Castling whenever the list has it, half the time.
                for (const Move m : moves) {
                    const int piece = board.getFigure(m.getFrom());
                    if ((piece == Piece::WK || piece == Piece::BK) && std::abs(m.getTo() - m.getFrom()) == 2 &&
                        random() % 2 == 0) {
                        move = m;
                    }
                }
            }
            const int piece = board.getFigure(move.getFrom());
            captures += board.getFigure(move.getTo()) != Piece::NONE ? 1 : 0;
            const Board after = board.applyMove(move);
            // A castling is counted when either side's castled flag changes.
            castlings += after.getCastledWhite() != board.getCastledWhite() ||
                                 after.getCastledBlack() != board.getCastledBlack()
                             ? 1
                             : 0;
            // A promotion is a pawn whose target square then holds something else; the move onto
            // its own square is left out.
            promotions += (piece == Piece::WP || piece == Piece::BP) && after.getFigure(move.getTo()) != piece &&
                                  move.getFrom() != move.getTo()
                              ? 1
                              : 0;
            ASSERT_EQ(after.pieceSets(), PieceSets::of(after.squares())) << after.toString() << move.toString();
            const WalkedCounts expected = walk(after);
            const AttackDiagram d = builder.buildAttackDiagram(after);
            // Only totals are checked here; the per-square counts are checked on random boards
            // above.
            ASSERT_EQ(d.whiteTotal(), std::accumulate(expected.white.begin(), expected.white.end(), 0))
                << board.toString() << move.toString();
            ASSERT_EQ(d.blackTotal(), std::accumulate(expected.black.begin(), expected.black.end(), 0))
                << board.toString() << move.toString();
            board = after;
        }
    }
    // The games must have gone through the rarer changes too.
    EXPECT_GT(castlings, 20);
    EXPECT_GT(promotions, 20);
    EXPECT_GT(captures, 1000);
}

} // namespace
} // namespace tovrek
