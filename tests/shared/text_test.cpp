#include "shared/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brindle {
namespace {

TEST(Text, TrimSpacesRemovesOnlyBlanksAtBothEnds) {
    EXPECT_EQ(trimSpaces("  ab c  "), "ab c");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(""), "");
    EXPECT_EQ(trimSpaces("\tx\t"), "\tx\t");
    EXPECT_EQ(trimSpaces(std::string_view("\0 a", 3)), std::string("\0 a", 3));
}

TEST(Text, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(upperCase("abz AZ 09-{}`"), "ABZ AZ 09-{}`");
    EXPECT_EQ(upperCase("\x82\x84\xA4"), "\x82\x84\xA4");  // accented letters of the page stay
}

TEST(Text, FitFieldCutsOrPads) {
    EXPECT_EQ(fitField("abc", 5), "abc  ");
    EXPECT_EQ(fitField("abcdef", 4), "abcd");
    EXPECT_EQ(fitField("", 2), "  ");
    EXPECT_EQ(fitField("abc", 0), "");
}

TEST(Text, BlankFieldHoldsOnlySpaces) {
    EXPECT_TRUE(isBlankField(""));
    EXPECT_TRUE(isBlankField("    "));
    EXPECT_FALSE(isBlankField("  x "));
    EXPECT_FALSE(isBlankField(std::string_view("\0", 1)));
}

struct RoundCase {
    double value;
    long rounded;
};

class RoundHalfEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, GivesTheNearestWithHalvesToEven) {
    EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Text, RoundHalfEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3},
                                           RoundCase{-2.7, -3}, RoundCase{7, 7},
                                           RoundCase{1e300, std::numeric_limits<long>::max()},
                                           RoundCase{-1e300, std::numeric_limits<long>::min()},
                                           RoundCase{std::nan(""), 0}));

}  // namespace
}  // namespace brindle
