/*
 * Checks how values are looked up in INI text by section and key. The fixture writes exact bytes
 * into a temporary home and hands the path to IniRead, which answers with an empty string when
 * there is nothing to return. A single large file covers the matching, trimming and quoting rules,
 * and small files cover encodings and line ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/profile/profile.h"
#include "support/temp_home.h"

namespace tavex::profile {
namespace {

class IniReadTest : public ::testing::Test {
  protected:
    // Binary mode keeps \r\n, lone \r and NUL bytes exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        auto p = home.Root() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    test::TempHome home;
};

TEST_F(IniReadTest, FollowsTheProfileRules) {
    // Longer than the 254 characters that IniRead hands back, so the cut can be seen.
    const std::string longValue(300, 'x');
    const std::string file = Write("Languages.ini",
                                   "LooseKey=before any section\n"
                                   "[Lang1]\n"
                                   "LangNameShort=DE\n"
                                   "  LangNameLong  =   Deutsch   \r\n"
                                   "LangNameDLL=\"KRB_TAVEXgermanDLL\"\n"
                                   "Single='quoted'\n"
                                   "Mixed=\"not matching'\n"
                                   "Inner= a \"b\" c \n"
                                   "OnlyQuote=\"\n"
                                   "Empty=\n"
                                   "Blank=    \n"
                                   "; LangNamePDF=commented out\n"
                                   "NoEquals\n"
                                   "Long=" +
                                       longValue +
                                       "\n"
                                       "LangNameShort=second, ignored\n"
                                       "Equals=a=b\n"
                                       "[ lang2 ]\n"
                                       "LangNameShort=EN\n"
                                       "[Broken\n"
                                       "Tail=tail\n"
                                       "[LANG1]\n"
                                       "LangNamePDF=in the second Lang1 section\n");
    struct Case {
        std::string section, key, value;
    };
    // The first match wins, so LangNameShort is DE and not the later duplicate. Blanks around
    // keys, values and section names are dropped. One pair of quotes is removed just when both
    // ends carry the same mark, so Mixed and OnlyQuote keep theirs.
    const Case cases[] = {
        {"Lang1", "LangNameShort", "DE"},
        {"lang1", "LANGNAMESHORT", "DE"},
        {"Lang1", "LangNameLong", "Deutsch"},
        {"Lang1", "LangNameDLL", "KRB_TAVEXgermanDLL"},
        {"Lang1", "Single", "quoted"},
        {"Lang1", "Mixed", "\"not matching'"},
        {"Lang1", "Inner", "a \"b\" c"},
        {"Lang1", "OnlyQuote", "\""},
        {"Lang1", "Empty", ""},
        {"Lang1", "Blank", ""},
        {"Lang1", "LangNamePDF", ""},  // commented out; the second [LANG1] is not searched
        {"Lang1", "NoEquals", ""},
        {"Lang1", "Long", longValue.substr(0, 254)},
        {"Lang1", "Equals", "a=b"},
        {"Lang1", "LooseKey", ""},
        {"Lang2", "LangNameShort", "EN"},
        {"Lang2", "Tail", "tail"},  // "[Broken" is no section line
        {"Lang3", "LangNameShort", ""},
        {"Lang1", "Missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniRead(c.section, c.key, file), c.value) << c.section << "/" << c.key;
    // The profile reader returns all 300 characters; the limit of 254 belongs to IniRead.
    EXPECT_EQ(ReadProfileString(file, "Lang1", "Long"), longValue);
}

TEST_F(IniReadTest, MissingOrUnreadableFilesReadAsEmpty) {
    EXPECT_EQ(IniRead("NumCommands", "NumberOfApps", (home.Root() / "missing.ini").string()), "");
    EXPECT_EQ(IniRead("NumCommands", "NumberOfApps", home.Root().string()), "");  // a folder
    EXPECT_EQ(IniRead("NumCommands", "NumberOfApps", ""), "");
    // The UTF-8 mark ahead of the bracket must not hide the section, and the last line counts
    // without a line end.
    const std::string bom = Write("bom.ini", "\xEF\xBB\xBF[NumCommands]\nNumberOfApps=3");
    EXPECT_EQ(IniRead("NumCommands", "NumberOfApps", bom), "3");
    // The length 12 is given because a plain literal would end at the NUL: four bytes for the
    // section line, eight for the rest.
    const std::string nul = Write("nul.ini", std::string("[S]\nK=AB\0CD\n", 12));
    EXPECT_EQ(IniRead("S", "K", nul), "AB");
    // A lone carriage return ends a line too.
    const std::string cr = Write("cr.ini", "[S]\rK=old mac\r");
    EXPECT_EQ(IniRead("S", "K", cr), "old mac");
}

}  // namespace
}  // namespace tavex::profile
