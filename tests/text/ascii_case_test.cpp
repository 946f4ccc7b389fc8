/*
 * Runs the ASCII case helpers over short hand-picked strings: equality from a table of pairs, then
 * folding in both directions, then prefix and suffix tests.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "text/ascii_case.h"

using namespace tavex::text;

// Only the 26 letters fold: the neighbours of the letter ranges and bytes above 127 (a Latin-1
// umlaut in either case) stay as they are.
TEST(AsciiCase, OnlyLettersFold) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // The views holding a NUL carry an explicit length, because a view made from a plain literal
    // ends at the first NUL. "True\0x" against "True" then shows that the comparison does not stop
    // there.
    const Case cases[] = {
        {"", "", true},
        {"LoadText", "LOADTEXT", true},
        {"loadtext", "LoadText", true},
        {"Load", "LoadText", false},
        {"@", "`", false},
        {"[", "{", false},
        {"Z", "z", true},
        {"\xC4", "\xE4", false},
        {"\xC4", "\xC4", true},
        {std::string_view("a\0b", 3), std::string_view("A\0B", 3), true},
        {std::string_view("True\0x", 6), "True", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        // Swapped operands must give the same answer, also where the lengths differ.
        EXPECT_EQ(EqualNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(AsciiCase, UpperAndLowerLeaveOtherBytes) {
    EXPECT_EQ(ToUpperAscii("9f@`{ab\xE4"), "9F@`{AB\xE4");
    EXPECT_EQ(FoldCase("9F@[ZAB\xC4"), "9f@[zab\xC4");
}

TEST(AsciiCase, PrefixAndSuffix) {
    EXPECT_TRUE(StartsWithNoCase("HEX(2):01", "hex"));
    EXPECT_TRUE(StartsWithNoCase("dword", ""));
    EXPECT_FALSE(StartsWithNoCase("he", "hex"));
    EXPECT_TRUE(EndsWithNoCase("device.xif", ".XIF"));
    // A text shorter than the suffix is no match.
    EXPECT_FALSE(EndsWithNoCase("xif", ".XIF"));
    EXPECT_FALSE(EndsWithNoCase("device.xif ", ".XIF"));
}
