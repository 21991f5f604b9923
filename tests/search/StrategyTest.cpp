#include "search/Strategy.h"
#include "search/StrategyException.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tovrek {
namespace {

class NoMoveStrategy : public Strategy {
public:
    std::optional<Move> makeMove(const Board&) override { return std::nullopt; }
};

TEST(Strategy, SettersOnlyStore)
{
    NoMoveStrategy strategy;
    EXPECT_EQ(strategy.getThinkingOutput(), nullptr);
    EXPECT_FALSE(strategy.getThinkingOutputOn());
    std::ostringstream out;
    strategy.setThinkingOutput(&out);
    strategy.setThinkingOutputOn(true);
    EXPECT_EQ(strategy.getThinkingOutput(), &out);
    EXPECT_TRUE(strategy.getThinkingOutputOn());
    EXPECT_TRUE(out.str().empty());
}

TEST(StrategyException, MessageAndTextForm)
{
    const StrategyException e("Thread was interrupted.");
    EXPECT_EQ(e.getMessage(), "Thread was interrupted.");
    EXPECT_STREQ(e.what(), "Thread was interrupted.");
    EXPECT_EQ(e.toString(), "tovrek.StrategyException: Thread was interrupted.");
}

} // namespace
} // namespace tovrek
