#include "board/BoardFile.h"
#include "board/FailureTrace.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovrek {
namespace {

TEST(FailureTrace, NamesTheKindAndTheMessageOnOneLine)
{
    EXPECT_EQ(failureTrace(std::out_of_range("square off the board: 68")),
              "std::out_of_range: square off the board: 68");
    // A kind of the program's own namespace, with dots for the "::".
    EXPECT_EQ(failureTrace(BoardFileError("cut short")), "tovrek.BoardFileError: cut short");
    EXPECT_EQ(failureTrace(std::runtime_error("a\rb\n\x1B\xC3\xA9")), "std::runtime_error: a\\rb\\n\\x1B\\xC3\\xA9");
}

} // namespace
} // namespace tovrek
