/*
 * Tests the reading and checking of the tab-separated table that holds the library texts.
 * ParseTextTable turns each data line into a row or a problem, and CheckTextTable compares the
 * rows with the library's numbers and passes on the parser's problems. The last test runs both
 * steps on the delivered table.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "langres/text_table.h"

namespace tavex::langres {
namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& words) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(words) != std::string::npos; });
}

TEST(TextTableTest, ReadsRowsWithBlanksAndEscapes) {
    TextTable table = ParseTextTable(
        "# number\tGerman\tEnglish\n"
        "\n"
        "1030\t&Hilfe\t&Help  \r\n"
        "5302\tNetzwerkpfad:    \\\\\tNetwork path:    \\\\\n"
        "7\tA\\tB\\nC\t x ");
    EXPECT_TRUE(table.problems.empty());
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].number, 1030);
    EXPECT_EQ(table.rows[0].line, 3);
    EXPECT_EQ(table.rows[0].english, "&Help  ");
    EXPECT_EQ(table.rows[1].german, "Netzwerkpfad:    \\");
    // The input holds a backslash followed by a letter, not a real tab, so it does not split the
    // column and becomes a tab only in the value.
    EXPECT_EQ(table.rows[2].german, "A\tB\nC");
    EXPECT_EQ(table.rows[2].english, " x ");
}

TEST(TextTableTest, ReportsUnreadableLinesWithTheirLineNumber) {
    // In order: too few columns, too many, a letter in the number, no number, a number too large,
    // a negative one, an unknown escape, and a backslash with nothing after it.
    const char* bad[] = {
        "1\tonly two columns", "1\ta\tb\tc", "12a\ta\tb",  "\ta\tb",
        "70000\ta\tb",         "-1\ta\tb",   "1\ta\\x\tb", "1\ta\tb\\",
    };
    for (const char* line : bad) {
        // The good first line shows that a bad line costs only itself, and it makes 2 the expected
        // line number.
        TextTable table = ParseTextTable(std::string("1\tok\tok\n") + line + "\n");
        EXPECT_EQ(table.rows.size(), 1u) << line;
        ASSERT_EQ(table.problems.size(), 1u) << line;
        EXPECT_TRUE(table.problems[0].starts_with("line 2: ")) << table.problems[0];
    }
}

// A sound table of every library number, then one fault at a time.
TextTable SoundTable() {
    TextTable table;
    int line = 0;
    for (int n : LanguageTextNumbers()) table.rows.push_back({n, "de", "en", ++line});
    return table;
}

TEST(TextTableTest, CheckFindsEachKindOfFault) {
    EXPECT_TRUE(CheckTextTable(SoundTable()).empty());
    struct Case {
        const char* what;
        std::function<void(TextTable&)> spoil;
        const char* reported;
    };
    // Each change must yield exactly one problem, so a repeated number may not also count as
    // foreign. Rows follow the order of LanguageTextNumbers, which is why erasing index 5 removes
    // text 1004.
    const Case cases[] = {
        {"duplicate",
         [](TextTable& t) {
             t.rows.push_back({1053, "x", "y", 999});
         },
         "text 1053 is given again"},
        {"missing", [](TextTable& t) { t.rows.erase(t.rows.begin() + 5); }, "text 1004 is missing"},
        {"foreign",
         [](TextTable& t) {
             t.rows.push_back({1006, "x", "y", 999});
         },
         "not one of the library's numbers"},
        {"no German", [](TextTable& t) { t.rows[0].german.clear(); }, "text 1 has no German text"},
        {"no English", [](TextTable& t) { t.rows.back().english.clear(); }, "text 9091 has no English text"},
        {"bad line", [](TextTable& t) { t.problems.push_back("line 3: bad"); }, "line 3: bad"},
    };
    for (const Case& c : cases) {
        TextTable table = SoundTable();
        c.spoil(table);
        std::vector<std::string> problems = CheckTextTable(table);
        EXPECT_EQ(problems.size(), 1u) << c.what;
        EXPECT_TRUE(Mentions(problems, c.reported))
            << c.what << ": " << (problems.empty() ? "" : problems[0]);
    }
}

TEST(TextTableTest, DeliveredTableIsSound) {
    // Binary mode hands the line ends to the parser as they are in the file.
    std::ifstream file(TAVEX_TEXT_TABLE, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // A failed open leaves the stream in a failed state, so checking after the copy still catches
    // a wrong path.
    ASSERT_TRUE(file) << TAVEX_TEXT_TABLE;
    TextTable table = ParseTextTable(content.str());
    EXPECT_EQ(CheckTextTable(table), std::vector<std::string>{});
    EXPECT_EQ(table.rows.size(), 415u);
}

}  // namespace
}  // namespace tavex::langres
