/*
 * Tests BacktrackStrategy, a search built from a MoveGenerator and an Evaluator, through the move
 * it returns, the statistics it logs and its search cache. The logger "tovrek.BacktrackStrategy"
 * is captured for each test. The first line gives the evaluation at INFO and the rest are DEBUG
 * counters. The time line varies from run to run, so only its form is checked. Reference positions
 * pin exact node and cache counts, so any change to move order, evaluation or caching shows up
 * here.
 */
#include "board/AdvancedMoveValidator.h"
#include "board/BoardPool.h"
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"
#include "support/LogCapture.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace tovrek {
namespace {

using test::boardWith;
using test::playFromStart;

// "Time = ", the seconds with three decimals, " seconds". Matched by hand:
// <regex> draws the compiler's warnings from inside the standard library.
bool isTimeLine(std::string_view message)
{
    // Example: "Time = 12.345 seconds" leaves "12.345". The point is at index 2, "12" is all
    // digits, 6 - 2 - 1 = 3 decimals follow, and "345" is all digits, so the result is true.
    constexpr std::string_view head = "Time = ";
    constexpr std::string_view tail = " seconds";
    if (!message.starts_with(head) || !message.ends_with(tail)) {
        return false;
    }
    const std::string_view number = message.substr(head.size(), message.size() - head.size() - tail.size());
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    // A number without a point, such as "12", fails here, and so does ".345", because the digits
    // check rejects an empty whole part.
    const auto point = number.find('.');
    return point != std::string_view::npos && digits(number.substr(0, point)) &&
           number.size() - point - 1 == 3 && digits(number.substr(point + 1));
}

// The engine takes ownership of a fresh generator and of the given evaluator, which defaults to
// AdvancedEvaluator.
std::unique_ptr<BacktrackStrategy> newEngine(std::unique_ptr<Evaluator> evaluator = std::make_unique<AdvancedEvaluator>())
{
    return std::make_unique<BacktrackStrategy>(std::make_unique<MoveGenerator>(), std::move(evaluator));
}

// Scores every leaf alike, so only the order of generation can decide.
class FlatEvaluator : public Evaluator {
public:
    // Uses the same bound as AdvancedEvaluator, so won and lost positions score as they do with
    // the real evaluator.
    double getInf() const override { return 1e10; }
    double evaluate(const Board&, const AttackDiagram&) override { return 0.0; }
    double evaluate(const Board&) override { return 0.0; }
};

class BacktrackStrategyTest : public ::testing::Test {
protected:
    void SetUp() override { BoardPool::initPool(); }

    // The statistics block of the last search, without the time line.
    std::vector<std::string> statistics() const
    {
        std::vector<std::string> result;
        for (const auto& m : log.messages()) {
            // rfind with position 0 is a prefix test, so only lines starting with "Time = " are
            // dropped.
            if (m.rfind("Time = ", 0) != 0) {
                result.push_back(m);
            }
        }
        return result;
    }

    // Records for the fixture's lifetime, so a test sees every line since it began unless it calls
    // clear.
    test::LogCapture log{"tovrek.BacktrackStrategy"};
};

TEST_F(BacktrackStrategyTest, StartPositionReference)
{
    auto engine = newEngine();
    const auto asked = BoardPool::getBoardsAsked();
    const auto move = engine->makeMove(Board());
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), "e2e3");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 8U);
    // Only the evaluation line is at INFO; the loop below requires DEBUG for all the rest.
    EXPECT_EQ(lines[0], (test::LogCapture::Line{log4cplus::INFO_LOG_LEVEL, "Evaluation = 1.0857142857142856"}));
    EXPECT_EQ(lines[1].message, "Nodes searched: 229172");
    EXPECT_EQ(lines[2].message, "Nodes found in cache: 4232");
    // Efficiency is cache hits over nodes: 4232 / 229172 ≈ 0.018466.
    EXPECT_EQ(lines[3].message, "Efficiency: 0.01846647932557206");
    EXPECT_TRUE(isTimeLine(lines[4].message)) << lines[4].message;
    // Every node takes a board through applyMove but the root; the validator takes one more.
    EXPECT_EQ(lines[5].message, "Boards asked: " + std::to_string(asked + 229172));
    EXPECT_EQ(lines[6].message.rfind("Boards reused: ", 0), 0U);
    EXPECT_EQ(lines[7].message.rfind("Max boards in pool: ", 0), 0U);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, log4cplus::DEBUG_LOG_LEVEL);
    }
    // After makeMove returns, the node counters read zero even though the log reported 229172,
    // while the result evaluation is kept.
    EXPECT_EQ(engine->getNodesSearched(), 0);
    EXPECT_EQ(engine->getNodesFoundInCache(), 0);
    EXPECT_EQ(engine->getResultEvaluation(), 1.0857142857142856);
}

TEST_F(BacktrackStrategyTest, ItalianOpeningReference)
{
    auto engine = newEngine();
    const auto move = engine->makeMove(playFromStart({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"}));
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), "e1g1");
    const auto lines = statistics();
    EXPECT_EQ(lines[0], "Evaluation = 2.033333333333333");
    EXPECT_EQ(lines[1], "Nodes searched: 807668");
    EXPECT_EQ(lines[2], "Nodes found in cache: 7368");
}

TEST_F(BacktrackStrategyTest, TwoFreshEnginesAgree)
{
    const Board board = playFromStart({"d2d4", "d7d5", "c2c4"});
    // A new engine for each search means no cache carries over. The first four statistic lines
    // (evaluation, nodes, cache hits, efficiency) must then match.
    const auto first = newEngine()->makeMove(board);
    const auto firstLog = statistics();
    log.clear();
    const auto second = newEngine()->makeMove(board);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first, second);
    const auto secondLog = statistics();
    // Boards asked grows with the process; everything before it must match.
    EXPECT_EQ(std::vector(firstLog.begin(), firstLog.begin() + 4), std::vector(secondLog.begin(), secondLog.begin() + 4));
}

TEST_F(BacktrackStrategyTest, FirstMoveThatWinsTheKingIsPlayed)
{
    // Ra1-b1 forces Kg8 and Rb8 mate: the first root move worth infinity.
    auto engine = newEngine();
    const auto move = engine->makeMove(test::withMovedFlags(boardWith({"Ra1", "Kg6", "kh8"}, true)));
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), "a1b1");
    // 1.0E10 is the evaluator's infinity, in the text form that doubleToText produces.
    EXPECT_EQ(statistics()[0], "Evaluation = 1.0E10");
}

TEST_F(BacktrackStrategyTest, MateInOneIsChosen)
{
    // Every rook move before Re8 lets Black make room for its king.
    auto engine = newEngine();
    const auto move = engine->makeMove(test::withMovedFlags(boardWith({"Re1", "Kg1", "kh8", "pg7", "ph7"}, true)));
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), "e1e8");
    EXPECT_EQ(statistics()[0], "Evaluation = 1.0E10");
}

TEST_F(BacktrackStrategyTest, MatedOrStalematedSideHasNoMove)
{
    const Board mated = playFromStart({"f2f3", "e7e5", "g2g4", "d8h4"});
    const Board stalemated = test::withMovedFlags(boardWith({"Kf7", "Qg6", "kh8"}, false));
    for (const Board& board : {mated, stalemated}) {
        log.clear();
        auto engine = newEngine();
        EXPECT_FALSE(engine->makeMove(board).has_value());
        // The side to move has no legal move, so it scores minus infinity. The cache still gains
        // an entry of depth 5 with no best move for the root.
        EXPECT_EQ(statistics()[0], "Evaluation = -1.0E10");
        const auto entry = engine->getSearchCache().get(board, 5);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->getDepth(), 5);
        EXPECT_FALSE(entry->getBestMove().has_value());
    }
}

TEST_F(BacktrackStrategyTest, CapturableKingAnswersAtOnce)
{
    auto engine = newEngine();
    // White to move can take the black king along the open e-file. The search answers at once with
    // no move and plus infinity, after one node, and stores nothing.
    EXPECT_FALSE(engine->makeMove(boardWith({"Ke1", "Re2", "ke8"}, true)).has_value());
    const auto lines = statistics();
    EXPECT_EQ(lines[0], "Evaluation = 1.0E10");
    EXPECT_EQ(lines[1], "Nodes searched: 1");
    EXPECT_EQ(engine->getSearchCache().size(), 0U);
}

TEST_F(BacktrackStrategyTest, FirstOfEqualMovesWins)
{
    auto engine = newEngine(std::make_unique<FlatEvaluator>());
    // Every score is equal, so the move returned is the first one listed: b1c3 for White at the
    // start, and a7a6 for Black after e2e4.
    EXPECT_EQ(engine->makeMove(Board())->toString(), "b1c3");
    EXPECT_EQ(engine->makeMove(playFromStart({"e2e4"}))->toString(), "a7a6");
}

TEST_F(BacktrackStrategyTest, RootIsSearchedEvenWhenCached)
{
    auto engine = newEngine(std::make_unique<FlatEvaluator>());
    // Searching the same root twice returns the same move, and the root keeps a depth-5 cache
    // entry.
    const auto first = engine->makeMove(Board());
    const auto second = engine->makeMove(Board());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(engine->getSearchCache().get(Board(), 5).has_value());
}

TEST_F(BacktrackStrategyTest, OnlySafeMoveIsFound)
{
    // The rook on g2 attacks the king's every other square; only taking it is safe.
    auto engine = newEngine();
    const Board board = test::withMovedFlags(boardWith({"Kh1", "rg2", "kh8"}, true));
    const auto move = engine->makeMove(board);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->toString(), "h1g2");
    // Checks the chosen move against the rules validator as well as against the expected text.
    AdvancedMoveValidator validator;
    EXPECT_TRUE(validator.isValid(board, *move));
}

} // namespace
} // namespace tovrek
