/*
 * Exercises the German and English language libraries through their dispatch objects: text lookup
 * by number, error numbers and descriptions, member name matching, argument conversion and
 * creation by ProgID. The fixture creates one object of each library per test. Tests use LoadText
 * for plain lookups and call Invoke directly where the member name, the call kind or the argument
 * type matters. Failures arrive as AutomationError, so a test that expects one calls inside a try
 * block and records a failure if the call returns.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "langres/text_table.h"
#include "language_library_fixture.h"
#include "platform/com/automation_error.h"

namespace tavex::langres::test {
namespace {

using com::AutomationError;
using com::InvokeKind;
using com::Variant;

// Missing texts and the picture members are both expected to report this number.
constexpr std::uint32_t kResourceNotFound = com::MakeUserErrorNumber(326);

class LanguageLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        german_ = Create(kGerman);
        english_ = Create(kEnglish);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference both pointers without checking them.
        ASSERT_TRUE(german_ && english_);
    }
    std::unique_ptr<com::Dispatch> german_, english_;
};

TEST_F(LanguageLibraryTest, VersionTextIsTheSameInBothLibraries) {
    EXPECT_EQ(LoadText(*german_, 1), "1.0.001");
    EXPECT_EQ(LoadText(*english_, 1), "1.0.001");
}

TEST_F(LanguageLibraryTest, EachLibraryServesItsOwnLanguage) {
    EXPECT_EQ(LoadText(*german_, 1001), "&Speichern in LNS");
    EXPECT_EQ(LoadText(*english_, 1001), "&Save to LNS");
    // Never asked for by the plug-in, yet present.
    EXPECT_EQ(LoadText(*english_, 1053), "Message &box");
    EXPECT_EQ(LoadText(*german_, 1053), "&Nachrichtenfenster");
}

TEST_F(LanguageLibraryTest, TextsKeepTheirBlanksAndMarks) {
    // The trailing blanks belong to the text. Trimming anywhere between the table and the caller
    // would break this.
    EXPECT_EQ(LoadText(*english_, 1030), "&Help  ");
    EXPECT_EQ(LoadText(*english_, 2005), " - not connected -");
    // The escaped pair in the literal is one character, so the text ends in a single backslash.
    EXPECT_EQ(LoadText(*english_, 5302), "Network path:    \\");
    EXPECT_EQ(LoadText(*german_, 5302), "Netzwerkpfad:    \\");
    EXPECT_EQ(LoadText(*german_, 3729), "' - Fehler");
    EXPECT_EQ(LoadText(*german_, 1203), "Registrierte Applikationen ");
    // Ten consecutive texts must end in a blank and an opening brace in both languages. The number
    // is printed because the loop would otherwise hide which one failed.
    for (int n = 5334; n <= 5343; ++n) {
        EXPECT_TRUE(LoadText(*german_, n).ends_with(" {")) << n;
        EXPECT_TRUE(LoadText(*english_, n).ends_with(" {")) << n;
    }
}

TEST_F(LanguageLibraryTest, PdfReaderNoteIsGermanInBothLibraries) {
    std::string german = LoadText(*german_, 5352);
    EXPECT_EQ(LoadText(*english_, 5352), german);
    // Equality alone would also hold for two texts that are wrong in the same way, so the ending
    // is checked too.
    EXPECT_TRUE(german.ends_with("' heruntergeladen werden.")) << german;
}

TEST_F(LanguageLibraryTest, ConnectionMessageIsOneTextInGermanOnly) {
    // The two numbers share a text in German but differ in English, so they must stay separate
    // entries.
    EXPECT_EQ(LoadText(*german_, 3724), LoadText(*german_, 3741));
    EXPECT_NE(LoadText(*english_, 3724), LoadText(*english_, 3741));
    EXPECT_EQ(LoadText(*english_, 3741), "(modTausch) The connection to the device is not possible. ");
}

TEST_F(LanguageLibraryTest, MissingNumberFailsNamingItAndTheObjectStaysUsable) {
    for (com::Dispatch* object : {german_.get(), english_.get()}) {
        // 65537 is 65536 + 1: cut to 16 bits it would become 1 and find the version text. It must
        // fail instead of wrapping round.
        for (std::int64_t number : {0, 1006, 2305, 9092, -1, 65537}) {
            try {
                LoadText(*object, number);
                ADD_FAILURE() << number << " was found";
            } catch (const AutomationError& e) {
                EXPECT_EQ(e.Number(), kResourceNotFound);
                // The quotes are part of the search, so '0' cannot be satisfied by a longer number
                // that merely contains a zero.
                EXPECT_NE(e.Description().find("'" + std::to_string(number) + "'"), std::string::npos)
                    << e.Description();
            }
        }
        EXPECT_EQ(LoadText(*object, 1), "1.0.001");
    }
}

TEST_F(LanguageLibraryTest, BothLibrariesAnswerForExactlyTheLibraryNumbers) {
    // Every number the plug-in can pass (16-bit signed).
    std::set<int> german, english;
    // The counter is an int because a 16-bit one could not pass 32767 to end the loop. An
    // exception is the normal outcome for a number without a text, so it just leaves that number
    // out of the set.
    for (int n = -32768; n <= 32767; ++n) {
        try {
            LoadText(*german_, n);
            german.insert(n);
        } catch (const AutomationError&) {
        }
        try {
            LoadText(*english_, n);
            english.insert(n);
        } catch (const AutomationError&) {
        }
    }
    const std::vector<int>& expected = LanguageTextNumbers();
    // The size is taken from the vector, since the sets compared below would fold a repeated
    // number and hide it.
    EXPECT_EQ(expected.size(), 415u);
    EXPECT_EQ(german, std::set<int>(expected.begin(), expected.end()));
    EXPECT_EQ(english, german);
}

TEST_F(LanguageLibraryTest, PictureMembersAlwaysFail) {
    for (const char* member : {"LoadPicture", "loadicon", "LOADCURSOR"}) {
        try {
            // Text 1 exists, so the failure comes from the member and not from the number.
            english_->Invoke(member, InvokeKind::Method, {std::int64_t{1}});
            ADD_FAILURE() << member << " returned";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), kResourceNotFound) << member;
            EXPECT_NE(e.Description().find("'1'"), std::string::npos) << e.Description();
        }
    }
}

TEST_F(LanguageLibraryTest, MemberNamesMatchWithoutRegardToCase) {
    for (const char* member : {"LoadText", "loadtext", "LOADTEXT", "lOaDtExT"})
        EXPECT_EQ(std::get<std::string>(english_->Invoke(member, InvokeKind::Method, {std::int64_t{1032}})),
                  "&About")
            << member;
    // Reading the member as a property with an argument works like the method call, whereas
    // PropertyLet is refused in the test of bad calls.
    EXPECT_EQ(
        std::get<std::string>(english_->Invoke("LoadText", InvokeKind::PropertyGet, {std::int64_t{1032}})),
        "&About");
}

TEST_F(LanguageLibraryTest, NumberArgumentConvertsAsALateBoundCallerPassesIt) {
    EXPECT_EQ(std::get<std::string>(english_->Invoke("loadtext", InvokeKind::Method, {1032.0})), "&About");
    // Blanks around the digits are tolerated: " 1032 " finds the same text as 1032.0 and the
    // integer 1032.
    EXPECT_EQ(
        std::get<std::string>(english_->Invoke("loadtext", InvokeKind::Method, {std::string(" 1032 ")})),
        "&About");
}

TEST_F(LanguageLibraryTest, BadCallsFailWithTheirOwnErrors) {
    struct Case {
        const char* member;
        InvokeKind kind;
        std::vector<Variant> args;
        std::uint32_t number;
    };
    // Each row departs from a valid call in one respect. A known member called with the wrong kind
    // gives kErrMemberNotFound, which differs from the kErrUnknownMember of a wrong name.
    const Case cases[] = {
        {"LoadString", InvokeKind::Method, {std::int64_t{1}}, com::kErrUnknownMember},
        {"loadtext", InvokeKind::Method, {}, com::kErrBadArgCount},
        {"loadtext", InvokeKind::Method, {std::int64_t{1}, std::int64_t{2}}, com::kErrBadArgCount},
        {"loadtext", InvokeKind::Method, {std::string("one")}, com::kErrTypeMismatch},
        {"loadtext", InvokeKind::Method, {com::Bytes{1}}, com::kErrTypeMismatch},
        {"loadtext", InvokeKind::PropertyLet, {std::int64_t{1}}, com::kErrMemberNotFound},
    };
    for (const Case& c : cases) {
        try {
            german_->Invoke(c.member, c.kind, c.args);
            ADD_FAILURE() << c.member << " with " << c.args.size() << " arguments returned";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.member << ": " << e.Description();
            EXPECT_EQ(e.Source(), "KRB_TAVEXgermanDLL");
        }
    }
}

TEST(LanguageLibraryFactoryTest, ServesOnlyItsOwnProgIdInAnyCase) {
    EXPECT_NE(Create(kEnglish, "krb_tavexenglishdll.languageres"), nullptr);
    EXPECT_EQ(Create(kEnglish, kGerman.progId), nullptr);
    EXPECT_EQ(Create(kGerman, kEnglish.progId), nullptr);
    // The part before the dot is not enough; the full ProgID is needed.
    EXPECT_EQ(Create(kGerman, "KRB_TAVEXgermanDLL"), nullptr);
    // The factory function is called directly with a null name and must answer with a null object.
    EXPECT_EQ(Factory(kGerman.path)(nullptr), nullptr);
}

}  // namespace
}  // namespace tavex::langres::test
