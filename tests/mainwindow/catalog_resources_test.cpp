/*
 * Checks that the maker's resource set is registered in the catalogue once, that the plain check
 * never registers anything, and how failures reach the user. SetUp writes the set into the
 * temporary LonWorks folder without registering it; the two plugin routines then work on the
 * shared catalogue state, which remembers a success in ResourcesPresent. The tests observe them by
 * counting catalogue calls, injecting failures for single operations and queueing answers for the
 * message boxes.
 */
#include "device_fixture.h"
#include "support/program_states.h"

namespace tavex::mainwindow::test {
namespace {

using catalog::CatalogCallCount;
using catalog::CatalogOperation;

class CatalogResourcesTest : public DeviceWindowTest {
  protected:
    // The base class must run first, since it creates the LonWorks folder this set is written to.
    // The set holds a single profile with key 23200.
    void SetUp() override {
        DeviceWindowTest::SetUp();
        AddResourceSet("RFFB72KRB", "9FFB720000000000", 3, {23200});
    }
};

TEST_F(CatalogResourcesTest, TableNamesTheMakersSet) {
    const auto& record = tavex::test::CatalogResources().ResourceTable[0];
    // The record joins its part of the path with backslashes, whatever separators the folder
    // itself uses.
    EXPECT_EQ(record.ResourcePath, lonWorks.string() + "\\Types\\User\\Halvornwerk\\RFFB72KRB");
    EXPECT_EQ(record.ProgramIdTemplate, "9FFB720000000000");
    EXPECT_EQ(record.ResourceScope, 3);
}

TEST_F(CatalogResourcesTest, CheckNeverAddsAndRemembersASuccess) {
    EXPECT_FALSE(plugin::CheckCatalogResources(tavex::test::CatalogResources()));
    EXPECT_EQ(CatalogCallCount(CatalogOperation::AddDirectory), 0);
    EXPECT_FALSE(tavex::test::CatalogResources().ResourcesPresent);

    ASSERT_TRUE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    EXPECT_EQ(CatalogCallCount(CatalogOperation::AddDirectory), 1);
    EXPECT_TRUE(plugin::CheckCatalogResources(tavex::test::CatalogResources()));
    // The number of openings is noted after a successful check, and from then on opening would
    // fail. A further check that succeeds with the same number cannot have touched the catalogue.
    const int opens = CatalogCallCount(CatalogOperation::Open);
    catalog::AddCatalogFailure({CatalogOperation::Open, catalog::status::kFailed});
    // Remembered: no catalogue at all.
    EXPECT_TRUE(plugin::CheckCatalogResources(tavex::test::CatalogResources()));
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Open), opens);
}

TEST_F(CatalogResourcesTest, AddingTwiceAddsTheFolderOnce) {
    ASSERT_TRUE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    // The second call succeeds as well but finds the folder present, so it neither adds nor
    // updates again.
    ASSERT_TRUE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    EXPECT_EQ(CatalogCallCount(CatalogOperation::AddDirectory), 1);
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Update), 1);
    EXPECT_TRUE(Ui().shown.empty());
}

TEST_F(CatalogResourcesTest, ARemoteClientIsToldToRegisterOnTheServer) {
    // Registration still succeeds on a remote client; the message is only a reminder, and its one
    // answer is queued in advance.
    tavex::test::CatalogResources().RemoteClient = true;
    Ui().answers = {ui::Answer::Ok};
    ASSERT_TRUE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    ASSERT_EQ(Ui().shown.size(), 1u);
    EXPECT_EQ(
        Ui().shown[0].text,
        "Register this Plug-In on the LNS Server computer to ensure all resource files required by this "
        "Plug-In are available to the server. Failure to do so may cause unexpected errors.");
    EXPECT_EQ(Ui().shown[0].title, "KRB_TAVEX - LNS-Plug-In");
}

TEST_F(CatalogResourcesTest, WithoutTheLonWorksFolderNothingIsTouched) {
    // The path is blanked after SetUp has run, so both routines have to notice this when called,
    // and do so before opening the catalogue.
    registry::CRegistry().SetMachineSetting("SOFTWARE\\LonWorks", "LonWorks Path", "");
    EXPECT_FALSE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    EXPECT_FALSE(plugin::CheckCatalogResources(tavex::test::CatalogResources()));
    EXPECT_EQ(CatalogCallCount(CatalogOperation::Open), 0);
}

TEST_F(CatalogResourcesTest, FailuresCloseTheCatalogueAndRaisedErrorsAsk) {
    // One way an operation can fail, with the answers the user gives and the result expected of
    // AddResourcesToCatalog. The number of answers is also the number of boxes expected, so an
    // empty list means the failure must stay silent.
    struct Case {
        const char* name;
        catalog::CatalogFailure failure;
        std::deque<ui::Answer> answers;
        bool added;
    };
    // A failure returned as a status ends the routine without asking, whereas a raised error
    // brings up Abort, Retry and Ignore. The last row raises only once, so the retry goes through.
    // It has to stay last: once the folder is added, a later run would no longer reach the update.
    const Case cases[] = {
        {"update fails", {CatalogOperation::Update, catalog::status::kFailed}, {}, false},
        {"search raises, Abort", {CatalogOperation::Search, 1, true}, {ui::Answer::Abort}, false},
        {"search raises once, Retry", {CatalogOperation::Search, 1, true, 1}, {ui::Answer::Retry}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Failures of the previous row would otherwise stay in force and mix with the one under
        // test.
        catalog::ClearCatalogFailures();
        catalog::AddCatalogFailure(c.failure);
        Ui().shown.clear();
        Ui().answers = c.answers;
        EXPECT_EQ(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()), c.added);
        EXPECT_GE(CatalogCallCount(CatalogOperation::Close), 1);
        EXPECT_EQ(Ui().shown.size(), c.answers.size());
        for (const auto& box : Ui().shown) {
            EXPECT_EQ(box.buttons, ui::Buttons::AbortRetryIgnore);
            EXPECT_EQ(box.title, "KRB_TAVEX - LNS-Plug-In");
        }
    }
}

// The component cannot be created and the user answers Ignore: without it nothing can be opened,
// searched or closed, so both routines end on their failure path after that one box.
TEST_F(CatalogResourcesTest, IgnoringAComponentThatCannotBeCreatedEndsWithoutIt) {
    catalog::AddCatalogFailure({CatalogOperation::Create, catalog::status::kFailed, true});
    // The same failure serves both rounds. Each queues a single Ignore, so the routine has to stop
    // after one box instead of going on without the component.
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "AddResourcesToCatalog" : "CheckCatalogResources");
        Ui().shown.clear();
        Ui().answers = {ui::Answer::Ignore};
        auto& state = tavex::test::CatalogResources();
        EXPECT_FALSE(adding ? plugin::AddResourcesToCatalog(state) : plugin::CheckCatalogResources(state));
        ASSERT_EQ(Ui().shown.size(), 1u);
        EXPECT_EQ(Ui().shown[0].buttons, ui::Buttons::AbortRetryIgnore);
        EXPECT_FALSE(state.ResourcesPresent);
        EXPECT_EQ(CatalogCallCount(CatalogOperation::Open), 0);
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test
