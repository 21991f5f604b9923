/*
 * Tests the text forms the search logs use. doubleToText prints the fewest digits that read back
 * as the same double. Values from 0.001 up to below 1e7 are written plainly, and others as a
 * mantissa with "E" and an exponent. NaN and the infinities are spelled out, and the sign of -0.0
 * is kept. millisToSecondsText writes whole milliseconds as seconds with three decimals.
 */
#include "search/DoubleText.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrek {
namespace {

TEST(DoubleText, ShortestRoundTripInBothForms)
{
    struct Case {
        double value;
        const char* text;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // 0.001 stays plain while 0.000999 becomes 9.99E-4; 1234567.0 stays plain while 1e7 becomes
    // 1.0E7.
    const Case cases[] = {
        {1e10, "1.0E10"},
        {-1e10, "-1.0E10"},
        {-2.0, "-2.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {2.033333333333333, "2.033333333333333"},
        {1.0857142857142856, "1.0857142857142856"},
        {-(2 * (45.0 / 38.0 - 1.0) + 0.2), "-0.5684210526315787"},
        {0.01846647932557206, "0.01846647932557206"},
        {0.001, "0.001"},
        {0.000999, "9.99E-4"},
        {1234567.0, "1234567.0"},
        {1e7, "1.0E7"},
        {12345678.9, "1.23456789E7"},
        {100.0, "100.0"},
        {1e-10, "1.0E-10"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doubleToText(c.value), c.text);
    }
}

TEST(DoubleText, MillisecondsAsSeconds)
{
    EXPECT_EQ(millisToSecondsText(0), "0.000");
    EXPECT_EQ(millisToSecondsText(42), "0.042");
    EXPECT_EQ(millisToSecondsText(1000), "1.000");
    // Inner zeros of the milliseconds are kept: 1005 gives "1.005", not "1.5".
    EXPECT_EQ(millisToSecondsText(1005), "1.005");
    EXPECT_EQ(millisToSecondsText(61234), "61.234");
}

} // namespace
} // namespace tovrek
