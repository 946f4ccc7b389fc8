/*
 * Pins the text made from a string of module digits, and the names given for class and command
 * numbers. Summaries are compared whole, so the order by digit, the counts and the CR LF between
 * lines, with none after the last, are part of the contract.
 */
#include <gtest/gtest.h>

#include "plugin/registration/command_names.h"
#include "plugin/registration/module_summary.h"

namespace tavex::plugin::registration {
namespace {

TEST(GetModuleSummary, OneLinePerModuleTypeInAscendingOrder) {
    struct Case {
        const char* digits;
        const char* summary;
    };
    // In "8776" the digits count as one 6, two 7 and one 8, so the line for 6 comes first although
    // 8 stands first.
    const Case cases[] = {
        {"2220", "3 x Binäreingang 8-fach  QZ-BI8"},
        {"2345",
         "1 x Binäreingang 8-fach  QZ-BI8\r\n1 x Schaltausgang 4fach Relais  QZ-SR4\r\n"
         "1 x Jalousieausgang 2-fach AC  QZ-JA2\r\n1 x Schalt-/Dimmausgang 1-10V 2-fach  QZ-AV2"},
        {"4444", "4 x Jalousieausgang 2-fach AC  QZ-JA2"},
        {"1000", ""},
        {"", ""},
        // B to F and characters that are no hexadecimal digit name no module.
        {"2BFF", "1 x Binäreingang 8-fach  QZ-BI8"},
        {"9z#a", "1 x Universaldimmer 2-fach  QZ-UD2\r\n1 x DALI Ausgang 2-fach  QZ-DL2"},
        {"8776",
         "1 x Halbleiterschaltausgang 4-fach  QZ-SS4\r\n2 x Jalousieausgang 2-fach DC  QZ-JD2\r\n"
         "1 x Binäreingang EnOcean 16-fach (ein Port)  QZ-RF16"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetModuleSummary(c.digits), c.summary) << c.digits;
}

// "HV22" holds two digits that name a module, yet gives nothing: a name that is too short is not
// counted in part.
TEST(GetModuleSummary, TemplateNamesGiveTheirModuleDigits) {
    EXPECT_EQ(TemplateModuleSummary("HV222010"), "3 x Binäreingang 8-fach  QZ-BI8");
    EXPECT_EQ(TemplateModuleSummary("HV22"), "");
    EXPECT_EQ(TemplateModuleSummary(""), "");
}

TEST(CommandNames, KnownAndCustomNumbers) {
    EXPECT_EQ(GetObjectClassName(7, "EN"), "Application Device");
    EXPECT_EQ(GetObjectClassName(52, "DE"), "Recovery Status");
    // A number without a name, negative ones included, is shown in a fallback text.
    EXPECT_EQ(GetObjectClassName(49, "EN"), "Custom ID = 49");
    EXPECT_EQ(GetObjectClassName(-3, "EN"), "Custom ID = -3");
    EXPECT_EQ(GetCommandName(13, "EN"), "Configure");
    EXPECT_EQ(GetCommandName(13, "DE"), "Konfigurieren");
    EXPECT_EQ(GetCommandName(99, "EN"), "Custom command 99");
    EXPECT_EQ(GetCommandName(99, "DE"), "Benutzerdefiniertes Kommando 99");
}

}  // namespace
}  // namespace tavex::plugin::registration
