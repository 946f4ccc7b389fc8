/*
 * Checks the panel of an SBC block, whose rows each join a combo and position boxes into one entry
 * text. Tests write the device's properties, then Reload and Show, and compare entry texts, marks
 * and the change count after picks and typing. Three groups of rows follow different rules: the
 * safety rows, the third of them with an extra "Automatic" entry, and the scene rows, whose
 * entries are elements of one property. The main risk when changing the panel is to give one row
 * another row's rule for marks or for "SET_NUL".
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "editors/sbc/sbc_panel.h"
#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::sbc_panel {
namespace {

using widgets::IsMarkedChanged;
namespace k = sbc::sbc_entry;

// An AC blind module in slot 0; its first controller block is shown.
class SbcPanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB724700860400"; }
    void SetUp() override {
        PanelTest::SetUp();
        const std::pair<int, const char*> texts[] = {{9064, "Up"},       {9065, "Down"},
                                                     {9066, "Stop"},     {9067, "No action"},
                                                     {9068, "Position"}, {3111, "Automatic"}};
        for (const auto& [number, text] : texts) tavex::test::Language().UiText[number] = text;
        panel = sbc::SbcPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
    }

    // Slot 0, first block: the same one that Show clicks as "SBC_0_0".
    static model::CpEntry& Entry(int k) {
        return tavex::test::Model().Modules().at(0).List(BlockListKind::SBC).at(0).Entries.at(k);
    }
    static void SetDevice(int k, const std::string& text) {
        model::CpEntry& entry = Entry(k);
        ASSERT_TRUE(entry.Property) << k;
        // Entries from kDevScene on are elements of one shared property, so kDevScene + 2 writes
        // element 2; the entries below it have a property value of their own. In front of "::" the
        // compiler looks for a namespace or type, so k:: is the namespace although the parameter
        // is also called k.
        if (k >= k::kDevScene)
            entry.Property->SetElementValue(k - k::kDevScene, text);
        else
            entry.Property->SetValue(text);
    }
    void Show() { Click(QStringLiteral("SBC_0_0")); }

    // Borrowed from the window; not deleted here.
    sbc::SbcPanel* panel = nullptr;
};

// The same "SET_NUL" text reads differently by row: "user defined" in the visor and scene rows,
// "Automatic" in the override row.
TEST_F(SbcPanelTest, SetNulIsUserDefinedInAllRowsButTheOverrideCell) {
    SetDevice(k::kVisorPos, "SET_NUL 0.0 0.00");
    SetDevice(k::kOvrStpState, "SET_NUL 0.0 0.00");
    SetDevice(k::kDevScene + 1, "SET_NUL 0.0 0.00");
    SetDevice(k::kDevScene + 2, "SET_STATE 30.0 45.00");
    Reload();
    Show();
    struct Case {
        QComboBox* combo;
        int count;
        const char* text;
    };
    // Both counts of 6 are five fixed entries and one more, but the sixth differs: added for a
    // text without an entry in rows 0 and 1 of their groups, a regular choice in cbxSBCsafety[2].
    // The scene at Position needs no extra and has 5.
    const Case cases[] = {{panel->cbxSBCsafety[0], 6, "user defined"},
                          {panel->cbxSBCsafety[2], 6, "Automatic"},
                          {panel->cbxSBCdevSce[1], 6, "user defined"},
                          {panel->cbxSBCdevSce[2], 5, "Position"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        EXPECT_EQ(c.combo->count(), c.count);
        EXPECT_EQ(c.combo->currentText().toStdString(), c.text);
        EXPECT_FALSE(IsMarkedChanged(c.combo));
    }
    // Scene n uses the boxes 20 + 2n and 21 + 2n, so scene 2 has 24 for the value and 25 for the
    // rotation.
    EXPECT_EQ(panel->txtSBC[24]->text(), QStringLiteral("30"));
    EXPECT_EQ(panel->txtSBC[25]->text(), QStringLiteral("45"));
    EXPECT_TRUE(panel->txtSBC[25]->isEnabled());
    EXPECT_FALSE(panel->txtSBC[22]->isEnabled() || panel->lblSBC[17]->isEnabled());
    EXPECT_FALSE(panel->txtSBC[100]->isVisibleTo(panel->txtSBC[100]->parentWidget()));

    // Picking "user defined" on a "SET_NUL" text counts nothing: the code was held as user defined.
    panel->cbxSBCsafety[0]->setCurrentIndex(5);
    EXPECT_EQ(ChangeCount(), 0);
    // Typing in a scene's value box rebuilds its text.
    Type(panel->txtSBC[24], QStringLiteral("35"));
    EXPECT_EQ(Entry(k::kDevScene + 2).Value, "SET_STATE 35.0 45.00");
    // The rotation box is marked too although its 45 is unchanged, because the marks follow the
    // row's whole text.
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSBCdevSce[2]) && IsMarkedChanged(panel->txtSBC[25]));
    EXPECT_EQ(ChangeCount(), 1);
}

// How picks and the show mark the boxes: the visor row keeps them when a differing pick leaves
// Position, the other rows clear them; the show marks a scene's boxes whenever the scene differs,
// an automatic position's boxes only at Position.
TEST_F(SbcPanelTest, BoxMarksFollowTheRowsOwnRules) {
    for (int k : {k::kVisorPos, k::kHeatPos, k::kDevScene}) SetDevice(k, "SET_STATE 30.0 45.00");
    Reload();
    Show();
    struct Row {
        QComboBox* combo;
        QLineEdit* value;
        // Expected right after the pick of Up, while the box still has its typed text.
        bool keepsMarks;
        // Expected after the next Show, which empties the box.
        bool showMarksEmptyBoxes;
    };
    const Row rows[] = {{panel->cbxSBCsafety[0], panel->txtSBC[10], true, false},
                        {panel->cbxSBCsafety[1], panel->txtSBC[12], false, false},
                        {panel->cbxSBCdevSce[0], panel->txtSBC[20], false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value->objectName().toStdString());
        // Typing 35 over 30 marks the box first; otherwise there would be no mark for the pick to
        // keep or clear.
        Type(r.value, QStringLiteral("35"));
        r.combo->setCurrentIndex(0);  // Up
        EXPECT_TRUE(IsMarkedChanged(r.combo));
        EXPECT_EQ(IsMarkedChanged(r.value), r.keepsMarks);
    }
    Show();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value->objectName().toStdString());
        EXPECT_TRUE(IsMarkedChanged(r.combo));
        // At Up the show leaves the boxes empty, unlike a pick, so a mark found here sits on an
        // empty box.
        EXPECT_TRUE(r.value->text().isEmpty());
        EXPECT_EQ(IsMarkedChanged(r.value), r.showMarksEmptyBoxes);
    }
    // One change from each row, though each was both typed in and picked.
    EXPECT_EQ(ChangeCount(), 3);
}

// Follows the override row from the device's "SET_NUL" to Up and back, then from a text that no
// entry matches.
TEST_F(SbcPanelTest, AutomaticWritesSetNulAndTheDevicesAutomaticUncounts) {
    SetDevice(k::kOvrStpState, "SET_NUL 0.0 0.00");
    Reload();
    Show();
    QComboBox* group = panel->cbxSBCsafety[2];
    group->setCurrentIndex(0);
    EXPECT_EQ(Entry(k::kOvrStpState).Value, "SET_STATE 0.0 180.00");
    EXPECT_EQ(ChangeCount(), 1);
    group->setCurrentIndex(5);
    EXPECT_EQ(Entry(k::kOvrStpState).Value, "SET_NUL 0.0 0.00");
    // The pair holds the code 7 for Automatic while its place in the list is 5. The two numbers
    // must not be used for one another.
    EXPECT_EQ(tavex::test::Model().Pairs.SbcVisorPos.Current(0, 0, 2), 7);
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(group));

    // From another text Automatic counts, and a user defined text keeps its own entry after it.
    SetDevice(k::kOvrStpState, "SET_STOP 5.0 0.00");
    Reload();
    Show();
    // Five fixed entries, Automatic at 5 and "user defined" at 6. The 5.0 in the device's text
    // keeps it from being taken for Stop.
    ASSERT_EQ(group->count(), 7);
    EXPECT_EQ(group->currentIndex(), 6);
    group->setCurrentIndex(5);
    // The pick removes "user defined" and leaves Automatic in place.
    EXPECT_EQ(group->count(), 6);
    EXPECT_EQ(Entry(k::kOvrStpState).Value, "SET_NUL 0.0 0.00");
    EXPECT_EQ(ChangeCount(), 1);
}

// Types numbers beyond a limit and expects the limit in the box and in the entry alike: 7000
// becomes 6553, and -50 becomes -40.
TEST_F(SbcPanelTest, BoxesClampToTheirRanges) {
    Show();
    struct Case {
        int box;
        const char* typed;
        const char* shown;
        int entry;
    };
    const Case cases[] = {{0, "7000", "6553", k::kAutoSetTm},
                          {2, "2000", "1023", k::kAutoActTm},
                          {3, "-50", "-40", k::kHeatTemp},
                          {4, "70000", "65534", k::kVisorLux}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(panel->txtSBC[c.box], QString::fromLatin1(c.typed));
        EXPECT_EQ(panel->txtSBC[c.box]->text().toStdString(), c.shown);
        EXPECT_EQ(Entry(c.entry).Value, c.shown);
    }
    // A second "-" is refused.
    QLineEdit* temperature = panel->txtSBC[3];
    // Behind the minus of "-40", so the result would be "--40".
    temperature->setCursorPosition(1);
    temperature->insert(QStringLiteral("-"));
    EXPECT_EQ(temperature->text(), QStringLiteral("-40"));
    // Steps stay within the design ranges of the position boxes.
    panel->cbxSBCdevSce[0]->setCurrentIndex(4);
    // The rotation box of scene 0 starts at its upper limit, so the step up has to leave it at
    // 180.
    Type(panel->txtSBC[21], QStringLiteral("180"));
    emit panel->updnSBC[21]->UpClick();
    EXPECT_EQ(panel->txtSBC[21]->text(), QStringLiteral("180"));
    emit panel->updnSBC[20]->DownClick();
    EXPECT_EQ(panel->txtSBC[20]->text(), QStringLiteral("0"));
}

// Sends a scene through the device to show that the element it is saved to is also the one it is
// loaded from.
TEST_F(SbcPanelTest, ASceneRoundTripsThroughSaveAndLoad) {
    Show();
    panel->cbxSBCdevSce[3]->setCurrentIndex(1);  // Down
    // Makes sure there is one change to save; without it the checks at the end could pass on an
    // untouched scene.
    ASSERT_EQ(ChangeCount(), 1);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    Reload();
    Show();
    // The text of Down, a value of 100 and a rotation of -180, now read as the device's own after
    // the Reload. That is why the combo has no mark and the count is 0.
    EXPECT_EQ(Entry(k::kDevScene + 3).DeviceValue, "SET_STATE 100.0 -180.00");
    EXPECT_EQ(panel->cbxSBCdevSce[3]->currentIndex(), 1);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSBCdevSce[3]));
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test::sbc_panel
