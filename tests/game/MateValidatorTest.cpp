/*
 * Tests MateValidator, which reads the board of a Game and reports whether play is over and who
 * won. Each check wraps a position in a shared board, sets it on one reused game and calls
 * process, then reads isOver and getWinner back. The board pool is initialised before each test
 * because validating moves draws boards from it.
 */
#include "board/BoardPool.h"
#include "game/Game.h"
#include "game/MateValidator.h"
#include "support/TestBoards.h"

#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovrek {
namespace {

using test::withMovedFlags;
using test::boardWith;
using test::playFromStart;

class MateValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }

    // One validator and one game serve every call, so each verdict must overwrite whatever an
    // earlier call left behind.
    void judge(const Board& board)
    {
        game.setBoard(std::make_shared<const Board>(board));
        validator.process(game);
    }

    // Both constructor arguments are null; these tests only set and read the game's board.
    Game game{nullptr, nullptr};
    MateValidator validator;
};

TEST_F(MateValidatorTest, Verdicts)
{
    // Each row names a position, whether play is over, and the expected winner. A winner of 0 goes
    // with every position that is not over.
    const struct {
        const char* name;
        Board board;
        bool over;
        int winner;
    } cases[] = {
        {"after e2e4", playFromStart({"e2e4"}), false, 0},
        {"fool's mate", playFromStart({"f2f3", "e7e5", "g2g4", "d8h4"}), true, Game::BLACK_WON},
        {"scholar's mate", playFromStart({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}), true,
         Game::WHITE_WON},
        {"Black stalemated", withMovedFlags(boardWith({"Kf7", "Qg6", "kh8"}, false)), true, Game::DRAW},
        {"White stalemated", withMovedFlags(boardWith({"kf2", "qg3", "Kh1"}, true)), true, Game::DRAW},
        {"king against king", withMovedFlags(boardWith({"Kc3", "kh5"}, true)), true, Game::DRAW},
        {"knight against king", withMovedFlags(boardWith({"Kc3", "Nf3", "kh5"}, true)), true, Game::DRAW},
        {"bishop against knight", withMovedFlags(boardWith({"Kc3", "Bd3", "kh5", "ng4"}, true)), true, Game::DRAW},
        {"bishop and knight against king", withMovedFlags(boardWith({"Kc3", "Bd3", "Nf3", "kh5"}, true)), false, 0},
        {"two knights against king", withMovedFlags(boardWith({"Kc3", "Nd3", "Nf3", "kh5"}, true)), false, 0},
        {"a lone pawn is enough", withMovedFlags(boardWith({"Kc3", "kh5", "ph6"}, true)), false, 0},
    };
    for (const auto& c : cases) {
        // Puts the row's name into any failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        judge(c.board);
        EXPECT_EQ(validator.isOver(), c.over);
        EXPECT_EQ(validator.getWinner(), c.winner);
    }
}

// A fool's mate followed by an ordinary position shows that the validator's verdict does not carry
// over from one call to the next.
TEST_F(MateValidatorTest, NoEndResetsAnEarlierEnd)
{
    judge(playFromStart({"f2f3", "e7e5", "g2g4", "d8h4"}));
    ASSERT_TRUE(validator.isOver());
    judge(playFromStart({"e2e4"}));
    EXPECT_FALSE(validator.isOver());
    EXPECT_EQ(validator.getWinner(), 0);
}

TEST_F(MateValidatorTest, ValidatesEveryListedMove)
{
    // Black has twenty moves after e2e4, all valid; each validation applies
    // its move on a board from the pool, so a scan that stopped at the first
    // valid move would ask for fewer.
    const Board board = playFromStart({"e2e4"});
    const auto before = BoardPool::getBoardsAsked();
    judge(board);
    EXPECT_EQ(BoardPool::getBoardsAsked() - before, 20);
}

TEST_F(MateValidatorTest, GameWithoutABoardIsRefused)
{
    // A game with no board makes process throw invalid_argument.
    game.setBoard(nullptr);
    EXPECT_THROW(validator.process(game), std::invalid_argument);
}

} // namespace
} // namespace tovrek
