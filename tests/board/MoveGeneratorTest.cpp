/*
 * Checks the text of the move lists that MoveGenerator builds, comparing whole space-separated
 * strings, so the order of generation is part of each expected value. Every test first initialises
 * BoardPool in SetUp and then asks one shared generator for the moves of a board, built from the
 * start position by play or from a piece list by boardWith. The cases cover the start position,
 * castling (flags, the rook on its own corner, empty and unattacked squares, the king on its home
 * square), pawn steps at edges and last ranks, sides without a king, and lists that stay
 * independent across calls.
 */
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

// Joins the moves' toString forms with single spaces and no trailing space; an empty list gives
// "", which tests compare against directly.
std::string text(const MoveList& moves)
{
    std::string result;
    for (const Move m : moves) {
        if (!result.empty()) {
            result += ' ';
        }
        result += m.toString();
    }
    return result;
}

class MoveGeneratorTest : public ::testing::Test {
protected:
    // The pool is initialised before every test, before any move is generated.
    void SetUp() override { BoardPool::initPool(); }
    std::string movesOf(const Board& board) { return text(generator.generateMoves(board)); }
    MoveGenerator generator;
};

TEST_F(MoveGeneratorTest, InitialPositionForBothSides)
{
    // Moves come in ascending order of the from-square, a1 = 0 upward, so b1 and g1 come before a2
    // to h2; a pawn's single step comes before its double step.
    EXPECT_EQ(movesOf(Board()), "b1c3 b1a3 g1h3 g1f3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 "
                                "g2g3 g2g4 h2h3 h2h4");
    // After e2e4 it is Black's turn, and its rank-7 pawns come before its rank-8 knights for the
    // same reason.
    EXPECT_EQ(movesOf(playFromStart({"e2e4"})), "a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 "
                                                "g7g6 g7g5 h7h6 h7h5 b8c6 b8a6 g8h6 g8f6");
}

TEST_F(MoveGeneratorTest, ItalianOpeningListsThirtyThreeMoves)
{
    // Pieces out on e4/e5, f3/c6, c4/c5 and f1 and g1 empty, so White's list holds 33 moves
    // including short castling.
    const MoveList moves = generator.generateMoves(playFromStart({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"}));
    EXPECT_EQ(moves.size(), 33U);
    // Castling e1g1 follows the king's one-square steps e1f1 and e1e2 in the king's part of the
    // list.
    EXPECT_EQ(text(moves), "b1c3 b1a3 d1e2 e1f1 e1e2 e1g1 h1g1 h1f1 a2a3 a2a4 b2b3 b2b4 c2c3 d2d3 d2d4 g2g3 g2g4 "
                           "h2h3 h2h4 f3h4 f3d4 f3g5 f3e5 f3g1 c4d5 c4e6 c4f7 c4b5 c4a6 c4d3 c4e2 c4f1 c4b3");
}

TEST_F(MoveGeneratorTest, CastlingBothWaysForBothColours)
{
    // White with both rooks home and clean flags: the king's one-square steps, then e1g1 and e1c1;
    // each rook slides along the rank until its own king and up its file to rank 8.
    EXPECT_EQ(movesOf(boardWith({"Ke1", "Ra1", "Rh1", "ke8"}, true)),
              "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 e1d1 e1f1 e1e2 e1f2 e1d2 e1g1 e1c1 "
              "h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8");
    // The mirror case for Black, with the files walked downward toward rank 1.
    EXPECT_EQ(movesOf(boardWith({"ke8", "ra8", "rh8", "Ke1"}, false)),
              "a8b8 a8c8 a8d8 a8a7 a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 e8d8 e8f8 e8e7 e8f7 e8d7 e8g8 e8c8 "
              "h8g8 h8f8 h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1");
}

TEST_F(MoveGeneratorTest, CastlingNeedsTheRookOnItsCorner)
{
    // Flags clean but the rooks gone, as after captures on the corners.
    EXPECT_EQ(movesOf(boardWith({"Ke1", "ke8"}, true)), "e1d1 e1f1 e1e2 e1f2 e1d2");
    // Only the h1 rook stands: long castling e1c1 is absent while short castling e1g1 (next check)
    // is still listed.
    EXPECT_EQ(movesOf(boardWith({"Ke1", "Rh1", "ke8"}, true)).find("e1c1"), std::string::npos);
    EXPECT_NE(movesOf(boardWith({"Ke1", "Rh1", "ke8"}, true)).find("e1g1"), std::string::npos);
    // An enemy rook on the corner is no castling partner either.
    EXPECT_EQ(movesOf(boardWith({"ke8", "Ra8", "rh8", "Ke1"}, false)).find("e8c8"), std::string::npos);

    // A rook taken on h1 after play, its flag still false: no e1g1.
    const Board afterCapture = playFromStart({"g2g3", "b7b6", "f1g2", "c8b7", "g1f3", "b7g2", "b1c3", "g2h1"});
    // The bishop took the h1 rook, yet the moved flag stays false, so refusing e1g1 has to come
    // from looking at the corner square itself.
    EXPECT_FALSE(afterCapture.getRookh1Moved());
    // e2e3 and a7a6 only hand the move back to White; f1 and g1 are already empty, so the flags
    // alone would allow e1g1.
    const Board whiteToCastle = afterCapture.applyMove(Move("e2e3")).applyMove(Move("a7a6"));
    EXPECT_EQ(movesOf(whiteToCastle).find("e1g1"), std::string::npos);
}

TEST_F(MoveGeneratorTest, CastlingRefusals)
{
    // One refusal case: a name for the trace, extra pieces added to the base board, an optional
    // Board setter to raise a moved flag, and whether e1g1 and e1c1 should be listed.
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> extra;
        void (Board::*flag)(bool) noexcept;
        bool shortAllowed, longAllowed;
    };
    // Base board Ke1, Ra1, Rh1, ke8 with White to move; each case changes one thing. Black rooks
    // on rank 5 reach rank 1 down open files, so "rf5" attacks f1. b1 must be empty for long
    // castling but may be attacked, so "rb5" leaves both castles.
    const Case cases[] = {
        {"king moved", {}, &Board::setWhiteKingMoved, false, false},
        {"h1 rook moved", {}, &Board::setRookh1Moved, false, true},
        {"a1 rook moved", {}, &Board::setRooka1Moved, true, false},
        {"f1 occupied", {"Bf1"}, nullptr, false, true},
        {"g1 occupied", {"Ng1"}, nullptr, false, true},
        {"b1 occupied", {"Nb1"}, nullptr, true, false},
        {"d1 occupied", {"Bd1"}, nullptr, true, false},
        {"king attacked", {"re5"}, nullptr, false, false},
        {"f1 attacked", {"rf5"}, nullptr, false, true},
        {"g1 attacked", {"rg5"}, nullptr, false, true},
        {"d1 attacked", {"rd5"}, nullptr, true, false},
        {"c1 attacked", {"rc5"}, nullptr, true, false},
        {"b1 attacked only", {"rb5"}, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = boardWith({"Ke1", "Ra1", "Rh1", "ke8"}, true);
        for (const auto piece : c.extra) {
            // boardWith takes a whole piece list, so each extra piece is put on a board of its own
            // and only its non-empty squares are copied onto the base, leaving the base pieces in
            // place.
            Board extra = boardWith({piece}, true);
            for (int s = 0; s < 64; ++s) {
                if (extra.getFigure(s) != 0) {
                    board.setFigure(s, extra.getFigure(s));
                }
            }
        }
        // A null setter means the case leaves every flag clean.
        if (c.flag != nullptr) {
            (board.*c.flag)(true);
        }
        const MoveList moves = generator.generateMoves(board);
        // On failure the trace also shows the full list that was generated.
        SCOPED_TRACE(text(moves));
        EXPECT_EQ(moves.contains(Move("e1g1")), c.shortAllowed);
        EXPECT_EQ(moves.contains(Move("e1c1")), c.longAllowed);
    }
}

TEST_F(MoveGeneratorTest, BlackCastlingRefusedByAttackAndFlag)
{
    // White's Rf1 sees f8 down the open f-file, so Black's short castling is refused while long
    // castling stays until the a8 flag is raised.
    Board board = boardWith({"ke8", "ra8", "rh8", "Ke1", "Rf1"}, false);
    MoveList moves = generator.generateMoves(board);
    EXPECT_FALSE(moves.contains(Move("e8g8")));
    EXPECT_TRUE(moves.contains(Move("e8c8")));
    board.setRooka8Moved(true);
    EXPECT_FALSE(generator.generateMoves(board).contains(Move("e8c8")));
}

TEST_F(MoveGeneratorTest, PawnSteps)
{
    struct Case {
        std::initializer_list<std::string_view> pieces;
        bool whiteToMove;
        const char* moves;
    };
    // Each case gives pieces, the side to move and the exact list. A piece straight ahead blocks
    // both steps; a blocker on rank 4 leaves only the single step. Only enemy pieces are captured,
    // the file to the right before the file to the left, and an a- or h-pawn captures inward only.
    // A pawn on its last rank gets no move. One on its own back rank steps a single square. An
    // enemy king on a capture square is listed like any other piece.
    const Case cases[] = {
        {{"Pe2", "ne3"}, true, ""},
        {{"Pe2", "ne4"}, true, "e2e3"},
        {{"Pe2"}, true, "e2e3 e2e4"},
        {{"Pe4", "nd5", "pf5"}, true, "e4e5 e4f5 e4d5"},
        {{"Pe4", "Nd5", "Pf5"}, true, "e4e5 d5f6 d5b6 d5f4 d5b4 d5e7 d5c7 d5e3 d5c3 f5f6"},
        {{"Pa4", "nb5", "nh5"}, true, "a4a5 a4b5"},
        {{"Ph4", "ng5", "na5"}, true, "h4h5 h4g5"},
        {{"Pe8"}, true, ""},
        {{"Pe1"}, true, "e1e2"},
        {{"pd7"}, false, "d7d6 d7d5"},
        {{"pd4", "Ne3", "Bc3"}, false, "d4d3 d4e3 d4c3"},
        {{"pe1"}, false, ""},
        {{"pe8"}, false, "e8e7"},
        {{"Pe6", "kd7"}, true, "e6e7 e6d7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(movesOf(boardWith(c.pieces, c.whiteToMove)), c.moves);
    }
}

TEST_F(MoveGeneratorTest, SideWithoutKingOrPieces)
{
    // White has no king, yet its rook moves are all listed, h8e8 onto the black king included,
    // where the slide stops.
    EXPECT_EQ(movesOf(boardWith({"Rh8", "ke8"}, true)), "h8g8 h8f8 h8e8 h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1");
    // With no white piece at all the list is empty.
    EXPECT_EQ(movesOf(boardWith({"ke8"}, true)), "");
}

TEST_F(MoveGeneratorTest, KingCapturesAreListed)
{
    // A capture of the enemy king is listed, while a move onto the mover's own king is not.
    const MoveList moves = generator.generateMoves(boardWith({"Ke1", "Re2", "ke8"}, true));
    EXPECT_TRUE(moves.contains(Move("e2e8")));
    EXPECT_FALSE(moves.contains(Move("e2e1")));
}

TEST_F(MoveGeneratorTest, SuccessiveCallsGiveIndependentLists)
{
    const Board start;
    const MoveList first = generator.generateMoves(start);
    const MoveList second = generator.generateMoves(playFromStart({"e2e4"}));
    // The first list keeps its 20 moves and its first entry after the second call, so a later call
    // does not overwrite an earlier result.
    EXPECT_EQ(first.size(), 20U);
    EXPECT_EQ(first[0].toString(), "b1c3");
    EXPECT_EQ(second[0].toString(), "a7a6");
    AttackDiagramBuilder builder;
    // The overload given a ready-made attack diagram for the same board yields the same list.
    EXPECT_EQ(text(generator.generateMoves(start, builder.buildAttackDiagram(start))), text(first));
}

TEST_F(MoveGeneratorTest, OnlyAKingOnItsHomeSquareCastles)
{
    // Clear flags with the king elsewhere: no game gets there, but a file
    // made by hand can. The castling squares are those of the home square,
    // never counted from where the king stands, so none lies off the board
    // and no two-square king move appears that castles nothing.
    EXPECT_EQ(movesOf(boardWith({"Kb1", "ke8"}, true)), "b1a1 b1c1 b1b2 b1c2 b1a2");
    // A black king on g8 with clean flags gets only its one-square steps, including g8h8 to the
    // corner.
    EXPECT_EQ(movesOf(boardWith({"kg8", "Ke1"}, false)), "g8f8 g8h8 g8g7 g8h7 g8f7");

    // With the rook on its corner and everything else in order, the empty
    // home square must not castle either.
    const struct {
        std::initializer_list<std::string_view> pieces;
        bool whiteToMove;
        const char* fromHome;
        const char* fromTheKing;
    } awayFromHome[] = {
        {{"Kf1", "Ra1", "ke8"}, true, "e1c1", "f1d1"},
        {{"Kd1", "Rh1", "ke8"}, true, "e1g1", "d1f1"},
        {{"kf8", "ra8", "Ke1"}, false, "e8c8", "f8d8"},
        {{"kd8", "rh8", "Ke1"}, false, "e8g8", "d8f8"},
    };
    for (const auto& [pieces, whiteToMove, fromHome, fromTheKing] : awayFromHome) {
        const Board board = boardWith(pieces, whiteToMove);
        const std::string moves = movesOf(board);
        // The trace shows the board and its list together when a check fails.
        SCOPED_TRACE(board.toString() + moves);
        EXPECT_EQ(moves.find(fromHome), std::string::npos);
        EXPECT_EQ(moves.find(fromTheKing), std::string::npos);
    }
}

} // namespace
} // namespace tovrek
