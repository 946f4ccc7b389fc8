/*
 * Checks the text helpers for node data: the grouping of a program ID and the conversion of a
 * location between hex digits and characters.
 */
#include <gtest/gtest.h>

#include "editors/nod/node_texts.h"

namespace tavex::editors::nod {
namespace {

TEST(NodeTexts, ProgramIdInItsSixFields) {
    EXPECT_EQ(FormatProgramId("0123456789ABCDEF"), "0 12345 6789 AB CD EF");
    EXPECT_EQ(FormatProgramId("0123456789ABCDEF99"), "0 12345 6789 AB CD EF");
    // Seven digits fill two fields and start the third; the separators of the empty fields remain
    // as three trailing blanks.
    EXPECT_EQ(FormatProgramId("0123456"), "0 12345 6   ");
    EXPECT_EQ(FormatProgramId(""), "     ");
}

TEST(NodeTexts, LocationViewsGoBothWays) {
    struct Case {
        const char* hex;
        const char* characters;
    };
    const Case cases[] = {
        {"48656C6C6F", "Hello"},
        {"0141", "\\x01A"},
        {"7B", "\\x7B"},
        {"1E", "\x1E"},
        {"5C", "\\x5C"},  // a backslash of the device is no escape on the way back
        {"0A0B0C0D", "\\x0A\\x0B\\x0C\\x0D"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(LocationToCharacters(c.hex), c.characters);
        EXPECT_EQ(LocationToHex(c.characters), c.hex);
    }
    EXPECT_EQ(LocationToCharacters("6c6c"), "ll");  // lower-case digits read as well
}

TEST(NodeTexts, TextThatCannotBeConvertedIsLeftAsItIs) {
    // Conversion is all or nothing: "4G" and "48 65" come back whole, without their valid digits
    // being converted.
    for (const char* text : {"486", "(no information)", "4G", "48 65"})
        EXPECT_EQ(LocationToCharacters(text), text) << text;
    // A bare backslash, an incomplete escape, a raw tab or a raw brace each stop the conversion.
    for (const char* text : {"a\\b", "ends\\x4", "tab\there", "{brace}"})
        EXPECT_EQ(LocationToHex(text), text) << text;
}

}  // namespace
}  // namespace tavex::editors::nod
