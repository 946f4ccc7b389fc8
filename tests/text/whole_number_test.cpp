/*
 * Parses the same texts under three forms and compares each result with its own column, so a row
 * shows where the forms differ in blanks and plus signs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/whole_number.h"

using namespace tavex::text;

namespace {

// The default form takes spaces, tabs and one plus sign around the number, as the first result
// column shows.
constexpr WholeNumberForm kIniValue{};                                 // counts in INI files and extensions
constexpr WholeNumberForm kResourceNumber{" ", false};                 // a language library's text argument
constexpr WholeNumberForm kIterationCount{std::string_view{}, false};  // a stored password record

}  // namespace

TEST(WholeNumber, EachFormKeepsItsBlanksAndSign) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> ini, resource, iterations;
    };
    const std::optional<std::int64_t> none;
    // "+-7" gives -7 under the default form, since the minus may follow the one plus, while a
    // second plus gives no value. One past INT64_MAX gives no value either, rather than a clamped
    // one.
    const Case cases[] = {
        {"", none, none, none},
        {"   ", none, none, none},
        {"42", 42, 42, 42},
        {"-7", -7, -7, -7},
        {"+7", 7, none, none},
        {" 7 ", 7, 7, none},
        {"\t7\t", 7, none, none},
        {"+-7", -7, none, none},
        {"++7", none, none, none},
        {"7x", none, none, none},
        {"0x10", none, none, none},
        {"1.0", none, none, none},
        {"9223372036854775807", INT64_MAX, INT64_MAX, INT64_MAX},
        {"9223372036854775808", none, none, none},
        {"-9223372036854775808", INT64_MIN, INT64_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, kIniValue), c.ini) << '"' << c.text << '"';
        EXPECT_EQ(ParseWholeNumber(c.text, kResourceNumber), c.resource) << '"' << c.text << '"';
        EXPECT_EQ(ParseWholeNumber(c.text, kIterationCount), c.iterations) << '"' << c.text << '"';
    }
}
