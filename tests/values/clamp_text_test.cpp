/*
 * Checks how a number typed as text is forced into a range, and when the box showing it must be
 * rewritten. Whole number mode returns a text in each tested case, whatever the box holds; one
 * decimal mode returns a text only if the clamped value differs from the box's. Unreadable or
 * empty input counts as 1 before the limits apply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "values/clamp_text.h"

using namespace tavex::values;

namespace {
struct Case {
    const char* text;
    int min;
    int max;
    int mode;
    const char* box;
    std::optional<std::string> expected;  // nullopt: the box keeps its text
};
// Forty digits fit no built-in integer type, so these reach the overflow path. They outlive the
// tests, which keeps the c_str() pointers in the case tables valid.
const std::string kFortyNines(40, '9');
const std::string kMinusFortyNines = "-" + kFortyNines;
}  // namespace

TEST(ClampNumberText, WholeNumberModeAlwaysRewritesTheBox) {
    // With a minimum of 5 the empty text's 1 is raised to "5". A value inside the range keeps its
    // spelling, as "007" does. Overlong text gives the maximum even with a minus sign.
    const Case cases[] = {
        {"", 0, 120, kWholeNumberMode, "", "1"},
        {"", 5, 120, kWholeNumberMode, "", "5"},
        {"abc", 0, 120, kWholeNumberMode, "abc", "1"},
        {"150", 0, 120, kWholeNumberMode, "150", "120"},
        {"-5", 0, 120, kWholeNumberMode, "-5", "0"},
        {"007", 0, 120, kWholeNumberMode, "007", "007"},
        {"12.5", 0, 120, kWholeNumberMode, "12.5", "12.5"},
        {"119.5", 0, 120, kWholeNumberMode, "119.5", "120"},  // rounds to 120, at the limit
        {"0.5", 0, 120, kWholeNumberMode, "0.5", "0"},        // rounds to 0, at the limit
        {kFortyNines.c_str(), 0, 120, kWholeNumberMode, "", "120"},
        {kMinusFortyNines.c_str(), 0, 120, kWholeNumberMode, "", "120"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampNumberText(c.text, c.min, c.max, c.mode, c.box, '.'), c.expected) << c.text;
    }
}

TEST(ClampNumberText, OneDecimalModeRewritesOnlyADifferentValue) {
    // Clamped values get one decimal, as "60.0", but overflow in either the text or the box gives
    // a bare "60".
    const Case cases[] = {
        {"75", 0, 60, kOneDecimalMode, "75", "60.0"},
        {"2.5", 0, 60, kOneDecimalMode, "2.5", std::nullopt},
        {"1.5", 0, 60, kOneDecimalMode, "1,50", std::nullopt},
        {"0.1", 0, 60, kOneDecimalMode, "", std::nullopt},  // an empty box counts as 0.1
        {"5.1", 0, 60, kOneDecimalMode, "5", "5.1"},
        {"", 0, 60, kOneDecimalMode, "", "1.0"},
        {"-3", 0, 60, kOneDecimalMode, "-3", "0.0"},
        {kFortyNines.c_str(), 0, 60, kOneDecimalMode, "", "60"},
        {"3", 0, 60, kOneDecimalMode, kFortyNines.c_str(), "60"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampNumberText(c.text, c.min, c.max, c.mode, c.box, '.'), c.expected)
            << c.text << "|" << c.box;
    }
    EXPECT_EQ(ClampNumberText("75", 0, 60, kOneDecimalMode, "75", ','), "60,0");
}
