/*
 * Checks the LMA panel in both directions: how texts held by the generated device appear in its
 * controls, and what an edit writes back to the model. A test usually puts texts on the device,
 * reloads so that the model takes them over, then shows one block, which fills the panel; a text
 * set after the reload would not reach the controls. Each edit is judged by the entry's text, its
 * changed flag, the mark on the control and the total change count, which have to agree. The last
 * test adds a save and a second reload.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::lma_panel {
namespace {

using widgets::IsMarkedChanged;
using widgets::IsMarkedInvalid;
namespace k = lma::lma_entry;

// Writes to the property behind the entry, so the entry's own Value follows only with the next
// Reload. A failed ASSERT leaves just this helper, and the calling test runs on. The parameter k
// does not hide the namespace alias k, because a name before :: is looked up only among namespaces
// and types.
void SetDeviceText(int block, int k, const std::string& text) {
    model::CpEntry& entry = LmaEntry(block, k);
    ASSERT_TRUE(entry.Property) << "entry " << k;
    // The five scenes have an entry each but are written as elements of a property: entry
    // kDevScene + 2 sets element 2 and leaves the other elements alone.
    if (k >= k::kDevScene && k < k::kDevScene + 5)
        entry.Property->SetElementValue(k - k::kDevScene, text);
    else
        entry.Property->SetValue(text);
}

using LmaPanelTest = PanelTest;

TEST_F(LmaPanelTest, ShowFillsEveryControlFromTheModelWithoutCounting) {
    SetDeviceText(1, k::kPowerUp, "SET_ON 0.0 0.00");
    SetDeviceText(1, k::kComDown, "SET_STATE 50.0 0.00");
    SetDeviceText(1, k::kOnDelay, "5");
    SetDeviceText(1, k::kOffDelay, "2.5");
    SetDeviceText(1, k::kAutoOff, "120");
    SetDeviceText(1, k::kLookUpTab, "0 0 0 1 0 0");
    SetDeviceText(1, k::kOvrStpState, "SET_NUL 0.0 0.00");
    SetDeviceText(1, k::kDevScene + 0, "SET_OFF 0.0 0.00");
    SetDeviceText(1, k::kDevScene + 2, "SET_ON 0.0 0.00");
    SetDeviceText(1, k::kInvert, "ST_ON");
    SetDeviceText(1, k::kReceiveTimeout, "30.5");
    SetDeviceText(1, k::kFeedbackDelay, "3.5");
    Reload();
    ShowLma(1);

    lma::LmaPanel& p = *lmaPanel;
    struct ComboCase {
        QComboBox* box;
        int index;
        int count;
        const char* text;
    };
    // "SET_STATE 50.0 0.00" matches no standard choice, so the second power list gets a fourth
    // item, "user defined", at index 3. The override list has four items anyway, and SET_NUL
    // selects its last. Scene 1 was given no text above and shows the generated device's "No
    // action".
    const ComboCase combos[] = {
        {p.cbxLMApower[0], 1, 3, "On"},   {p.cbxLMApower[1], 3, 4, "user defined"},
        {p.cbxLMAdevSce[0], 0, 3, "Off"}, {p.cbxLMAdevSce[1], 2, 3, "No action"},
        {p.cbxLMAdevSce[2], 1, 3, "On"},  {p.cbxLMAoverride, 3, 4, "Actual value"},
        {p.cbxLMAlogic, 1, 7, "AND"},
    };
    for (const ComboCase& c : combos) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(c.box->currentIndex(), c.index);
        EXPECT_EQ(c.box->count(), c.count);
        EXPECT_EQ(c.box->currentText().toStdString(), c.text);
        EXPECT_FALSE(IsMarkedChanged(c.box));
        EXPECT_TRUE(c.box->isEnabled());
    }
    // Both halves land on the even neighbour: 30.5 shows 30 and 3.5 shows 4. The first three boxes
    // show the device text unrounded, so 2.5 stays. The loop below reads one text per time box, so
    // a further box needs its text here.
    const char* times[] = {"5", "2.5", "120", "30", "4"};  // receive timeout and feedback in whole seconds
    for (int i = 0; i < lma::LmaPanel::kTimeBoxes; ++i) {
        EXPECT_EQ(p.txtLMAtime[i]->text().toStdString(), times[i]) << i;
        EXPECT_TRUE(p.txtLMAtime[i]->isEnabled());
        EXPECT_FALSE(IsMarkedChanged(p.txtLMAtime[i]));
    }
    EXPECT_TRUE(p.chkLMAinvertChannel->isChecked());
    // isHidden looks at the widget's own hide flag; isVisible would also be false merely because a
    // parent is not shown.
    for (QWidget* spare : {static_cast<QWidget*>(p.txtLMApower[0]), static_cast<QWidget*>(p.txtLMApower[1]),
                           static_cast<QWidget*>(p.txtLMAoverride0), static_cast<QWidget*>(p.txtLMAlogic)})
        EXPECT_TRUE(spare->isHidden());

    // Filling the controls must not pass for an edit, so neither the total nor an entry's flag may
    // move.
    EXPECT_EQ(ChangeCount(), 0);
    for (const model::CpEntry& entry : tavex::test::Model().Modules()[0].List(BlockListKind::LMA)[1].Entries)
        EXPECT_EQ(entry.Changed, 0);
    // The fill leaves the model's text alone, and the pair state records index 3, the "user
    // defined" item of the second power list.
    EXPECT_EQ(LmaEntry(1, k::kOffDelay).Value, "2.5");
    EXPECT_EQ(tavex::test::Model().Pairs.LmaPwrUpState.Current(0, 1, 1), 3);
}

TEST_F(LmaPanelTest, EveryComboCountsAPickAndUncountsTheDevicesChoice) {
    ShowLma(2);
    lma::LmaPanel& p = *lmaPanel;
    struct Case {
        QComboBox* box;
        int entry;
        // Has to differ from the device's index, since a combo box reports no index change when
        // the same index is set again.
        int other;         // a standard choice other than the device's
        const char* text;  // what that choice writes
    };
    // The generated device: power-up and timeout Off, scenes No action, override Actual value,
    // logic Prioritization.
    const Case cases[] = {
        {p.cbxLMApower[0], k::kPowerUp, 1, "SET_ON 0.0 0.00"},
        {p.cbxLMApower[1], k::kComDown, 2, "SET_NO_FUNC 0.0 0.00"},
        {p.cbxLMAdevSce[0], k::kDevScene, 0, "SET_OFF 0.0 0.00"},
        {p.cbxLMAdevSce[4], k::kDevScene + 4, 1, "SET_ON 0.0 0.00"},
        {p.cbxLMAoverride, k::kOvrStpState, 0, "SET_OFF 0.0 0.00"},
        {p.cbxLMAlogic, k::kLookUpTab, 3, "0 1 1 0 1 0"},
    };
    // The cases share one block without a reload, so each must bring the count back to 0 or the
    // next would not find exactly 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        model::CpEntry& entry = LmaEntry(2, c.entry);
        const int deviceIndex = c.box->currentIndex();
        const std::string deviceText = entry.DeviceValue;

        c.box->setCurrentIndex(c.other);
        EXPECT_TRUE(IsMarkedChanged(c.box));
        EXPECT_EQ(ChangeCount(), 1);
        // A changed entry is flagged with -1, not 1, and so is the module that has something
        // unsaved.
        EXPECT_EQ(entry.Changed, -1);
        EXPECT_EQ(entry.Value, c.text);
        EXPECT_EQ(tavex::test::Model().Modules()[0].Unsaved, -1);

        // Going back to the device's index restores its exact text, and the count falls from 1 to
        // 0 instead of rising to 2.
        c.box->setCurrentIndex(deviceIndex);
        EXPECT_FALSE(IsMarkedChanged(c.box));
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_EQ(entry.Changed, 0);
        EXPECT_EQ(entry.Value, deviceText);
    }
}

TEST_F(LmaPanelTest, PickingAStandardChoiceDropsUserDefined) {
    SetDeviceText(0, k::kComDown, "SET_STATE 50.0 0.00");
    Reload();
    ShowLma(0);
    QComboBox* box = lmaPanel->cbxLMApower[1];
    // Without the fourth item at the start, the count of 3 after the pick would prove nothing.
    ASSERT_EQ(box->count(), 4);

    box->setCurrentIndex(0);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(LmaEntry(0, k::kComDown).Value, "SET_OFF 0.0 0.00");
    EXPECT_TRUE(IsMarkedChanged(box));
    EXPECT_EQ(ChangeCount(), 1);
    // The pair state follows the pick from 3 to 0, so it does not still point at the item just
    // removed.
    EXPECT_EQ(tavex::test::Model().Pairs.LmaPwrUpState.Current(0, 0, 1), 0);
}

TEST_F(LmaPanelTest, TimeBoxesClampStoreAndCompare) {
    struct Case {
        int box;
        const char* typed;
        const char* shown;
        const char* stored;
        std::int16_t changed;
    };
    const Case cases[] = {
        {0, "7000", "6553", "6553", -1},
        {0, "05", "05", "05", -1},     // on delay "5": on and off delays compare as texts
        {3, "030", "030", "30.0", 0},  // receive timeout "30.0": kept with one decimal, compared as numbers
        {3, "31", "31", "31.0", -1},
        {4, "04", "04", "04", 0},  // feedback delay "3.5": whole numbers compared, 3.5 rounds to 4
        {4, "3", "3", "3", -1},
    };
    // Device texts are set and reloaded for each case, so an earlier case's edit cannot add to the
    // count. Typing 7000 into box 0 is cut to the upper limit, 6553, in both the box and the
    // entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.box) + " typed " + c.typed);
        SetDeviceText(3, k::kOnDelay, "5");
        SetDeviceText(3, k::kReceiveTimeout, "30.0");
        SetDeviceText(3, k::kFeedbackDelay, "3.5");
        Reload();
        ShowLma(3);
        QLineEdit* box = lmaPanel->txtLMAtime[c.box];
        Type(box, QString::fromLatin1(c.typed));
        // Boxes 0 to 2 map to consecutive entries starting at the on delay; boxes 3 and 4 have
        // entries of their own.
        const int entry = c.box < 3    ? k::kOnDelay + c.box
                          : c.box == 3 ? k::kReceiveTimeout
                                       : k::kFeedbackDelay;
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(LmaEntry(3, entry).Value, c.stored);
        EXPECT_EQ(LmaEntry(3, entry).Changed, c.changed);
        EXPECT_EQ(IsMarkedChanged(box), c.changed == -1);
        EXPECT_EQ(ChangeCount(), c.changed == -1 ? 1 : 0);
    }
}

TEST_F(LmaPanelTest, StepsStayWithinTheLimits) {
    ShowLma(0);
    QLineEdit* box = lmaPanel->txtLMAtime[2];
    widgets::UpDownControl* upDown = lmaPanel->updnLMAtime[2];
    // The device holds 0 here, so a step down has nowhere to go and must not count as a change. At
    // the other end 6553 stays put on a step up, and the next step down gives 6552.
    emit upDown->DownClick();
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    EXPECT_EQ(ChangeCount(), 0);
    Type(box, QStringLiteral("6553"));
    emit upDown->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("6553"));
    emit upDown->DownClick();
    EXPECT_EQ(box->text(), QStringLiteral("6552"));
    EXPECT_EQ(LmaEntry(0, k::kAutoOff).Value, "6552");
}

// Clearing a time box key by key leaves it empty while the user types, so the next digit starts a
// new number; nothing is marked yellow and nothing locks the tree or the save commands. Left empty,
// the box shows and stores 1.
TEST_F(LmaPanelTest, AnEmptiedBoxTakesTheNextDigitAndShowsOneWhenLeft) {
    ShowLma(0);
    QLineEdit* box = lmaPanel->txtLMAtime[0];
    Type(box, QStringLiteral("12"));
    // With the cursor behind the 2, the first Backspace leaves "1" and the second empties the box.
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(IsMarkedInvalid(box));
    EXPECT_FALSE(Locked());
    // The entry keeps the last number the box held, the 1 left by the first Backspace, so the
    // empty text does not reach the model during the edit.
    EXPECT_EQ(LmaEntry(0, k::kOnDelay).Value, "1");
    QTest::keyClicks(box, QStringLiteral("4"));
    EXPECT_EQ(box->text(), QStringLiteral("4"));
    EXPECT_EQ(LmaEntry(0, k::kOnDelay).Value, "4");
    EXPECT_EQ(ChangeCount(), 1);

    // The last digit typed was 4, so the 1 found afterwards can only come from the end of the
    // edit.
    QTest::keyClick(box, Qt::Key_Backspace);
    Leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(LmaEntry(0, k::kOnDelay).Value, "1");
}

// Typed keys keep only the digits; a pasted text that is no whole number is refused whole.
TEST_F(LmaPanelTest, TypedTextKeepsOnlyDigitsAndAPasteIsTakenWhole) {
    ShowLma(0);
    QLineEdit* box = lmaPanel->txtLMAtime[1];
    const QString before = box->text();
    const std::string stored = LmaEntry(0, k::kOffDelay).Value;
    // With everything selected, an accepted insert replaces the whole text, while a refused one
    // must leave the old text and the stored value as they were.
    box->selectAll();
    box->insert(QStringLiteral("1a-2.5"));  // what a paste does to the box
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(LmaEntry(0, k::kOffDelay).Value, stored);
    box->selectAll();
    box->insert(QStringLiteral("125"));
    EXPECT_EQ(box->text(), QStringLiteral("125"));
    EXPECT_EQ(LmaEntry(0, k::kOffDelay).Value, "125");
    // Typed keys are filtered one at a time: x and the comma are dropped and the 4 is appended,
    // turning 125 into 1254.
    QTest::keyClicks(box, QStringLiteral("x4,"));
    EXPECT_EQ(box->text(), QStringLiteral("1254"));
    EXPECT_EQ(LmaEntry(0, k::kOffDelay).Value, "1254");
}

TEST_F(LmaPanelTest, InvertCheckBoxComparesWithTheDeviceState) {
    ShowLma(1);
    QCheckBox* check = lmaPanel->chkLMAinvertChannel;
    model::CpEntry& entry = LmaEntry(1, k::kInvert);
    ASSERT_FALSE(check->isChecked());  // the generated device holds "ST_OFF"

    check->click();
    EXPECT_EQ(entry.Value, "ST_ON");
    EXPECT_EQ(entry.Changed, -1);
    EXPECT_TRUE(IsMarkedChanged(check));
    EXPECT_EQ(ChangeCount(), 1);
    check->click();
    EXPECT_EQ(entry.Value, "ST_OFF");
    EXPECT_EQ(entry.Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(check));
    EXPECT_EQ(ChangeCount(), 0);

    // A device text that is neither state shows ticked; two clicks bring its own text back.
    entry.Value = entry.DeviceValue = "";
    // Shown without a Reload, which would read the device again and lose the empty text just put
    // into the model.
    ShowLma(1);
    ASSERT_TRUE(check->isChecked());
    check->click();
    EXPECT_EQ(entry.Value, "ST_OFF");
    // Ticking again returns to the device's state, so its own empty text comes back and not
    // "ST_ON"; otherwise the entry would count as changed.
    check->click();
    EXPECT_EQ(entry.Value, "");
    EXPECT_EQ(entry.Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(LmaPanelTest, EditsRoundTripThroughSaveAndLoad) {
    ShowLma(3);
    lmaPanel->cbxLMApower[0]->setCurrentIndex(1);
    lmaPanel->cbxLMAlogic->setCurrentIndex(5);
    Type(lmaPanel->txtLMAtime[3], QStringLiteral("45"));
    ASSERT_EQ(ChangeCount(), 3);

    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    EXPECT_TRUE(summary.NotWritten.empty());
    // Reading the device again makes the checks below test what the save wrote, not what the edits
    // left in the model.
    Reload();
    ShowLma(3);
    EXPECT_EQ(lmaPanel->cbxLMApower[0]->currentIndex(), 1);
    EXPECT_EQ(lmaPanel->cbxLMAlogic->currentIndex(), 5);
    EXPECT_EQ(lmaPanel->txtLMAtime[3]->text(), QStringLiteral("45"));
    // The receive timeout is stored with one decimal, so the 45 typed returns from the device as
    // 45.0 while the box shows 45.
    EXPECT_EQ(LmaEntry(3, k::kReceiveTimeout).DeviceValue, "45.0");
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(lmaPanel->cbxLMApower[0]));
}

}  // namespace
}  // namespace tavex::editors::test::lma_panel
