/*
 * Exercises the device panel through its widgets: the five scene rows with their check boxes, and
 * the three delay times. A test that needs certain device values writes them to the entries'
 * properties, then calls Reload to bring them into the model and ShowDvc to bring them into the
 * widgets, in that order. It then clicks or types and compares the box text, the entry's Value and
 * Changed flag, the change count and the marks. The tests share one global model, and a change
 * counts only while an entry differs from what the device holds.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "mainwindow/window_save_view.h"
#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test {
namespace {

using widgets::IsMarkedChanged;
using widgets::IsMarkedInvalid;

model::DeviceRecord& Device() {
    return tavex::test::Model().Device;
}

// Row and element index are the same number, so row 1 writes element 1 of its entry's property.
// Only the property changes here; the model shows the text after the next Reload. A failed
// ASSERT_TRUE leaves this helper but not the calling test.
void SetSceneOnDevice(int row, const std::string& text) {
    model::CpEntry& entry = Device().MapToScene[static_cast<std::size_t>(row)];
    ASSERT_TRUE(entry.Property);
    entry.Property->SetElementValue(row, text);
}

void SetOnDevice(model::CpEntry& entry, const std::string& text) {
    ASSERT_TRUE(entry.Property);
    entry.Property->SetValue(text);
}

using DvcPanelTest = PanelTest;

// Only row 1 gets a scene, so the other four rows show the inactive state: unchecked but
// clickable, with an empty, disabled box.
TEST_F(DvcPanelTest, ShowFillsRowsAndTimesWithoutCounting) {
    SetSceneOnDevice(1, "12");
    SetOnDevice(Device().MinFbDly, "3.5");
    SetOnDevice(Device().MaxFbDly, "6000");
    Reload();
    ShowDvc();
    dvc::DvcPanel& p = *dvcPanel;

    EXPECT_TRUE(p.chkDVCsceActive[1]->isChecked());
    EXPECT_TRUE(p.txtDVCsce[1]->isEnabled());
    EXPECT_EQ(p.txtDVCsce[1]->text(), QStringLiteral("12"));
    for (int row : {0, 2, 3, 4}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(p.chkDVCsceActive[row]->isChecked());
        EXPECT_TRUE(p.chkDVCsceActive[row]->isEnabled());
        EXPECT_FALSE(p.txtDVCsce[row]->isEnabled());
        EXPECT_TRUE(p.txtDVCsce[row]->text().isEmpty());
        // Each row has three labels in one flat array, starting at 3 * row: row 1 has 3 to 5, row
        // 3 has 9 to 11.
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(p.lblDVC_devOcc[3 * row + k]->isEnabled());
    }
    for (int k = 3; k < 6; ++k) EXPECT_TRUE(p.lblDVC_devOcc[k]->isEnabled());
    EXPECT_EQ(p.txtDVCtime[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(p.txtDVCtime[1]->text(), QStringLiteral("4"));  // 3.5 shown in whole seconds
    EXPECT_EQ(p.txtDVCtime[2]->text(), QStringLiteral("6000"));
    // Rounding is for display only; the entry keeps the decimal, so merely showing the panel
    // changes nothing.
    EXPECT_EQ(Device().MinFbDly.Value, "3.5");
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_EQ(tavex::test::Model().CurrentModule, -1);
}

// The device holds "0" for an inactive row. Checking stores "1", the lowest scene number, and
// unchecking stores "0" again, which equals the device and takes the change back out of the count.
TEST_F(DvcPanelTest, CheckingARowActivatesItAndUncheckingRestoresIt) {
    ShowDvc();
    dvc::DvcPanel& p = *dvcPanel;
    model::CpEntry& entry = Device().MapToScene[3];

    p.chkDVCsceActive[3]->click();
    EXPECT_EQ(entry.Value, "1");
    EXPECT_EQ(p.txtDVCsce[3]->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.txtDVCsce[3]->isEnabled());
    EXPECT_EQ(ChangeCount(), 1);
    for (QWidget* marked : {static_cast<QWidget*>(p.txtDVCsce[3]), static_cast<QWidget*>(p.lblDVC_devOcc[9]),
                            static_cast<QWidget*>(p.lblDVC_devOcc[10])})
        EXPECT_TRUE(IsMarkedChanged(marked)) << marked->objectName().toStdString();
    EXPECT_FALSE(IsMarkedChanged(p.chkDVCsceActive[3]));
    // A scene row belongs to the device record, so its change must not show up as unsaved in a
    // module.
    for (const model::ModuleRecord& module : tavex::test::Model().Modules()) EXPECT_EQ(module.Unsaved, 0);

    p.chkDVCsceActive[3]->click();
    EXPECT_EQ(entry.Value, "0");
    EXPECT_FALSE(p.txtDVCsce[3]->isEnabled());
    EXPECT_TRUE(p.txtDVCsce[3]->text().isEmpty());
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(p.lblDVC_devOcc[9]));
}

// Zero is what an inactive row stores, so an active row's box turns it into 1. The last case does
// not fit in 32 bits and must still end at 255 instead of wrapping or failing to parse.
TEST_F(DvcPanelTest, SceneNumbersStayWithinOneTo255) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"300", "255"}, {"0", "1"}, {"17", "17"}, {"99999999999", "255"}};
    ShowDvc();
    // The box is disabled until its row is checked.
    dvcPanel->chkDVCsceActive[0]->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(dvcPanel->txtDVCsce[0], QString::fromLatin1(c.typed));
        EXPECT_EQ(dvcPanel->txtDVCsce[0]->text().toStdString(), c.shown);
        EXPECT_EQ(Device().MapToScene[0].Value, c.shown);
    }
}

// Deleting the text of an active row's box keeps it empty while the user types and leaves 1 when
// the edit ends; nothing locks.
TEST_F(DvcPanelTest, AnEmptiedSceneBoxShowsOneWhenLeft) {
    ShowDvc();
    QLineEdit* box = dvcPanel->txtDVCsce[2];
    dvcPanel->chkDVCsceActive[2]->click();
    Type(box, QStringLiteral("40"));

    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
    // An empty box is not a value yet: the entry keeps the last number until the edit ends.
    EXPECT_EQ(Device().MapToScene[2].Value, "40");
    EXPECT_FALSE(Locked());
    Leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(Device().MapToScene[2].Value, "1");
    EXPECT_FALSE(IsMarkedInvalid(box));
    EXPECT_FALSE(Locked());
}

// The box is still empty when the row is unchecked, with no Leave in between. Unchecking has to
// store "0" whatever the box holds, and must not leave the panel locked.
TEST_F(DvcPanelTest, UncheckingAnEmptiedRowStoresZero) {
    ShowDvc();
    dvcPanel->chkDVCsceActive[4]->click();
    Type(dvcPanel->txtDVCsce[4], QString());
    EXPECT_FALSE(Locked());
    dvcPanel->chkDVCsceActive[4]->click();
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Device().MapToScene[4].Value, "0");
    EXPECT_EQ(ChangeCount(), 0);
}

// The limits are 120 for the first box and 6553 for the third. Comparison ignores how a number is
// written: "030" in box 1 is stored as "30.0", which equals the device, so Changed stays 0
// although the box still shows "030".
TEST_F(DvcPanelTest, TimesClampStoreAndCompare) {
    struct Case {
        int box;
        const char* typed;
        const char* shown;
        const char* stored;
        // The entry's flag: -1 for a change, 0 for none.
        std::int16_t changed;
    };
    const Case cases[] = {
        {0, "500", "120", "120", -1},  // random time "0"
        {0, "7", "7", "7", -1},
        {1, "030", "030", "30.0", 0},  // minimum feedback delay "30.0": one decimal, compared as numbers
        {1, "5", "5", "5.0", -1},
        {2, "7000", "6553", "6553", -1},  // maximum feedback delay "5"
        {2, "05", "05", "5", 0},          // stored as a whole number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.box) + " typed " + c.typed);
        // Every case starts from the same device values, and the Reload drops the previous case's
        // edit; otherwise the expected count of 1 would not hold.
        SetOnDevice(Device().MinFbDly, "30.0");
        SetOnDevice(Device().MaxFbDly, "5");
        Reload();
        ShowDvc();
        QLineEdit* box = dvcPanel->txtDVCtime[c.box];
        Type(box, QString::fromLatin1(c.typed));
        Leave(box);
        const model::CpEntry& entry = c.box == 0   ? Device().MaxRndmDly
                                      : c.box == 1 ? Device().MinFbDly
                                                   : Device().MaxFbDly;
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(entry.Value, c.stored);
        EXPECT_EQ(entry.Changed, c.changed);
        EXPECT_EQ(IsMarkedChanged(box), c.changed == -1);
        EXPECT_EQ(ChangeCount(), c.changed == -1 ? 1 : 0);
    }
}

TEST_F(DvcPanelTest, LeavingAnUntouchedTimeKeepsTheStoredValue) {
    SetOnDevice(Device().MinFbDly, "2.5");
    Reload();
    ShowDvc();
    QLineEdit* box = dvcPanel->txtDVCtime[1];
    // A half goes to the even neighbour: 2.5 shows as 2, while 3.5 shows as 4.
    ASSERT_EQ(box->text(), QStringLiteral("2"));
    // Ending an edit in which nothing was typed must not write the rounded 2 over the stored 2.5.
    Leave(box);
    EXPECT_EQ(Device().MinFbDly.Value, "2.5");
    EXPECT_EQ(Device().MinFbDly.Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);

    // The step starts from the number shown, not the one stored: 2 becomes 3, saved as "3.0", not
    // "3.5".
    emit dvcPanel->updnDVC[1]->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_EQ(Device().MinFbDly.Value, "3.0");
    EXPECT_EQ(ChangeCount(), 1);
}

TEST_F(DvcPanelTest, SceneMapAndTimesRoundTripThroughSaveAndLoad) {
    ShowDvc();
    dvc::DvcPanel& p = *dvcPanel;
    p.chkDVCsceActive[0]->click();
    Type(p.txtDVCsce[0], QStringLiteral("12"));
    p.chkDVCsceActive[4]->click();
    Type(p.txtDVCsce[4], QStringLiteral("255"));
    Type(p.txtDVCtime[0], QStringLiteral("30"));
    Type(p.txtDVCtime[1], QStringLiteral("5"));
    Type(p.txtDVCtime[2], QStringLiteral("6000"));
    // Counted per entry, not per action: checking row 0 and typing 12 is one change, so two rows
    // and three times make five.
    ASSERT_EQ(ChangeCount(), 5);
    const std::vector<QWidget*> rowControls{p.txtDVCsce[0], p.lblDVC_devOcc[0], p.lblDVC_devOcc[1],
                                            p.txtDVCsce[4], p.txtDVCtime[2]};
    for (QWidget* control : rowControls)
        ASSERT_TRUE(IsMarkedChanged(control)) << control->objectName().toStdString();
    // Has to be in place before SaveDevice, since the unmarked controls expected below come from
    // the save refreshing this window's panel.
    save::InstallSaveView(tavex::test::Save(), tavex::test::Model(),
                          std::make_shared<mainwindow::WindowSaveView>(*window));

    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    EXPECT_TRUE(summary.NotWritten.empty());
    EXPECT_EQ(ChangeCount(), 0);
    // The save refilled the shown panel, whose show routine marks from the flags: nothing saved
    // stays marked.
    for (QWidget* control : rowControls)
        EXPECT_FALSE(IsMarkedChanged(control)) << control->objectName().toStdString();

    // Reads the device afresh, so the DeviceValue checks prove what the save wrote and not what
    // the model remembered.
    Reload();
    EXPECT_EQ(Device().MapToScene[0].DeviceValue, "12");
    EXPECT_EQ(Device().MapToScene[4].DeviceValue, "255");
    EXPECT_EQ(Device().MaxRndmDly.DeviceValue, "30");
    EXPECT_EQ(Device().MinFbDly.DeviceValue, "5.0");
    EXPECT_EQ(Device().MaxFbDly.DeviceValue, "6000");

    ShowDvc();
    EXPECT_EQ(p.txtDVCsce[0]->text(), QStringLiteral("12"));
    EXPECT_TRUE(p.chkDVCsceActive[4]->isChecked());
    EXPECT_EQ(p.txtDVCtime[1]->text(), QStringLiteral("5"));
    EXPECT_EQ(p.txtDVCtime[2]->text(), QStringLiteral("6000"));
    EXPECT_FALSE(IsMarkedChanged(p.txtDVCsce[0]));
    // Typing the saved value again counts nothing.
    Type(p.txtDVCtime[2], QStringLiteral("06000"));
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test

namespace tavex::editors::test {
namespace {

// Covers one time box and one scene box, whose handlers may rewrite the text after every key.
TEST_F(PanelTest, TypingKeepsTheFocusInTheBoxWhileItIsRewritten) {
    window->show();
    window->activateWindow();
    // Qt reports keyboard focus only for a widget in the active window, so hasFocus() would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ShowDvc();
    // A disabled box cannot take the focus, so row 1 is activated first.
    dvcPanel->chkDVCsceActive[1]->click();
    for (QLineEdit* box : {dvcPanel->txtDVCtime[2], dvcPanel->txtDVCsce[1]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->selectAll();
        // The keys arrive one at a time, so the handler sees "1", "12" and "123". A rewrite that
        // selected the text or moved the cursor would garble the result. 123 lies within both
        // boxes' limits, so no clamping interferes.
        QTest::keyClicks(box, QStringLiteral("123"));
        EXPECT_EQ(box->text(), QStringLiteral("123"));
        // Checked separately because keyClicks sends its events straight to the given widget, so
        // the text could be right even with the focus lost.
        EXPECT_TRUE(box->hasFocus());
    }
    EXPECT_EQ(Device().MaxFbDly.Value, "123");
    EXPECT_EQ(Device().MapToScene[1].Value, "123");
}

}  // namespace
}  // namespace tavex::editors::test
