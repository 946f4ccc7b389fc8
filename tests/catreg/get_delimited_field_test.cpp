/*
 * Runs GetDelimitedField over a table of texts: fields count from 1, an index below 1 gives the
 * first field, and one past the last gives an empty text.
 */
#include <gtest/gtest.h>

#include "catreg/get_delimited_field.h"

namespace tavex::catreg {
namespace {

struct FieldCase {
    const char* text;
    int index;
    const char* separator;
    const char* field;
};

TEST(GetDelimitedField, CutsAtTheSeparator) {
    // Only a separator's first character cuts, so "::" splits "a:b"; case matters, so "AxBXc" at
    // "X" has "c" second.
    const FieldCase cases[] = {
        {"a;;b", 3, ";", "b"},
        {"a;;b", 2, ";", ""},
        {"a;;b", 4, ";", ""},
        {"a;;b", 0, ";", "a"},
        {"a;;b", -5, ";", "a"},
        {"a:b", 2, "::", "b"},
        {"a:b", 2, "", "b"},
        {"a;b", 2, "::", ""},
        {"", 1, ";", ""},
        {";x;", 1, ";", ""},
        {";x;", 2, ";", "x"},
        {";x;", 3, ";", ""},
        {"/a b;/c d", 2, ";", "/c d"},
        {"no separator", 1, ";", "no separator"},
        {"no separator", 2, ";", ""},
        {"AxBXc", 2, "X", "c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDelimitedField(c.text, c.index, c.separator), c.field)
            << "\"" << c.text << "\" field " << c.index << " at \"" << c.separator << "\"";
    }
}

}  // namespace
}  // namespace tavex::catreg
