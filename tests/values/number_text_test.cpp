/*
 * Checks the conversions between number texts and numbers: strict and lenient reading, rounding,
 * fixed-decimal writing, comparison and clamping. Either a point or a comma can be the decimal
 * mark, so most tables mix the two. Two rounding rules live side by side: whole numbers round
 * halves to the even neighbour, while fixed decimals round halves away from zero. Changing one for
 * the other shifts results such as 2.5 or 0.25.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "values/number_text.h"

using namespace tavex::values;

TEST(ReadNumber, AcceptsEitherDecimalMarkAndRejectsOtherForms) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // An empty {} means no number. Blanks around the number and a bare mark on one side of the
    // digits are accepted, but a blank inside, a second mark, an exponent or trailing text rejects
    // the whole text.
    const Case cases[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"  -3 ", -3.0}, {"+4", 4.0}, {".5", 0.5},    {"7,", 7.0},
        {"007", 7.0},   {"", {}},       {"-", {}},       {".", {}},   {"1.2.3", {}},  {"1,5 x", {}},
        {"1 5", {}},    {"1e3", {}},    {"- 5", {}},     {"abc", {}}, {"0,05", 0.05},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.expected) << c.text;
}

TEST(ReadNumber, WithSeparatorAcceptsOnlyThatMark) {
    EXPECT_EQ(ReadNumber("12.5", '.'), 12.5);
    EXPECT_EQ(ReadNumber("12,5", '.'), std::nullopt);
    EXPECT_EQ(ReadNumber("12,5", ','), 12.5);
    EXPECT_EQ(ReadNumber("12.5", ','), std::nullopt);
}

TEST(ReadNumber, HugeNumbersReadAsInfinityNotAsGarbage) {
    std::string huge(400, '9');
    // 400 nines exceed the largest double, about 1.8e308. The result must still be a value,
    // because the clamping of boxes relies on too large being told apart from not a number.
    EXPECT_EQ(ReadNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-" + huge), -std::numeric_limits<double>::infinity());
    // The value is far below the smallest positive double, so it reads as zero and not as a
    // failure.
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ReadWholeNumber(huge), std::nullopt);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 179.5 and 180.5 both give 180, since 180 is the even neighbour of each. The sign makes no
    // difference: -2.5 gives -2.
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4},     {-2.5, -2},   {0.5, 0},
                                               {1.5, 2}, {179.5, 180}, {180.5, 180}, {-180.5, -180},
                                               {0.6, 1}, {-0.4, 0}};
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(ToWholeNumber, RefusesWhatDoesNotFitThirtyTwoBits) {
    EXPECT_EQ(ToWholeNumber(2147483647.4), 2147483647);
    // The range is tested after rounding: 2147483647.6 becomes 2147483648, one more than fits,
    // while 2147483647.4 rounds down to the largest value that does.
    EXPECT_EQ(ToWholeNumber(2147483647.6), std::nullopt);
    EXPECT_EQ(ToWholeNumber(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ToWholeNumber(std::nan("")), std::nullopt);
}

TEST(FormatFixed, RoundsHalfAwayFromZeroWithTheSeparator) {
    struct Case {
        double value;
        int decimals;
        char separator;
        const char* expected;
    };
    // 0.15 and 9.95 are stored as doubles slightly below the half, yet must round up as their
    // decimal digits say, to 0.2 and 10.0. A plain round of the binary value would give 0.1 and
    // 9.9. A result of zero loses its minus sign, so -0.04 gives "0.0".
    const Case cases[] = {
        {50, 1, '.', "50.0"},  {50, 1, ',', "50,0"},    {-45, 2, '.', "-45.00"}, {0.15, 1, '.', "0.2"},
        {0.25, 1, '.', "0.3"}, {-0.25, 1, '.', "-0.3"}, {9.95, 1, ',', "10,0"},  {-0.04, 1, '.', "0.0"},
        {0, 2, '.', "0.00"},   {180, 2, ',', "180,00"}, {12.345, 0, '.', "12"},  {99.99, 1, '.', "100.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.separator), c.expected) << c.value;
    EXPECT_EQ(FormatFixed(0.15f, 1, '.'), "0.2");
}

TEST(ParseNumberText, ReadsBoxTextsLeniently) {
    struct Case {
        const char* text;
        float expected;
    };
    // Reading stops at trailing text and a text that starts with a letter is 0. A second decimal
    // mark is skipped while its digits still count, so "1.2.3" is 1.23.
    const Case cases[] = {
        {"12.5", 12.5f}, {"12,5", 12.5f}, {"1,5 x", 1.5f}, {"-3", -3.0f}, {"abc", 0.0f},    {"a1,5", 0.0f},
        {"", 0.0f},      {"-", 0.0f},     {"0,05", 0.05f}, {"7,", 7.0f},  {"1.2.3", 1.23f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ParseNumberText(c.text), c.expected) << c.text;
    // Sixty nines are beyond the float range and give the largest float, not infinity as
    // ReadNumber does for a double.
    EXPECT_EQ(ParseNumberText(std::string(60, '9')), std::numeric_limits<float>::max());
}

TEST(SameValueText, ComparesNumbersAsNumbersAndWordsExactly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Texts are compared field by field: 50,0 equals 50 as a number, while words must match
    // exactly. An extra blank or a missing field makes the texts differ.
    const Case cases[] = {
        {"SET_NUL 0,0 0,00", "SET_NUL 0.0 0.00", true},
        {"SET_STATE 50,0 -45,00", "SET_STATE 50 -45", true},
        {"60,0", "60.0", true},
        {"SET_STATE 50.0 0.00", "SET_STATE 50.1 0.00", false},
        {"SET_STATE 0.0 0.00", "SET_STOP 0.0 0.00", false},    // the word decides
        {"SET_STATE 0.0 0.00", "set_state 0.0 0.00", false},   // letter case too
        {"SET_STATE 0.0 0.00", "SET_STATE  0.0 0.00", false},  // and the blanks
        {"SET_STATE 0.0", "SET_STATE 0.0 0.00", false},
        {"", "", true},
        {"", "0", false},
        {"1,2,3", "1.2.3", false},  // no numbers: compared as they are
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameValueText(c.a, c.b), c.same) << c.a << " | " << c.b;
        // The same pair is tried the other way round, because the comparison must not depend on
        // the order of its arguments.
        EXPECT_EQ(SameValueText(c.b, c.a), c.same) << c.b << " | " << c.a;
    }
}

TEST(WithDecimalMark, WritesANumberWithTheLanguagesMark) {
    struct Case {
        const char* text;
        char separator;
        const char* expected;
    };
    // Only the mark and a missing or dangling part change: ",5" gains a zero and "2," loses its
    // mark, but the leading zeros of "007" stay. What is no number comes back as it was.
    const Case cases[] = {
        {"2.5", ',', "2,5"}, {"2,5", '.', "2.5"},     {",5", ',', "0,5"},    {"-.5", '.', "-0.5"},
        {"2,", ',', "2"},    {"007", '.', "007"},     {"2.57", ',', "2,57"}, {"abc", ',', "abc"},
        {"", ',', ""},       {"1,2,3", '.', "1,2,3"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDecimalMark(c.text, c.separator), c.expected) << c.text;
}

TEST(Clamp, SingleAndLongBounds) {
    EXPECT_EQ(ClampSingle(-1.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(ClampSingle(10.5f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(ClampSingle(3.25f, 0.0f, 10.0f), 3.25f);
    EXPECT_EQ(ClampLong(0, 1, 255), 1);
    EXPECT_EQ(ClampLong(300, 1, 255), 255);
    EXPECT_EQ(ClampLong(17, 1, 255), 17);
}
