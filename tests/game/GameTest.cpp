/*
 * Tests Game's turn loop, its loading and its saving, using scripted players, observers, captured
 * logs and captured output. Each test builds a Game from two strategies and may replace or load
 * its board. It attaches a NotificationRecorder and calls run(). It then checks which boards each
 * strategy saw, how many notifications came, the winner, and what reached the log, standard output
 * and standard error. The counts show one notification for each time a player is asked, whether
 * the move is valid, refused or missing, and none after the judge ends the game.
 */
#include "board/BoardFile.h"
#include "board/BoardPool.h"
#include "board/MoveGenerator.h"
#include "game/Game.h"
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"
#include "support/LogCapture.h"
#include "support/TestBoards.h"

#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tovrek {
namespace {

using test::withMovedFlags;
using test::boardWith;
using test::CoutCapture;
using test::NotificationRecorder;
using test::playFromStart;
using test::ScriptedStrategy;
using test::TempDir;

// Returned shared so the test keeps a handle after the Game takes it and can read seen and asked
// once run() returns. An empty script leaves the player with no move when asked, and the tests
// treat that as a loss. The entry "throw" makes it raise a StrategyException.
std::shared_ptr<ScriptedStrategy> player(std::vector<std::string> script = {})
{
    return std::make_shared<ScriptedStrategy>(std::move(script));
}

// Read in binary so saved files can be compared byte for byte.
std::string readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameTest : public ::testing::Test {
protected:
    // Every test sets up the pool before any Game is made or run.
    void SetUp() override { BoardPool::initPool(); }
};

// Worked case: White plays e2e4 and is notified once, then Black has no move and loses, which is
// the second notification.
TEST_F(GameTest, NewGameAsksWhiteFirstThenBlack)
{
    const auto white = player({"e2e4"});
    const auto black = player();
    Game game(white, black);
    NotificationRecorder recorder;
    game.addObserver(recorder);

    game.run();

    ASSERT_EQ(white->seen.size(), 1U);
    EXPECT_EQ(white->seen[0], Board());
    ASSERT_EQ(black->seen.size(), 1U);
    EXPECT_EQ(black->seen[0], playFromStart({"e2e4"}));
    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.getWinner(), Game::WHITE_WON);
    EXPECT_EQ(recorder.boards.size(), 2U);
}

// The loaded board has Black to move, so White is never asked, and Black's missing move gives the
// only notification.
TEST_F(GameTest, LoadedBoardWithBlackToMoveAsksBlackFirst)
{
    TempDir dir;
    const Board saved = playFromStart({"e2e4"});
    BoardFileWriter(dir.file("game.sav")).writeBoard(saved);
    const auto game = Game::load(dir.file("game.sav"));
    const auto white = player();
    const auto black = player();
    game->setWhiteStrategy(white);
    game->setBlackStrategy(black);
    NotificationRecorder recorder;
    game->addObserver(recorder);

    game->run();

    EXPECT_TRUE(white->seen.empty());
    ASSERT_EQ(black->seen.size(), 1U);
    EXPECT_EQ(black->seen[0], saved);
    EXPECT_EQ(game->getWinner(), Game::WHITE_WON);
    EXPECT_EQ(recorder.boards.size(), 1U);
}

// Its flags say the white king has never moved, yet it stands on b1: only a
// hand-made file looks so. The engine, the validator and the judge must
// still play it.
TEST_F(GameTest, AHandMadeFileWithTheKingAwayFromHomeAndClearFlagsPlays)
{
    TempDir dir;
    const Board handMade = boardWith({"Kb1", "Qd1", "ke8"}, true);
    BoardFileWriter(dir.file("b1.sav")).writeBoard(handMade);
    const auto game = Game::load(dir.file("b1.sav"));
    ASSERT_NE(game->getBoard(), nullptr);
    // A real engine with the full generator and evaluator, so its search meets the king's clear
    // flags on b1.
    game->setWhiteStrategy(std::make_shared<BacktrackStrategy>(std::make_unique<MoveGenerator>(),
                                                               std::make_unique<AdvancedEvaluator>()));
    const auto black = player();
    game->setBlackStrategy(black);

    ASSERT_NO_THROW(game->run());

    // White moved, then Black had no move and lost.
    ASSERT_EQ(black->seen.size(), 1U);
    // Black saw a board other than the loaded one, so White's engine did move.
    EXPECT_NE(black->seen[0], handMade);
    EXPECT_EQ(game->getWinner(), Game::WHITE_WON);
}

TEST_F(GameTest, InvalidMovesAreRefusedAndTheSamePlayerAskedAgain)
{
    // Not generated, a black piece, and squares off the board.
    const auto white = player({"e2e5", "e7e5", "z9z9", "e2e4"});
    Game game(white, player());
    const auto start = game.getBoard();
    NotificationRecorder recorder;
    game.addObserver(recorder);
    CoutCapture out;

    // Three refused moves print three lines. White is asked four times, then Black has no move:
    // five notifications in all.
    game.run();

    EXPECT_EQ(out.text(), "INVALID MOVE!\nINVALID MOVE!\nINVALID MOVE!\n");
    ASSERT_EQ(white->asked.size(), 4U);
    // The same Board object is handed back after each refusal; a refusal makes no copy.
    for (const Board* asked : white->asked) {
        EXPECT_EQ(asked, start.get());
    }
    ASSERT_EQ(recorder.boards.size(), 5U);
    // Each refusal still notifies, with the unchanged starting board.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.boards[i], start);
    }
    EXPECT_NE(recorder.boards[3], start);
    EXPECT_EQ(*recorder.boards[3], playFromStart({"e2e4"}));
}

TEST_F(GameTest, NoMoveOnTheFirstTurnLoses)
{
    Game game(player(), player());
    const auto start = game.getBoard();
    NotificationRecorder recorder;
    game.addObserver(recorder);

    // White has no move on the first turn, so Black wins, and the only notification carries the
    // starting board.
    game.run();

    EXPECT_TRUE(game.isOver());
    EXPECT_EQ(game.getWinner(), Game::BLACK_WON);
    ASSERT_EQ(recorder.boards.size(), 1U);
    EXPECT_EQ(recorder.boards[0], start);
}

TEST_F(GameTest, JudgeEndsTheGameAfterTheDecidingMove)
{
    const struct {
        const char* name;
        Board start;
        std::vector<std::string> white, black;
        int winner;
        std::size_t notifications;
    } cases[] = {
        {"fool's mate", Board(), {"f2f3", "g2g4"}, {"e7e5", "d8h4"}, Game::BLACK_WON, 4},
        {"scholar's mate", Board(), {"e2e4", "f1c4", "d1h5", "h5f7"}, {"e7e5", "b8c6", "g8f6"}, Game::WHITE_WON, 7},
        {"stalemate", withMovedFlags(boardWith({"Kf7", "Qg5", "kh8"}, true)), {"g5g6"}, {}, Game::DRAW, 1},
        {"knight against king", withMovedFlags(boardWith({"Kc1", "Nf3", "kc8", "rg5"}, true)), {"f3g5"}, {},
         Game::DRAW, 1},
    };
    // Each case gets fresh players and a fresh Game. The judge ends the game on the deciding move
    // without asking the other side, so notifications equal moves played: 4 for fool's mate, 7 for
    // scholar's mate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto white = player(c.white);
        const auto black = player(c.black);
        Game game(white, black);
        game.setBoard(std::make_shared<const Board>(c.start));
        NotificationRecorder recorder;
        game.addObserver(recorder);

        game.run();

        EXPECT_TRUE(game.isOver());
        EXPECT_EQ(game.getWinner(), c.winner);
        EXPECT_EQ(recorder.boards.size(), c.notifications);
        // Every scripted move was played and nobody was asked after the end.
        EXPECT_EQ(white->seen.size(), c.white.size());
        EXPECT_EQ(black->seen.size(), c.black.size());
    }
}

TEST_F(GameTest, StartingBoardIsNotJudged)
{
    // Black to move is stalemated already; Black is still asked, and loses
    // for having no move.
    const auto black = player();
    Game game(player(), black);
    game.setBoard(std::make_shared<const Board>(withMovedFlags(boardWith({"Kf7", "Qg6", "kh8"}, false))));

    // The starting board is not judged, so Black is asked even though no legal move exists.
    game.run();

    EXPECT_EQ(black->seen.size(), 1U);
    EXPECT_EQ(game.getWinner(), Game::WHITE_WON);
}

TEST_F(GameTest, StrategyExceptionIsLoggedAndEndsTheLoop)
{
    Game game(player({"e2e4"}), player({"throw"}));
    NotificationRecorder recorder;
    game.addObserver(recorder);
    test::LogCapture log("tovrek.Game");

    // Black's "throw" entry is logged at error level and ends the loop. Judging never ran, so the
    // game is not over and the winner stays DRAW. White's move stays on the board, with its single
    // notification.
    game.run();

    const std::vector<test::LogCapture::Line> expected{
        {log4cplus::ERROR_LOG_LEVEL, "Error: tovrek.StrategyException: Thread was interrupted."}};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_FALSE(game.isOver());
    EXPECT_EQ(game.getWinner(), Game::DRAW);
    EXPECT_EQ(recorder.boards.size(), 1U);
    EXPECT_EQ(*game.getBoard(), playFromStart({"e2e4"}));
}

class FailingStrategy : public Strategy {
public:
    // A plain runtime_error, not a StrategyException, so run() passes it on unlogged.
    std::optional<Move> makeMove(const Board&) override { throw std::runtime_error("broken player"); }
};

TEST_F(GameTest, OtherFailuresPassToTheCaller)
{
    test::LogCapture log("tovrek.Game");
    {
        Game game(std::make_shared<FailingStrategy>(), player());
        EXPECT_THROW(game.run(), std::runtime_error);
    }
    {
        // A turn with no player, here Black's after White's first move.
        Game game(player({"e2e4"}), nullptr);
        // The missing player is found only at Black's turn, after White's move is already on the
        // board.
        EXPECT_THROW(game.run(), std::logic_error);
        EXPECT_EQ(*game.getBoard(), playFromStart({"e2e4"}));
    }
    {
        Game game(player(), player());
        // A Game with no board refuses to run.
        game.setBoard(nullptr);
        EXPECT_THROW(game.run(), std::logic_error);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameTest, LoadFailures)
{
    TempDir dir;
    std::string good;
    {
        BoardFileWriter(dir.file("good.sav")).writeBoard(playFromStart({"e2e4"}));
        good = readFile(dir.file("good.sav"));
    }
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    };

    {
        SCOPED_TRACE("a missing file and a short header go to the caller, who tells the person");
        test::LogCapture log("tovrek.Game");
        ::testing::internal::CaptureStderr();
        // Both failures throw before a Game exists and write nothing to standard error or the log;
        // the caller tells the person.
        EXPECT_THROW(Game::load(dir.file("missing.sav")), BoardFileOpenError);
        EXPECT_THROW(Game::load(write("short.sav", good.substr(0, 3))), BoardFileOpenError);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(log.lines().empty());
    }
    // Offset 267 holds the square e4; saves never write a code outside 0 to 12.
    const auto withE4 = [&](char code) { return good.substr(0, 267) + code + good.substr(268); };
    // The last move's from square is at 343 to 346, its to square at 347 to
    // 350; saves never write a square off the board.
    const auto withLastMoveSquare = [&](std::size_t at, const std::string& bytes) {
        // Four bytes are swapped for four, so the file keeps its length and only the square check
        // can reject it.
        return good.substr(0, at) + bytes + good.substr(at + 4);
    };
    const struct {
        const char* name;
        std::string bytes;
        // The log keeps the details; the person reads the plain reason.
        const char* logged;
        const char* reason;
    } unusable[] = {
        {"not a board", good.substr(0, 4) + good.substr(303),
         "Error: found class tovrek.Move where tovrek.Board was expected", "it is not a board file"},
        {"cut short", good.substr(0, 300), "Error: the file ends inside the board", "the file is cut short"},
        {"extra bytes", good + "x", "Error: extra bytes after the board", "the file is damaged"},
        {"square code 13", withE4(13), "Error: square e4 holds 13, which is no piece code",
         "square e4 holds 13, which is no piece code"},
        {"square code 99", withE4(99), "Error: square e4 holds 99, which is no piece code",
         "square e4 holds 99, which is no piece code"},
        {"square code -1", withE4(static_cast<char>(0xFF)), "Error: square e4 holds -1, which is no piece code",
         "square e4 holds -1, which is no piece code"},
        {"last move to 1000", withLastMoveSquare(347, std::string("\0\0\x03\xE8", 4)),
         "Error: the last move names square 1000, which is off the board",
         "the last move names square 1000, which is off the board"},
        {"last move to 64", withLastMoveSquare(347, std::string("\0\0\0\x40", 4)),
         "Error: the last move names square 64, which is off the board",
         "the last move names square 64, which is off the board"},
        {"last move from -1", withLastMoveSquare(343, "\xFF\xFF\xFF\xFF"),
         "Error: the last move names square -1, which is off the board",
         "the last move names square -1, which is off the board"},
    };
    // Each damaged file is read back through the same path, with the log and standard error
    // captured fresh.
    for (const auto& [name, bytes, logged, reason] : unusable) {
        SCOPED_TRACE(name);
        const std::string file = write("bad.sav", bytes);
        test::LogCapture log("tovrek.Game");
        ::testing::internal::CaptureStderr();
        // Unusable content does not throw: load returns a Game whose board is null.
        const auto game = Game::load(file);
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getBoard(), nullptr);
        // Exactly one error line, carrying the detail the person does not see.
        const std::vector<test::LogCapture::Line> expected{{log4cplus::ERROR_LOG_LEVEL, logged}};
        EXPECT_EQ(log.lines(), expected);
        // The windowed game configures no logging: the reason must reach standard error as well.
        EXPECT_EQ(err, "Cannot use the board file " + file + ": " + reason + ".\n");
    }
}

TEST_F(GameTest, SaveWritesTheBoardFileWithoutAMessage)
{
    TempDir dir;
    const auto white = player({"e2e4"});
    Game game(white, player());
    game.run();
    {
        // The board's own save serves as the reference bytes, with anything it prints kept out of
        // the later check.
        CoutCapture out;
        game.getBoard()->save(dir.file("board.sav"));
    }
    CoutCapture out;
    // Game's save must print nothing and write the same bytes as the board's save.
    game.save(dir.file("game.sav"));
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(readFile(dir.file("game.sav")), readFile(dir.file("board.sav")));

    const auto loaded = Game::load(dir.file("game.sav"));
    ASSERT_NE(loaded->getBoard(), nullptr);
    EXPECT_EQ(*loaded->getBoard(), *game.getBoard());
    // The last move survives the round trip, and the loaded game starts not over.
    EXPECT_EQ(loaded->getBoard()->getLastMove(), Move("e2e4"));
    EXPECT_FALSE(loaded->isOver());
}

TEST_F(GameTest, GameWithoutABoardSavesAndLoadsAsOne)
{
    TempDir dir;
    Game game(player(), player());
    // A Game without a board can still save.
    game.setBoard(nullptr);
    game.save(dir.file("empty.sav"));
    test::LogCapture log("tovrek.Game");
    ::testing::internal::CaptureStderr();
    // Loading it gives a null board without throwing or logging, but the person is still told the
    // file holds no board.
    EXPECT_EQ(Game::load(dir.file("empty.sav"))->getBoard(), nullptr);
    // Nothing failed, but the file is of no use to a game: say so.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot use the board file " + dir.file("empty.sav") + ": the file holds no board.\n");
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace tovrek
