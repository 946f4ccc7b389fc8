/*
 * Checks the panel that edits AC (SBA) and DC (SBD) blind blocks through one shared set of
 * widgets. A test writes texts to the device's properties, reloads the model from them and clicks
 * a block to fill the panel; it then picks, types or steps and compares the entry's text, the
 * change count and the marks. The order matters: a property write reaches the panel only after
 * Reload and Show. Position rows join a combo and two number boxes into one text such as
 * "SET_STATE 50.0 -45.00".
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "editors/fields/number_box.h"
#include "editors/sba/sba_panel.h"
#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "values/blind_setting.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::sba_panel {
namespace {

using widgets::IsMarkedChanged;
namespace k = sba::sba_entry;

// An AC blind module in slot 0 and a DC blind module in slot 1.
class SbaPanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB724700860400"; }
    void SetUp() override {
        PanelTest::SetUp();
        // Fixed texts, so that comparing a combo's current text does not depend on a loaded
        // language. They have to stand before a test's first Show fills the lists.
        const std::pair<int, const char*> texts[] = {
            {9064, "Up"},       {9065, "Down"},          {9066, "Stop"}, {9067, "No action"},
            {9068, "Position"}, {9069, "Last position"}, {9038, "Off"},  {9039, "On"}};
        for (const auto& [number, text] : texts) tavex::test::Language().UiText[number] = text;
        // The panel is looked up through the window and borrowed; the fixture does not delete it.
        panel = sba::SbaPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
    }

    // Block 0 of the AC (slot 0) or DC (slot 1) module.
    static model::CpEntry& Entry(bool dc, int k) {
        // Returns a reference into the model, so tests can also write through it. It is looked up
        // on each call, which spares callers from keeping a reference across a Reload.
        const auto kind = dc ? BlockListKind::SBD : BlockListKind::SBA;
        return tavex::test::Model().Modules().at(dc ? 1 : 0).List(kind).at(0).Entries.at(k);
    }
    // Writes the device's side alone. The entry in the model follows with the next Reload.
    static void SetDevice(bool dc, int k, const std::string& text) {
        model::CpEntry& entry = Entry(dc, k);
        ASSERT_TRUE(entry.Property) << k;
        entry.Property->SetValue(text);
    }
    // A text the device model holds although the device would refuse it, with the code a load gives it.
    static void SetUnloadable(bool dc, int k, const std::string& text) {
        // Value and DeviceValue get the same text and the pair the same code on both sides, so the
        // entry starts out as unchanged. Call it after a Reload, not before, since it writes to
        // the model and not to the property. The 2 is the third row, shown in cbxSBApower[2].
        Entry(dc, k).Value = Entry(dc, k).DeviceValue = text;
        auto& pair = dc ? tavex::test::Model().Pairs.SbdSafePos : tavex::test::Model().Pairs.SbaSafePos;
        pair.SetBoth(dc ? 1 : 0, 0, 2, values::SwitchStateToIndex(text));
    }
    void Show(bool dc) { Click(dc ? QStringLiteral("SBD_1_0") : QStringLiteral("SBA_0_0")); }

    sba::SbaPanel* panel = nullptr;
};

// Fills the panel for both kinds from the same texts and expects the same widgets to answer,
// except those that belong to the AC kind. A fill alone must leave the change count at 0.
TEST_F(SbaPanelTest, ShowFillsBothKindsWithoutCounting) {
    for (bool dc : {false, true}) {
        SCOPED_TRACE(dc ? "SBD" : "SBA");
        SetDevice(dc, k::kSafePos, "SET_STATE 50.0 -45.00");
        SetDevice(dc, k::kPwrUpState, "SET_NUL 0.0 0.00");
        SetDevice(dc, k::kMinTrnRndTm, "2.5");
        Reload();
        SetUnloadable(dc, k::kSafeRstPos, "");
        Show(dc);
        // "SET_STATE 50.0 -45.00" is split into Position, 50 and -45. The boxes drop the zeros
        // after the point that the stored text carries.
        EXPECT_EQ(panel->cbxSBApower[0]->currentText(), QStringLiteral("Position"));
        EXPECT_EQ(panel->txtSBA[0]->text(), QStringLiteral("50"));
        EXPECT_EQ(panel->txtSBA[1]->text(), QStringLiteral("-45"));
        EXPECT_TRUE(panel->txtSBA[0]->isEnabled() && panel->updnSBA[1]->isEnabled() &&
                    panel->lblSBA[2]->isEnabled());
        // "SET_NUL" is held as user defined: shown so and not counted as a difference.
        EXPECT_EQ(panel->cbxSBApower[1]->count(), 6);
        // Five fixed entries take the indexes 0 to 4, so the added "user defined" is the sixth, at
        // index 5.
        EXPECT_EQ(panel->cbxSBApower[1]->currentIndex(), 5);
        EXPECT_FALSE(IsMarkedChanged(panel->cbxSBApower[1]));
        // With no Position in the row its boxes are empty and disabled, together with their arrows
        // and labels.
        EXPECT_TRUE(panel->txtSBA[2]->text().isEmpty());
        EXPECT_FALSE(panel->txtSBA[2]->isEnabled() || panel->updnSBA[3]->isEnabled() ||
                     panel->lblSBA[4]->isEnabled());
        // This combo has two entries of its own; the empty text matches neither and brings the
        // third, "user defined".
        EXPECT_EQ(panel->cbxSBApower[2]->count(), 3);
        EXPECT_EQ(panel->cbxSBApower[2]->currentText(), QStringLiteral("user defined"));
        EXPECT_EQ(panel->txtSBA[42]->text(), QStringLiteral("2.5"));
        // isVisibleTo asks whether the control would show if its parent did, so the check does not
        // depend on the window being on screen.
        EXPECT_EQ(panel->cbxSBAautoDrv->isVisibleTo(panel->cbxSBAautoDrv->parentWidget()), !dc);
        EXPECT_EQ(panel->lblSBA[7]->isVisibleTo(panel->lblSBA[7]->parentWidget()), !dc);
        EXPECT_EQ(ChangeCount(), 0);
    }
}

// Starts at Up, puts texts into the boxes and then picks Position, which has to read both boxes
// and join them.
TEST_F(SbaPanelTest, PickingPositionBuildsTheTextFromTheBoxes) {
    struct Case {
        QString value, rotation;
        const char* text;
    };
    const Case cases[] = {{"", "", "SET_STATE 0.0 0.00"}, {"50", "-45", "SET_STATE 50.0 -45.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one model, so the count and the entry are put back before each of them.
        tavex::test::Model().ChangeCount = 0;
        // The text for Up, equal on both sides: the pick below is then the one difference.
        Entry(false, k::kSafePos).Value = Entry(false, k::kSafePos).DeviceValue = "SET_STATE 0.0 180.00";
        Entry(false, k::kSafePos).Changed = 0;
        Show(false);
        ASSERT_EQ(panel->cbxSBApower[0]->currentIndex(), 0);
        WriteBoxText(panel->txtSBA[0], c.value);
        WriteBoxText(panel->txtSBA[1], c.rotation);
        panel->cbxSBApower[0]->setCurrentIndex(4);
        // An empty box is read as 0 and gets that 0 written into it. The stored text has one
        // decimal for the value and two for the rotation: 50 and -45 become "50.0 -45.00".
        const QString expected[2] = {c.value.isEmpty() ? "0" : c.value,
                                     c.rotation.isEmpty() ? "0" : c.rotation};
        EXPECT_EQ(panel->txtSBA[0]->text(), expected[0]);
        EXPECT_EQ(panel->txtSBA[1]->text(), expected[1]);
        EXPECT_TRUE(panel->txtSBA[0]->isEnabled() && panel->txtSBA[1]->isEnabled());
        EXPECT_EQ(Entry(false, k::kSafePos).Value, c.text);
        EXPECT_EQ(ChangeCount(), 1);  // the writes of "0" are no edits
        EXPECT_TRUE(IsMarkedChanged(panel->cbxSBApower[0]) && IsMarkedChanged(panel->txtSBA[1]));
    }
}

// The combo and its two boxes stand for one entry, so editing both boxes is still one change.
TEST_F(SbaPanelTest, EditingAPositionBoxRebuildsTheRowAndCountsOnce) {
    SetDevice(true, k::kSafePos, "SET_STATE 30.0 45.00");
    Reload();
    Show(true);
    Type(panel->txtSBA[0], QStringLiteral("35"));
    EXPECT_EQ(Entry(true, k::kSafePos).Value, "SET_STATE 35.0 45.00");
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSBApower[0]) && IsMarkedChanged(panel->txtSBA[0]) &&
                IsMarkedChanged(panel->txtSBA[1]));
    // The row is now 35 / -45 against the device's 30 / 45.
    Type(panel->txtSBA[1], QStringLiteral("-45"));
    EXPECT_EQ(ChangeCount(), 1);
    // Put back in two steps: 35 / 45 still differs, and 30 / 45 equals the device's text, which
    // takes the count to 0 and the marks off.
    Type(panel->txtSBA[1], QStringLiteral("45"));
    Type(panel->txtSBA[0], QStringLiteral("30"));
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSBApower[0]) || IsMarkedChanged(panel->txtSBA[0]));
}

TEST_F(SbaPanelTest, UserDefinedComesOnlyWithTheShowAndPicksCountAgainstTheDevice) {
    SetDevice(false, k::kSafePos, "SET_NUL 0.0 0.00");
    SetDevice(false, k::kPwrUpState, "SET_STOP 0.0 0.00");
    Reload();
    Show(false);
    QComboBox* safe = panel->cbxSBApower[0];
    ASSERT_EQ(safe->count(), 6);
    safe->setCurrentIndex(0);  // Up
    // A pick removes the extra entry, because the text it stood for has been replaced: 6 entries
    // become 5.
    EXPECT_EQ(safe->count(), 5);
    EXPECT_EQ(Entry(false, k::kSafePos).Value, "SET_STATE 0.0 180.00");
    EXPECT_EQ(ChangeCount(), 1);
    Show(false);  // the text is Up now: no user defined entry any more
    EXPECT_EQ(safe->count(), 5);

    QComboBox* power = panel->cbxSBApower[1];
    power->setCurrentIndex(1);  // Down
    // One change from each of the two rows.
    EXPECT_EQ(ChangeCount(), 2);
    power->setCurrentIndex(2);  // the device's Stop again
    // The comparison is with the device's text, not with the previous pick, so returning to Stop
    // takes this row out of the count.
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(Entry(false, k::kPwrUpState).Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(power));
    power->setCurrentIndex(2);  // a re-pick changes nothing
    EXPECT_EQ(ChangeCount(), 1);

    // Leaving Position for Up disables the boxes, keeps their texts and takes their marks off.
    power->setCurrentIndex(4);
    Type(panel->txtSBA[2], QStringLiteral("20"));
    // Picking Up leaves the 20 in its box, so a later return to Position can use it again.
    power->setCurrentIndex(0);
    EXPECT_FALSE(panel->txtSBA[2]->isEnabled());
    EXPECT_EQ(panel->txtSBA[2]->text(), QStringLiteral("20"));
    EXPECT_FALSE(IsMarkedChanged(panel->txtSBA[2]));
    // The combo stays marked: Up differs from the device's Stop.
    EXPECT_TRUE(IsMarkedChanged(power));
}

// The first row keeps its boxes' marks when a differing pick leaves Position; the show marks the
// combo by its code alone and the boxes by the entry's text.
TEST_F(SbaPanelTest, TheFirstRowKeepsItsBoxMarksAndTheShowMarksTheComboByItsCode) {
    SetDevice(false, k::kSafePos, "SET_STATE 30.0 45.00");
    Reload();
    Show(false);
    QComboBox* safe = panel->cbxSBApower[0];
    Type(panel->txtSBA[0], QStringLiteral("35"));
    Show(false);  // Position 35 / 45 against the device's Position 30 / 45: the same code
    EXPECT_FALSE(IsMarkedChanged(safe));
    // Both boxes carry the mark although the rotation is 45 on both sides: they are marked
    // together, by the entry's whole text.
    EXPECT_TRUE(IsMarkedChanged(panel->txtSBA[0]) && IsMarkedChanged(panel->txtSBA[1]));
    EXPECT_EQ(ChangeCount(), 1);

    safe->setCurrentIndex(2);  // Stop
    EXPECT_TRUE(IsMarkedChanged(safe));
    EXPECT_FALSE(panel->txtSBA[0]->isEnabled());
    EXPECT_EQ(panel->txtSBA[0]->text(), QStringLiteral("35"));
    // Here the marks stay on disabled boxes, unlike in the second row of the test above.
    EXPECT_TRUE(IsMarkedChanged(panel->txtSBA[0]) && IsMarkedChanged(panel->txtSBA[1]));
    EXPECT_EQ(ChangeCount(), 1);
    // Picking Position again takes 35 and 45 from the boxes, which kept their texts during Stop.
    safe->setCurrentIndex(4);  // back to Position 35 / 45, then to the device's numbers
    Type(panel->txtSBA[0], QStringLiteral("30"));
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(safe) || IsMarkedChanged(panel->txtSBA[0]) ||
                 IsMarkedChanged(panel->txtSBA[1]));
}

// "ST_MAYBE" matches neither entry of this row, so it is shown as a third, user defined one.
// Picking index 1 stores "ST_ON", removes that third entry and counts one change.
TEST_F(SbaPanelTest, AlarmEndUserDefinedPickRestoresTheDeviceText) {
    SetUnloadable(false, k::kSafeRstPos, "ST_MAYBE");
    Show(false);
    QComboBox* end = panel->cbxSBApower[2];
    ASSERT_EQ(end->count(), 3);
    end->setCurrentIndex(1);
    EXPECT_EQ(end->count(), 2);
    EXPECT_EQ(Entry(false, k::kSafeRstPos).Value, "ST_ON");
    EXPECT_EQ(ChangeCount(), 1);
}

// The same box serves both kinds but writes differently: 12 is stored as "12.0" for SBA and as
// "12" for SBD, and the up drive time goes to a different entry number.
TEST_F(SbaPanelTest, TheKindsStoreTheirOwnEntriesAndForms) {
    struct Case {
        bool dc;
        const char* windSpeed;
        int upDriveEntry;
    };
    for (const Case c : {Case{false, "12.0", k::kUpDrvTimeSba}, Case{true, "12", k::kUpDrvTimeSbd}}) {
        SCOPED_TRACE(c.dc ? "SBD" : "SBA");
        // Switches the shared panel to the other kind. The boxes typed into below then write to
        // that kind's block.
        Show(c.dc);
        Type(panel->txtSBA[30], QStringLiteral("12"));
        EXPECT_EQ(Entry(c.dc, k::kMaxWindSpd).Value, c.windSpeed);
        Type(panel->txtSBA[10], QStringLiteral("77"));
        EXPECT_EQ(Entry(c.dc, c.upDriveEntry).Value, "77");
    }
    // The numbers themselves are pinned, since the loop would also pass if both constants moved
    // together with the panel.
    EXPECT_EQ(k::kUpDrvTimeSba, 10);
    EXPECT_EQ(k::kUpDrvTimeSbd, 9);
}

// Steps a box by 0.1 between 0.0 and 10.0 and checks that each result is stored as well as shown.
TEST_F(SbaPanelTest, TenthsBoxesStepAndClamp) {
    Show(false);
    struct Case {
        const char* start;
        int direction;
        const char* result;
    };
    // Down cuts the box's number to one decimal before it steps; Up steps from the number itself.
    const Case cases[] = {{"9.95", +1, "10.0"}, {"10.0", +1, "10.0"}, {"2.5", -1, "2.4"}, {"2.57", -1, "2.4"},
                          {"0.3", -1, "0.2"},   {"2.57", +1, "2.7"},  {"", +1, "0.1"},    {"0.0", -1, "0.0"}};
    // Traced: 2.57 down is cut to 2.5 and gives 2.4; 2.57 up makes 2.67, shown as 2.7; 9.95 up
    // makes 10.05 and stops at 10.0; an empty box counts as 0. In doubles 0.3 - 0.1 lies just
    // below 0.2, so cutting after the step instead of before it would show 0.1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        WriteBoxText(panel->txtSBA[42], QString::fromLatin1(c.start));
        if (c.direction > 0)
            emit panel->updnSBA[42]->UpClick();
        else
            emit panel->updnSBA[42]->DownClick();
        EXPECT_EQ(panel->txtSBA[42]->text(), QString::fromLatin1(c.result));
        EXPECT_EQ(QString::fromStdString(Entry(false, k::kMinTrnRndTm).Value), panel->txtSBA[42]->text());
    }
    // A whole-number box also stops at 0, and keeps its form without a decimal.
    WriteBoxText(panel->txtSBA[10], QStringLiteral("0"));
    emit panel->updnSBA[10]->DownClick();
    EXPECT_EQ(panel->txtSBA[10]->text(), QStringLiteral("0"));
}

// Sets two kinds of control side by side: the combo compares its pick with the device, the check
// box turns over with each click.
TEST_F(SbaPanelTest, DriveTimeDetectionComparesAndInversionTogglesEveryClick) {
    Show(false);
    QComboBox* drive = panel->cbxSBAautoDrv;
    const int shown = drive->currentIndex();
    // The combo is used at indexes 0 and 1, so 1 - shown is the other one.
    drive->setCurrentIndex(1 - shown);
    EXPECT_EQ(ChangeCount(), 1);
    drive->setCurrentIndex(1 - shown);  // a re-pick never flips
    EXPECT_EQ(ChangeCount(), 1);
    drive->setCurrentIndex(shown);
    EXPECT_EQ(ChangeCount(), 0);

    for (bool dc : {false, true}) {
        Show(dc);
        QCheckBox* invert = panel->chkSBAinvert;
        const bool was = invert->isChecked();
        invert->click();
        EXPECT_NE(invert->isChecked(), was);
        // Changed holds -1 for an entry that differs and 0 for one that does not. The second click
        // brings it back to 0.
        EXPECT_EQ(Entry(dc, k::kInvert).Changed, -1);
        invert->click();
        EXPECT_EQ(Entry(dc, k::kInvert).Changed, 0);
    }
    EXPECT_EQ(ChangeCount(), 0);
}

// insert() replaces the selection and checks the result before taking it, as typing does, whereas
// setText() would pass by a validator. When the result is refused, the old text stays whole,
// selection included.
TEST_F(SbaPanelTest, SignedBoxesTakeOneLeadingMinusOnly) {
    Show(false);
    QLineEdit* box = panel->txtSBA[21];
    box->selectAll();
    box->insert(QStringLiteral("-5"));
    EXPECT_EQ(box->text(), QStringLiteral("-5"));
    // Behind the existing minus, so the result would be "--5".
    box->setCursorPosition(1);
    box->insert(QStringLiteral("-"));
    EXPECT_EQ(box->text(), QStringLiteral("-5"));
    box->selectAll();
    box->insert(QStringLiteral("4a2"));  // a paste that is no number is refused whole
    EXPECT_EQ(box->text(), QStringLiteral("-5"));
    box->selectAll();
    // Holds just digits and one minus, but the minus does not lead, so the text stays "-5".
    box->insert(QStringLiteral("4-2"));
    EXPECT_EQ(box->text(), QStringLiteral("-5"));
    box->selectAll();
    box->insert(QStringLiteral("42"));
    EXPECT_EQ(box->text(), QStringLiteral("42"));
}

TEST_F(SbaPanelTest, APositionRoundTripsThroughSaveAndLoad) {
    Show(false);
    // The boxes are filled before the pick, since picking Position is what joins their texts into
    // the entry.
    WriteBoxText(panel->txtSBA[0], QStringLiteral("50"));
    WriteBoxText(panel->txtSBA[1], QStringLiteral("-45"));
    panel->cbxSBApower[0]->setCurrentIndex(4);
    ASSERT_EQ(Entry(false, k::kSafePos).Value, "SET_STATE 50.0 -45.00");
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    // Loads the model again, so the DeviceValue checked below comes from what was saved and not
    // from the edit.
    Reload();
    Show(false);
    EXPECT_EQ(Entry(false, k::kSafePos).DeviceValue, "SET_STATE 50.0 -45.00");
    EXPECT_EQ(panel->cbxSBApower[0]->currentIndex(), 4);
    EXPECT_EQ(panel->txtSBA[0]->text(), QStringLiteral("50"));
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSBApower[0]));
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test::sba_panel
