/*
 * Checks fixed-width upper-case hexadecimal text from a table of values and widths.
 */
#include "text/zero_pad_hex.h"

#include <gtest/gtest.h>

using tavex::text::ZeroPadHex;

TEST(ZeroPadHex, PadsAndCutsToTheWidth) {
    struct Case {
        std::int64_t value;
        int width;
        const char* text;
    };
    // 256 is 0x100, so width 2 keeps the low digits "00". At width 10, -1 becomes eight F digits
    // with two zeros in front.
    const Case cases[] = {
        {10, 2, "0A"},
        {256, 2, "00"},
        {255, 4, "00FF"},
        {-1, 4, "FFFF"},
        {-1, 10, "00FFFFFFFF"},
        {-2147483647 - 1, 8, "80000000"},
        {0, 1, "0"},
        {0x1234, 0, ""},
        {-16, 2, "F0"},
        {5, -3, ""},
        {0xF3F8, 4, "F3F8"},
        {5, 2, "05"},
        {0x12345, 4, "2345"},
        {0xFFFFFFFF, 8, "FFFFFFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZeroPadHex(c.value, c.width), c.text) << c.value << "/" << c.width;
}
