/*
 * Pins down the text rules of property formats with plain function calls, without a network or
 * database. One table runs value texts through CheckValueText(); the other tests turn formats into
 * text and back, and parse network variable types and raw bytes. The parsers return an optional
 * that is empty for text they refuse, so the tests check it before they use the parts.
 */
#include <gtest/gtest.h>

#include "platform/lns/property_format.h"

namespace tavex::lns {
namespace {

// One row of the table: a text and whether the format must take it.
struct CheckCase {
    PropertyFormat format;
    std::string text;
    bool accepted;
};

class ValueCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ValueCheck, AcceptsOnlyTextsOfTheFormat) {
    const auto& c = GetParam();
    // CheckValueText() returns a value when it objects, so an empty result means the text is
    // accepted.
    EXPECT_EQ(!CheckValueText(c.format, c.text).has_value(), c.accepted)
        << c.format.ToText() << " / '" << c.text << "'";
}

// Runs from 0 to 25.5 with at most one decimal: "0" and "25.5" pass, "25.6" is out of range and
// "1.55" has a decimal too many.
const auto kNumber = PropertyFormat::Number(0, 25.5, 1);
const auto kNvType = "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";

// Most accepted texts have near misses beside them that differ in one detail. A setting is a word,
// a number with one decimal and a number with two, parted by single spaces, and its words are
// case-sensitive. Flags need the exact count and only 0 or 1, while digits also take 9. Text(3)
// limits the length, and only unlimited Text() is shown taking an empty text.
INSTANTIATE_TEST_SUITE_P(
    Formats, ValueCheck,
    ::testing::Values(
        CheckCase{kNumber, "1.5", true}, CheckCase{kNumber, "1,5", true}, CheckCase{kNumber, "25.5", true},
        CheckCase{kNumber, "0", true}, CheckCase{kNumber, "25.6", false}, CheckCase{kNumber, "-0.1", false},
        CheckCase{kNumber, "1.55", false}, CheckCase{kNumber, "", false}, CheckCase{kNumber, " 1", false},
        CheckCase{kNumber, "1.", false}, CheckCase{kNumber, "1e1", false}, CheckCase{kNumber, "1,5,0", false},
        CheckCase{PropertyFormat::Number(-10, 10, 0), "-10", true},
        CheckCase{PropertyFormat::Number(-10, 10, 0), "0.5", false},
        CheckCase{PropertyFormat::Setting(), "SET_STATE 50.0 0.00", true},
        CheckCase{PropertyFormat::Setting(), "SET_STATE 50,0 0,00", true},
        CheckCase{PropertyFormat::Setting(), "SET_STATE 100.0 -180.00", true},
        CheckCase{PropertyFormat::Setting(), "SET_NUL 0.0 0.00", true},
        CheckCase{PropertyFormat::Setting(), "SET_STATE  50.0 0.00", false},
        CheckCase{PropertyFormat::Setting(), "SET_STATE 50 0.00", false},
        CheckCase{PropertyFormat::Setting(), "SET_STATE 50.0 0.0", false},
        CheckCase{PropertyFormat::Setting(), "set_on 0.0 0.00", false},
        CheckCase{PropertyFormat::Setting(), "SET_ON 0.0 0.00 ", false},
        CheckCase{PropertyFormat::Setting(), "SET_ON 200.0 0.00", false},
        CheckCase{PropertyFormat::Setting(), "SET_ON", false},
        CheckCase{PropertyFormat::Switch(), "ST_ON", true},
        CheckCase{PropertyFormat::Switch(), "ST_on", false},
        CheckCase{PropertyFormat::Occupancy(), "OC_NO_FUNC", true},
        CheckCase{PropertyFormat::Occupancy(), "OC_AWAY", false},
        CheckCase{PropertyFormat::Flags(4), "1 0 0 1", true},
        CheckCase{PropertyFormat::Flags(4), "1 0 0", false},
        CheckCase{PropertyFormat::Flags(4), "1 0 0 2", false},
        CheckCase{PropertyFormat::Flags(4), "1 0  0 1", false},
        CheckCase{PropertyFormat::Digits(6), "0 0 0 1 1 0", true},
        CheckCase{PropertyFormat::Digits(6), "0 0 0 1 1 9", true},
        CheckCase{PropertyFormat::Digits(6), "000110", false},
        CheckCase{PropertyFormat::NvType(), kNvType, true},
        CheckCase{PropertyFormat::NvType(),
                  "PID 0:0:0:0:0:0:0:0, Scope 0, Index 81, NVT_CAT_SIGNED_LONG, 2 bytes, A=5, B=-3, C=0",
                  true},
        CheckCase{PropertyFormat::NvType(),
                  "PID 0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0", false},
        CheckCase{PropertyFormat::NvType(), "Index 95", false},
        CheckCase{PropertyFormat::Raw(4), "05 64 00 00", true},
        CheckCase{PropertyFormat::Raw(4), "05 64 00", false},
        CheckCase{PropertyFormat::Raw(4), "0564 00 00", false},
        CheckCase{PropertyFormat::Text(3), "abc", true}, CheckCase{PropertyFormat::Text(3), "abcd", false},
        CheckCase{PropertyFormat::Text(), "", true}));

TEST(PropertyFormatText, RoundTripsEveryKind) {
    // The formats carry details that are easily lost in text: a negative bound with decimals, an
    // array count, and lengths.
    for (const auto& format : {PropertyFormat::Number(-273.15, 1000, 2), PropertyFormat::Setting().Array(6),
                               PropertyFormat::Switch(), PropertyFormat::Occupancy(),
                               PropertyFormat::Flags(16), PropertyFormat::Digits(6), PropertyFormat::NvType(),
                               PropertyFormat::Raw(4), PropertyFormat::Text(30)}) {
        const auto parsed = ParsePropertyFormat(format.ToText());
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(parsed.has_value()) << format.ToText();
        EXPECT_EQ(*parsed, format) << format.ToText();
    }
}

TEST(PropertyFormatText, RefusesMalformedFormats) {
    // Among these are reversed bounds (5 to 1), a count of zero or below, a missing or surplus
    // part, seven decimals, and an upper bound of a billion.
    for (const char* text : {"", "number", "number 5 1 0", "flags 0", "raw 4 x2", "digits -1", "text x",
                             "setting 3", "bogus", "number 0 1 7", "flags 4 x0", "number 0 1000000000 0"})
        EXPECT_FALSE(ParsePropertyFormat(text).has_value()) << text;
}

TEST(NvTypeSpecText, GivesItsParts) {
    const auto parts = ParseNvTypeSpecText(kNvType);
    ASSERT_TRUE(parts.has_value());
    // The numbers come out as integers and the category stays the word from the text.
    EXPECT_EQ(parts->index, 95);
    EXPECT_EQ(parts->bytes, 2);
    EXPECT_EQ(parts->category, "NVT_CAT_STRUCT");
}

TEST(RawBytesText, IsUpperCaseHexPairs) {
    EXPECT_EQ(RawBytesToText({0x05, 0x64, 0xEE, 0x6C}), "05 64 EE 6C");
    // Parsing takes lower-case digits too, so "05 64 ee 6c" would be written back as "05 64 EE
    // 6C".
    EXPECT_EQ(ParseRawBytesText("05 64 ee 6c"), (std::vector<std::uint8_t>{0x05, 0x64, 0xEE, 0x6C}));
    // A half pair at the end refuses the whole text; the complete first byte is not returned
    // alone.
    EXPECT_FALSE(ParseRawBytesText("05 6").has_value());
}

}  // namespace
}  // namespace tavex::lns
