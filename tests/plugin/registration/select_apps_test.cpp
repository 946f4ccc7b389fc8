/*
 * Exercises the choice of applications at two levels: the logic object SelectApps, driven click by
 * click, and the Qt window frmSelectApps with its RunSelectApps entry. Every test starts from an
 * ini file offering six applications and may add an extension record naming some as already
 * registered. Load brings both sources together into the lists, moves between the lists follow,
 * and Continue puts the result into the fixture's commandTable, which is where the tests look for
 * it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "plugin/apps_extension.h"
#include "plugin/registration/module_summary.h"
#include "plugin/registration/select_apps.h"
#include "plugin/registration/ui/frm_select_apps.h"
#include "registration_fixture.h"

namespace tavex::plugin::registration::test {
namespace {

using Names = std::vector<std::string>;

class SelectAppsTest : public RegistrationTest {
  protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        WriteAppsIni(
            "[NumCommands]\nNumberOfApps=6\n"
            "[0]\nProgramId=9FFB722220860400\nDevTemplateName=HV222010\n"
            "[1]\nProgramId=9FFB722345860400\nDevTemplateName=HV234510\n"
            "[2]\nProgramId=9FFB722455860400\nDevTemplateName=HV245510\n"
            "[3]\nProgramId=9FFB723333060400\nDevTemplateName=HV333310\n"
            "[4]\nProgramId=9FFB723344060400\nDevTemplateName=HV334410\n"
            "[5]\nProgramId=9FFB724444060400\nDevTemplateName=HV444410\n");
    }

    // Stores the record that marks applications as registered: value 1 is the count, value 2 the
    // names and value 3 the program IDs. Names and IDs are joined by semicolons and matched by
    // position, and the count is not derived from them, so a caller has to keep all three in step.
    void Register(const std::string& count, const std::string& names, const std::string& ids) {
        auto item = system->Extensions()->Add(kAppsExtensionKey);
        item->SetValue(1, count);
        item->SetValue(2, names);
        item->SetValue(3, ids);
    }
};

TEST_F(SelectAppsTest, RegisteredAppsAreNotOfferedAndChosenOnesFollowThemMarkedNew) {
    // The names are deliberately out of alphabetical order: the lists show them sorted, while the
    // command table checked at the end keeps the order of the record.
    Register("3", "HV444410;HV222010;HV333310", "9FFB724444060400;9FFB722220860400;9FFB723333060400");
    SelectApps window(net, commandTable, languageState);
    window.Load();
    EXPECT_EQ(window.Inserted(), (Names{"HV222010", "HV333310", "HV444410"}));
    EXPECT_EQ(window.Available(), (Names{"HV234510", "HV245510", "HV334410"}));
    EXPECT_EQ(window.RegisteredCaption(), "Registered applications(3)");
    EXPECT_TRUE(window.ContinueEnabled());

    // Row 2 of the available list is HV334410. Once it is added, HV234510 is still row 0, and the
    // selected list shows the two sorted although HV334410 was added first.
    window.ClickAvailable(2);
    EXPECT_EQ(window.ModuleInfo(),
              "2 x Schaltausgang 4fach Relais  QZ-SR4\r\n2 x Jalousieausgang 2-fach AC  QZ-JA2");
    window.AddOne();
    window.ClickAvailable(0);
    window.AddOne();
    EXPECT_EQ(window.Selected(), (Names{"HV234510", "HV334410"}));
    // Row 1 of the selected list is HV334410. Removing it returns it to the available list, which
    // then reads HV245510, HV334410, so the next click needs row 1 and no longer row 2.
    window.ClickSelected(1);
    window.RemoveOne();
    EXPECT_EQ(window.ModuleInfo(), TemplateModuleSummary("HV334410")) << "the summary stays after a removal";
    window.ClickAvailable(1);  // HV334410 again
    window.AddOne();
    window.ClickInserted(0);
    EXPECT_EQ(window.ModuleInfo(), "3 x Binäreingang 8-fach  QZ-BI8");
    // After a click in the registered list neither of the other lists has a current row; -1 stands
    // for none.
    EXPECT_EQ(window.AvailableIndex(), -1);
    EXPECT_EQ(window.SelectedIndex(), -1);

    ASSERT_TRUE(window.Continue());
    const CommandTableData& table = commandTable;
    ASSERT_EQ(table.Count, 5);
    const Names order = {"HV444410", "HV222010", "HV333310", "HV234510", "HV334410"};
    for (std::size_t i = 0; i < 5; ++i) {
        const CommandRecord& r = table.Records[i];
        EXPECT_EQ(r.DevTemplateName, order[i]);
        // The flag is -1 for true: records 0 to 2 come from the registration, 3 and 4 were chosen
        // in this window.
        EXPECT_EQ(r.IsNew, i < 3 ? 0 : -1);
        EXPECT_EQ(r.CommandId, 13);
        EXPECT_EQ(r.ObjectClassId, 7);
        EXPECT_EQ(r.RegLevel, 3);
    }
    EXPECT_EQ(table.Records[3].ProgramId, "9FFB722345860400");
    EXPECT_EQ(table.Records[4].ProgramId, "9FFB723344060400");
}

TEST_F(SelectAppsTest, ApplyWithNothingChosenKeepsTheRegisteredTable) {
    Register("2", "HV222010;HV333310", "9FFB722220860400;9FFB723333060400");
    SelectApps window(net, commandTable, languageState);
    window.Load();
    // Copied after Load but before any move, so the comparison shows that moving everything over
    // and back leaves no trace in the records.
    const CommandTableData loaded = commandTable;
    window.AddAll();
    window.RemoveAll();
    ASSERT_TRUE(window.Continue());
    EXPECT_EQ(commandTable.Count, 2);
    EXPECT_EQ(commandTable.Records, loaded.Records);
}

TEST_F(SelectAppsTest, NothingRegisteredAndNothingChosenCannotApply) {
    SelectApps window(net, commandTable, languageState);
    window.Load();
    EXPECT_EQ(window.RegisteredCaption(), "Registered applications");
    EXPECT_FALSE(window.InsertedEnabled());
    EXPECT_FALSE(window.ContinueEnabled());
    // Continue itself refuses an empty result, not just its button. With nothing registered, the
    // caption also leaves out the number.
    EXPECT_FALSE(window.Continue());
    window.AddAll();
    EXPECT_EQ(window.Available(), Names{});
    EXPECT_TRUE(window.ContinueEnabled());
}

TEST_F(SelectAppsTest, ACountThatIsNoNumberEndsTheLoad) {
    WriteAppsIni("[NumCommands]\nNumberOfApps=six\n");
    SelectApps window(net, commandTable, languageState);
    EXPECT_THROW(window.Load(), com::AutomationError);
    // The same object can load again after the exception, and an ini file without any content
    // means no applications rather than an error.
    WriteAppsIni("");
    window.Load();
    EXPECT_EQ(window.Available(), Names{});
}

TEST_F(SelectAppsTest, CancelLeavesTableAndRecordAsTheyWere) {
    Register("1", "HV222010", "9FFB722220860400");
    // Filled beforehand so that a cancelled window which cleared or reloaded the table would be
    // noticed.
    commandTable = DefaultCommandTable(languageState);
    const CommandTableData before = commandTable;
    for (const char* answer : {"cancel", ""}) {
        setenv("TAVEX_SELECT_APPS", answer, 1);
        EXPECT_FALSE(ui::RunSelectApps(States()));
        EXPECT_EQ(commandTable.Count, before.Count);
        EXPECT_EQ(commandTable.Records, before.Records);
    }
    // TAVEX_SELECT_APPS answers the window in place of a user, with names separated by commas.
    // HV999999 is not among the six on offer and is passed over, which leaves the registered
    // HV222010 and the new HV333310: a count of 2.
    setenv("TAVEX_SELECT_APPS", "HV333310,HV999999", 1);
    EXPECT_TRUE(ui::RunSelectApps(States()));
    unsetenv("TAVEX_SELECT_APPS");
    ASSERT_EQ(commandTable.Count, 2);
    EXPECT_EQ(commandTable.Records[1].DevTemplateName, "HV333310");
    // Even an accepted choice changes the command table only; the extension record still lists the
    // one application.
    auto item = system->Extensions()->Item(kAppsExtensionKey);
    EXPECT_EQ(item->Value(1), "1");
    EXPECT_EQ(item->Value(2), "HV222010");
}

TEST_F(SelectAppsTest, WindowShowsTheListsAndGermanTooltipsOnlyInGerman) {
    Register("2", "HV222010;HV333310", "9FFB722220860400;9FFB723333060400");
    languageState.CurrentLanguage = "EN";
    ui::frmSelectApps window(States());
    EXPECT_EQ(window.lstInserted->count(), 2);
    EXPECT_EQ(window.lstAvailable->count(), 4);
    EXPECT_EQ(window.lblApplications[2]->text().toStdString(), "Registered applications(2)");
    EXPECT_TRUE(window.cmdAddOne->toolTip().isEmpty());
    EXPECT_TRUE(window.cmdContinue->isEnabled());
    // The first window has taken its tooltips already, so the German ones need a window built
    // after the switch.
    languageState.CurrentLanguage = "DE";
    ui::frmSelectApps german(States());
    EXPECT_EQ(german.cmdContinue->toolTip().toStdString(), "Auswahl übernehmen und fortfahren");
}

}  // namespace
}  // namespace tavex::plugin::registration::test
