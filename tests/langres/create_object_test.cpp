/*
 * Registers the German and English libraries under their ProgIDs, creates their objects by name
 * and loads texts by number through late-bound calls. The failing paths are covered too: a number
 * without a text and a library registered under a ProgID it does not serve both surface as an
 * AutomationError.
 */
#include <string>

#include <gtest/gtest.h>

#include "language_library_fixture.h"
#include "platform/com/automation_error.h"
#include "platform/com/object_factory.h"
#include "support/temp_home.h"

namespace tavex::langres::test {
namespace {

// The way the plug-in reaches the libraries: registered under their ProgIDs, created by name.
class LanguageObjectByNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(com::RegisterInProcServer(kGerman.progId, kGerman.path));
        ASSERT_TRUE(com::RegisterInProcServer(kEnglish.progId, kEnglish.path));
    }
    // As a member it is constructed before SetUp registers anything and lasts until the test
    // object is destroyed.
    tavex::test::TempHome home_;
};

TEST_F(LanguageObjectByNameTest, CreatesEachLanguageByItsProgId) {
    std::shared_ptr<com::Dispatch> german = com::CreateObject("KRB_TAVEXgermanDLL.LanguageRes");
    std::shared_ptr<com::Dispatch> english = com::CreateObject("KRB_TAVEXenglishDLL.LanguageRes");
    EXPECT_EQ(LoadText(*german, 1010), "&Sprache");
    EXPECT_EQ(LoadText(*english, 1010), "&Language");
    EXPECT_EQ(LoadText(*english, 5333), "The manual could not be opened.");
}

TEST_F(LanguageObjectByNameTest, MissingTextReachesTheCallerWithItsNumber) {
    std::shared_ptr<com::Dispatch> english = com::CreateObject(kEnglish.progId);
    try {
        LoadText(*english, 1006);
        FAIL() << "1006 was found";
    } catch (const com::AutomationError& e) {
        // The error carries 326 wrapped as a user error number, and its source is the ProgID's
        // part before the dot.
        EXPECT_EQ(e.Number(), com::MakeUserErrorNumber(326));
        EXPECT_EQ(e.Source(), "KRB_TAVEXenglishDLL");
        EXPECT_NE(e.Description().find("'1006'"), std::string::npos) << e.Description();
    }
}

TEST_F(LanguageObjectByNameTest, LibraryRegisteredForAnotherLanguageServesNothing) {
    // Registering succeeds although the library does not serve this ProgID; the refusal comes only
    // when the object is created.
    ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXfrenchDLL.LanguageRes", kGerman.path));
    try {
        com::CreateObject("KRB_TAVEXfrenchDLL.LanguageRes");
        FAIL() << "the German library served another ProgID";
    } catch (const com::AutomationError& e) {
        EXPECT_EQ(e.Number(), com::kErrClassNotRegistered);
    }
}

}  // namespace
}  // namespace tavex::langres::test
