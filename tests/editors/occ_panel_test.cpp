/*
 * Drives the occupancy page of a simulated device through its real widgets and checks what each
 * edit does to the model entry, the change mark and the device's change count. Device texts are
 * set first and reach the model only through a reload, after which a click on the tree node fills
 * the page. Edits then run from widget to entry Value, and the comparison with the device's value
 * decides mark and count. The last test carries edits through save and reload back to the page.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "editors/occ/occ_panel.h"
#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::occ_panel {
namespace {

using widgets::IsMarkedChanged;
namespace k = occ::occ_entry;

// The reference points into the loaded model, so take it after the last Reload(), which builds the
// model anew.
model::CpEntry& OccEntry(int k) {
    return tavex::test::Model().Modules().at(0).List(BlockListKind::OCC).at(0).Entries.at(k);
}

// Writes to the device's property only; the entry's Value follows at the next Reload(). A failed
// ASSERT here leaves this helper, not the calling test.
void SetOnDevice(int k, const std::string& text) {
    ASSERT_TRUE(OccEntry(k).Property);
    OccEntry(k).Property->SetValue(text);
}

// Two halves of eight numbers, one number per input in each half; the panel writes both halves
// alike.
constexpr const char* kNoInput = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
constexpr const char* kNoSwitch = "0 0 0 0 0 0 0 0";

// A binary input module in slot 0 ("2456"), with its occupancy block.
class OccPanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }
    // The base builds the window and its panels, so it runs first. The final reload brings the two
    // device texts into the model, giving each test a known start with a count of 0.
    void SetUp() override {
        PanelTest::SetUp();
        panel = occ::OccPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
        SetOnDevice(k::kMapInput, kNoInput);
        SetOnDevice(k::kSwiTog, kNoSwitch);
        Reload();
    }
    void ShowOcc() { Click(QStringLiteral("OCC_0_0")); }
    occ::OccPanel* panel = nullptr;
};

// The device sets input A in the first half only. Showing the page rewrites the entry with A at
// positions 0 and 8, which differs from the device's text and counts as one change, though no user
// edit was made and no box is marked.
TEST_F(OccPanelTest, AMapWithUnequalHalvesIsWrittenInThePanelsFormAndCounted) {
    SetOnDevice(k::kMapInput, "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    Reload();
    ShowOcc();
    model::CpEntry& map = OccEntry(k::kMapInput);
    EXPECT_TRUE(panel->chkOCCmapInput[0]->isChecked());
    for (QCheckBox* check : panel->chkOCCmapInput) EXPECT_FALSE(IsMarkedChanged(check));
    EXPECT_EQ(map.Value, "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0");
    EXPECT_EQ(map.Changed, -1);
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(panel->txtOCC[0]->text().toStdString(), map.Value);
    EXPECT_FALSE(panel->txtOCC[0]->isVisible());

    // Clearing and setting A again: still not the device's text.
    panel->chkOCCmapInput[0]->click();
    // The mark compares the box with the device's state, where A is set, so clearing it marks the
    // box and setting it again removes the mark. The entry stays changed, because its text still
    // differs from the device's.
    EXPECT_TRUE(IsMarkedChanged(panel->chkOCCmapInput[0]));
    EXPECT_EQ(map.Value, kNoInput);
    panel->chkOCCmapInput[0]->click();
    EXPECT_FALSE(IsMarkedChanged(panel->chkOCCmapInput[0]));
    EXPECT_EQ(map.Changed, -1);
    EXPECT_EQ(ChangeCount(), 1);

    // Shown again, the form already written counts nothing more.
    ShowOcc();
    EXPECT_EQ(ChangeCount(), 1);
}

TEST_F(OccPanelTest, ActivatingAnInputCountsAndReturningUncounts) {
    ShowOcc();
    EXPECT_EQ(ChangeCount(), 0);
    model::CpEntry& map = OccEntry(k::kMapInput);
    // Input index 2 lands at positions 2 and 10, that is 2 + 8.
    panel->chkOCCmapInput[2]->click();
    EXPECT_EQ(map.Value, "0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0");
    EXPECT_TRUE(IsMarkedChanged(panel->chkOCCmapInput[2]));
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(panel->txtOCC[0]->text().toStdString(), map.Value);
    panel->chkOCCmapInput[2]->click();
    EXPECT_EQ(map.Value, kNoInput);
    EXPECT_EQ(map.Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(OccPanelTest, SwitchingAnInputToSwitchAndBackReturnsTheCount) {
    ShowOcc();
    model::CpEntry& swiTog = OccEntry(k::kSwiTog);
    // Each input has two neighbouring options, push at 2 * i and toggle at 2 * i + 1, so 2 and 3
    // belong to input B and write the number at position 1.
    QRadioButton* push = panel->optOCCswiTog[2];
    QRadioButton* toggle = panel->optOCCswiTog[3];
    ASSERT_TRUE(push->isChecked());

    toggle->click();
    EXPECT_EQ(swiTog.Value, "0 1 0 0 0 0 0 0");
    EXPECT_EQ(panel->txtOCC[1]->text().toStdString(), swiTog.Value);
    // Only the newly chosen option carries the mark, and the pair counts as one change.
    EXPECT_TRUE(IsMarkedChanged(toggle));
    EXPECT_FALSE(IsMarkedChanged(push));
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_TRUE(panel->optOCCswiTog[0]->isChecked());  // input A keeps its own option

    push->click();
    EXPECT_EQ(swiTog.Value, swiTog.DeviceValue);
    EXPECT_EQ(swiTog.Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(push));
    EXPECT_FALSE(IsMarkedChanged(toggle));
    EXPECT_EQ(ChangeCount(), 0);

    ShowOcc();
    EXPECT_TRUE(push->isChecked());
    EXPECT_FALSE(IsMarkedChanged(push));
}

TEST_F(OccPanelTest, CommandsCompareByCode) {
    // A word the codec does not know reads as Invalid, on both sides.
    SetOnDevice(k::kDefault, "OC_UNOCCUPIED");
    Reload();
    // Taken after the reload, which builds the model anew.
    model::CpEntry& unknown = OccEntry(k::kFirstCommand + 1);
    // Set in the model alone, on both sides, so the entry starts unchanged; a reload after this
    // would discard it.
    unknown.Value = unknown.DeviceValue = "OC_SOMETHING_ELSE";
    tavex::test::Model().Pairs.OccStOccCmd.SetBoth(0, 0, 1, 0);
    ShowOcc();
    EXPECT_EQ(panel->cbxOCCpshCmd[1]->currentIndex(), 0);
    EXPECT_EQ(panel->cbxOCCpshCmd[1]->count(), 6);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxOCCpshCmd[1]));
    EXPECT_EQ(panel->cbxOCCdfltBhv->currentIndex(), 2);

    panel->cbxOCCpshCmd[1]->setCurrentIndex(3);
    EXPECT_EQ(unknown.Value, "OC_BYPASS");
    EXPECT_EQ(ChangeCount(), 1);
    panel->cbxOCCpshCmd[1]->setCurrentIndex(0);  // Invalid: the device's code
    // The written word is not the device's text "OC_SOMETHING_ELSE", yet both read as Invalid, so
    // the entry counts as unchanged. A comparison of the texts would leave a change here.
    EXPECT_EQ(unknown.Value, "OC_NUL");
    EXPECT_EQ(unknown.Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxOCCpshCmd[1]));
    EXPECT_EQ(ChangeCount(), 0);

    panel->cbxOCCdfltBhv->setCurrentIndex(5);
    EXPECT_EQ(OccEntry(k::kDefault).Value, "OC_NO_FUNC");
    EXPECT_TRUE(IsMarkedChanged(panel->cbxOCCdfltBhv));
    panel->cbxOCCdfltBhv->setCurrentIndex(2);
    EXPECT_EQ(OccEntry(k::kDefault).Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(OccPanelTest, HeartbeatIsKeptWithOneDecimalWithinItsRange) {
    SetOnDevice(k::kHeartbeat, "12.6");
    Reload();
    ShowOcc();
    model::CpEntry& heartbeat = OccEntry(k::kHeartbeat);
    // The box shows 12.6 rounded to 13, but showing it must not write the rounded number back, or
    // opening the page would count as an edit.
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("13"));
    EXPECT_EQ(heartbeat.Value, "12.6");
    EXPECT_EQ(ChangeCount(), 0);

    // 7000 is above the range, so both the box and the entry take 6553, and a step up from there
    // stays put.
    Type(panel->txtOCCtime, QStringLiteral("7000"));
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("6553"));
    EXPECT_EQ(heartbeat.Value, "6553.0");
    EXPECT_TRUE(IsMarkedChanged(panel->txtOCCtime));
    EXPECT_EQ(ChangeCount(), 1);
    emit panel->updnOCCtime->UpClick();
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("6553"));

    // An emptied box is given 1 by the time it loses the focus. Two steps down from 1 end at 0, so
    // the value does not go negative.
    Type(panel->txtOCCtime, QString());
    Leave(panel->txtOCCtime);
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("1"));
    EXPECT_EQ(heartbeat.Value, "1.0");
    emit panel->updnOCCtime->DownClick();
    emit panel->updnOCCtime->DownClick();
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("0"));
    EXPECT_EQ(heartbeat.Value, "0.0");
}

TEST_F(OccPanelTest, EditsRoundTripThroughSaveAndLoad) {
    ShowOcc();
    panel->chkOCCmapInput[4]->click();
    panel->optOCCswiTog[5]->click();
    panel->cbxOCCdrpCmd[6]->setCurrentIndex(4);
    Type(panel->txtOCCtime, QStringLiteral("90"));
    // Four edits in four different entries; two edits in one entry would count once.
    ASSERT_EQ(ChangeCount(), 4);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    Reload();
    ShowOcc();
    EXPECT_TRUE(panel->chkOCCmapInput[4]->isChecked());
    EXPECT_TRUE(panel->optOCCswiTog[5]->isChecked());
    EXPECT_EQ(panel->cbxOCCdrpCmd[6]->currentIndex(), 4);
    EXPECT_EQ(panel->txtOCCtime->text(), QStringLiteral("90"));
    EXPECT_EQ(OccEntry(k::kHeartbeat).DeviceValue, "90.0");
    // Read from the device's property, not the model, to show that the save reached it: input
    // index 4 sets positions 4 and 12.
    EXPECT_EQ(OccEntry(k::kMapInput).Property->Value(), "0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0");
    EXPECT_EQ(ChangeCount(), 0);
    // The element type is spelled out because the controls have different pointer types, from
    // which no common one would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{panel->chkOCCmapInput[4], panel->optOCCswiTog[5],
                                                            panel->cbxOCCdrpCmd[6], panel->txtOCCtime})
        EXPECT_FALSE(IsMarkedChanged(control)) << control->objectName().toStdString();
}

}  // namespace
}  // namespace tavex::editors::test::occ_panel
