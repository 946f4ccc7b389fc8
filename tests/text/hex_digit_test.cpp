#include <gtest/gtest.h>

#include "text/hex_digit.h"

using tavex::text::HexDigitValue;

// The neighbours of the three digit ranges are no digits, and neither is a byte above 127.
TEST(HexDigit, BothCasesAndNothingElse) {
    struct Case {
        char c;
        int value;
    };
    const Case cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15},  {'A', 10},
                          {'F', 15}, {'/', -1}, {':', -1}, {'@', -1},  {'G', -1},
                          {'`', -1}, {'g', -1}, {' ', -1}, {'\0', -1}, {'\xC1', -1}};
    for (const Case& c : cases) EXPECT_EQ(HexDigitValue(c.c), c.value) << static_cast<int>(c.c);
}
