/*
 * Tests the thinking-output setters of the Strategy base, on a trivial subclass and on
 * BacktrackStrategy, and the text forms of StrategyException. WatchedBuffer counts each write or
 * flush of the stream it backs, so the test can show that a search with thinking output on writes
 * nothing.
 */
#include "board/BoardPool.h"
#include "search/AdvancedEvaluator.h"
#include "search/BacktrackStrategy.h"
#include "search/Strategy.h"
#include "search/StrategyException.h"
#include "support/TestBoards.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <streambuf>

namespace tovrek {
namespace {

class NoMoveStrategy : public Strategy {
public:
    std::optional<Move> makeMove(const Board&) override { return std::nullopt; }
};

// Counts every use of the stream it backs: a write or a flush.
class WatchedBuffer : public std::streambuf {
public:
    int uses = 0;

protected:
    // The buffer has no put area, so every single-character write lands here. not_eof keeps the
    // stream in a good state even when c is end-of-file.
    int_type overflow(int_type c) override
    {
        ++uses;
        return traits_type::not_eof(c);
    }
    // Claims every character as written, so a block write never puts the stream into a failed
    // state.
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override
    {
        ++uses;
        return count;
    }
    int sync() override
    {
        ++uses;
        return 0;
    }
};

TEST(Strategy, SettersOnlyStore)
{
    NoMoveStrategy plain;
    BacktrackStrategy engine(std::make_unique<MoveGenerator>(), std::make_unique<AdvancedEvaluator>());
    // The same checks run through a Strategy pointer on both objects.
    for (Strategy* strategy : {static_cast<Strategy*>(&plain), static_cast<Strategy*>(&engine)}) {
        SCOPED_TRACE(strategy == &plain ? "the base" : "the engine");
        EXPECT_EQ(strategy->getThinkingOutput(), nullptr);
        EXPECT_FALSE(strategy->getThinkingOutputOn());
        WatchedBuffer watched;
        std::ostream out(&watched);
        strategy->setThinkingOutput(&out);
        strategy->setThinkingOutputOn(true);
        EXPECT_EQ(strategy->getThinkingOutput(), &out);
        EXPECT_TRUE(strategy->getThinkingOutputOn());

        // Thinking output on changes nothing: a search writes no thinking line.
        BoardPool::initPool();
        // The pool is initialised just before this because BacktrackStrategy draws boards from it
        // during the search.
        strategy->makeMove(test::withMovedFlags(test::boardWith({"Ke1", "Ra1", "ke8"}, true)));
        EXPECT_EQ(watched.uses, 0);

        // Setting null and off again must read back exactly, so the setters only store their
        // values.
        strategy->setThinkingOutputOn(false);
        strategy->setThinkingOutput(nullptr);
        EXPECT_EQ(strategy->getThinkingOutput(), nullptr);
        EXPECT_FALSE(strategy->getThinkingOutputOn());
    }
}

TEST(StrategyException, MessageAndTextForm)
{
    const StrategyException e("Thread was interrupted.");
    EXPECT_EQ(e.getMessage(), "Thread was interrupted.");
    EXPECT_STREQ(e.what(), "Thread was interrupted.");
    // toString puts "tovrek.StrategyException: " before the message, while what() and getMessage()
    // give the bare message.
    EXPECT_EQ(e.toString(), "tovrek.StrategyException: Thread was interrupted.");
}

} // namespace
} // namespace tovrek
