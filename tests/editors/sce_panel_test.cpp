/*
 * Drives the scene panel of a binary input module and checks the model entries behind it. A test
 * puts texts on the device properties and reloads, or writes them straight into the entries, then
 * fills the panel with ShowSce, and only after that clicks or types. Edits are compared on both
 * sides: what the box shows, and what the entry's Value, its Changed flag (-1 when it differs from
 * the device) and the change count say. The last test sends its edits through a save and a reload.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "editors/sce/sce_panel.h"
#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::sce_panel {
namespace {

using widgets::IsMarkedChanged;
namespace k = sce::sce_entry;

// Callers pass indices from sce_entry, such as kInputScene + 3 for the fourth input. Inside this
// function the parameter hides the namespace alias k.
model::CpEntry& SceEntry(int k) {
    return tavex::test::Model().Modules().at(0).List(BlockListKind::SCE).at(0).Entries.at(k);
}

// The input number serves twice, to find the entry and as the element index in its property: input
// 2 is entry kInputScene + 2 and element 2. Callers Reload before they show the block. A failed
// ASSERT leaves only this helper; the calling test runs on.
void SetInputOnDevice(int input, const std::string& text) {
    ASSERT_TRUE(SceEntry(k::kInputScene + input).Property);
    SceEntry(k::kInputScene + input).Property->SetElementValue(input, text);
}

void SetSaveTimeOnDevice(const std::string& text) {
    ASSERT_TRUE(SceEntry(k::kSaveTime).Property);
    SceEntry(k::kSaveTime).Property->SetValue(text);
}

// A binary input module in slot 0 ("2456"), with its scene block.
class ScePanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }
    // The base SetUp goes first because the panel is looked up in its window. A fatal failure here
    // keeps GoogleTest from running the test body, so the tests can use the pointer unchecked.
    void SetUp() override {
        PanelTest::SetUp();
        panel = sce::ScePanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
    }
    void ShowSce() { Click(QStringLiteral("SCE_0_0")); }
    sce::ScePanel* panel = nullptr;
};

TEST_F(ScePanelTest, ValuesOutsideTheScenesShowTheInputOffAndKeepTheirText) {
    const char* values[] = {"0", "", "-1", "256", "abc", "17", "255", "1"};
    const bool on[] = {false, false, false, false, false, true, true, true};
    // The texts a device could not hold are put into the model directly.
    for (int i = 0; i < sce::ScePanel::kInputs; ++i) {
        model::CpEntry& entry = SceEntry(k::kInputScene + i);
        entry.Value = entry.DeviceValue = values[i];
    }
    // Input 6 alone differs from its device text, "200" against "255", and carries the flag, so it
    // is the one whose box and check must be marked.
    SceEntry(k::kInputScene + 6).Value = "200";
    SceEntry(k::kInputScene + 6).Changed = -1;
    ShowSce();
    for (int i = 0; i < sce::ScePanel::kInputs; ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(panel->chkSCEinToScene[i]->isChecked(), on[i]);
        EXPECT_TRUE(panel->chkSCEinToScene[i]->isEnabled());
        EXPECT_EQ(panel->txtSCE[i]->isEnabled(), on[i]);
        EXPECT_EQ(panel->txtSCE[i]->text().toStdString(), on[i] ? SceEntry(k::kInputScene + i).Value : "");
        EXPECT_EQ(SceEntry(k::kInputScene + i).Value, i == 6 ? "200" : values[i]);
        const bool marked = i == 6;
        EXPECT_EQ(IsMarkedChanged(panel->txtSCE[i]), marked);
        EXPECT_EQ(IsMarkedChanged(panel->chkSCEinToScene[i]), marked);
    }
    // The flag above was set by hand without counting, so a count of 0 shows that filling the
    // panel does not count either.
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(ScePanelTest, SwitchingAnInputStoresOneOrZero) {
    SetInputOnDevice(2, "1");
    Reload();
    ShowSce();
    QCheckBox* check = panel->chkSCEinToScene[3];
    QLineEdit* box = panel->txtSCE[3];
    model::CpEntry& entry = SceEntry(k::kInputScene + 3);

    // Switching on stores "1" and selects it, so the next key replaces the number instead of
    // adding to it. Switching off stores "0", which is the device's value here, and the change is
    // taken back.
    check->click();
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->selectedText(), QStringLiteral("1"));
    EXPECT_EQ(entry.Value, "1");
    EXPECT_EQ(entry.Changed, -1);
    EXPECT_TRUE(IsMarkedChanged(box));
    EXPECT_TRUE(IsMarkedChanged(check));
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(tavex::test::Model().Modules().at(0).Unsaved, -1);

    Type(box, QStringLiteral("42"));
    EXPECT_EQ(entry.Value, "42");
    check->click();
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(entry.Value, "0");
    EXPECT_EQ(entry.Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(box));
    EXPECT_FALSE(IsMarkedChanged(check));
    EXPECT_EQ(ChangeCount(), 0);

    // The device's own "1": switching on is no change.
    panel->chkSCEinToScene[2]->click();
    // The first click switched the input off, storing "0" against the device's "1"; this one
    // brings "1" back and leaves nothing to count.
    panel->chkSCEinToScene[2]->click();
    EXPECT_EQ(SceEntry(k::kInputScene + 2).Value, "1");
    EXPECT_EQ(SceEntry(k::kInputScene + 2).Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(ScePanelTest, TypedSceneNumbersStayWithinOneTo255) {
    struct Case {
        const char* typed;
        const char* kept;
        bool counts;
    };
    const Case cases[] = {
        {"0", "1", true},     {"300", "255", true}, {"99999999999", "255", true},
        {"17", "17", false},   // the device's own number
        {"017", "017", true},  // compared as text
        {"18", "18", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetInputOnDevice(0, "17");
        Reload();
        ShowSce();
        // Typing 5 first moves the entry away from the device's 17, so the "17" case proves that a
        // counted change is taken back, not merely that nothing happened.
        Type(panel->txtSCE[0], QStringLiteral("5"));
        Type(panel->txtSCE[0], QString::fromLatin1(c.typed));
        EXPECT_EQ(panel->txtSCE[0]->text().toStdString(), c.kept);
        EXPECT_EQ(SceEntry(k::kInputScene).Value, c.kept);
        EXPECT_EQ(IsMarkedChanged(panel->chkSCEinToScene[0]), c.counts);
        EXPECT_EQ(ChangeCount(), c.counts ? 1 : 0);
    }
    // An empty box is left alone while the user is still typing; leaving it puts in the lowest
    // scene, 1.
    Type(panel->txtSCE[0], QString());
    EXPECT_EQ(panel->txtSCE[0]->text(), QString());
    Leave(panel->txtSCE[0]);
    EXPECT_EQ(panel->txtSCE[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(SceEntry(k::kInputScene).Value, "1");

    panel->txtSCE[0]->selectAll();
    // The letter, the minus sign and both decimal marks are refused, so only the 9 arrives and
    // replaces the selected "1".
    QTest::keyClicks(panel->txtSCE[0], QStringLiteral("a-.,9"));
    EXPECT_EQ(panel->txtSCE[0]->text(), QStringLiteral("9"));
}

TEST_F(ScePanelTest, SaveTimeIsKeptWithOneDecimalWithinZeroToTen) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    // A number in range stays as typed in the box while the entry gets one decimal: "3" is stored
    // as "3.0". A number out of range is replaced in both places, 12 by 10.0.
    const Case cases[] = {
        {"12", "10.0", "10.0"}, {"3", "3", "3.0"}, {".", "5.0", "5.0"}, {"2.5", "2.5", "2.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetSaveTimeOnDevice("2.5");
        Reload();
        ShowSce();
        ASSERT_EQ(panel->txtSCE[8]->text(), QStringLiteral("2.5"));
        Type(panel->txtSCE[8], QString::fromLatin1(c.typed));
        // A lone decimal mark waits for the next key until the box is left.
        if (std::string(c.typed) == ".") Leave(panel->txtSCE[8]);
        EXPECT_EQ(panel->txtSCE[8]->text().toStdString(), c.shown);
        EXPECT_EQ(SceEntry(k::kSaveTime).Value, c.stored);
        EXPECT_EQ(ChangeCount(), std::string(c.stored) == "2.5" ? 0 : 1);
    }
}

TEST_F(ScePanelTest, SaveTimeStepsByTenthsAndStopsAtTheLimits) {
    SetSaveTimeOnDevice("2.5");
    Reload();
    ShowSce();
    QLineEdit* box = panel->txtSCE[8];
    widgets::UpDownControl* upDown = panel->updnSCE8;
    // Emitting the signal steps the value without a mouse. One step up and one down must give
    // exactly the text "2.5" again, or the entry would stay counted as changed.
    emit upDown->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("2.6"));
    EXPECT_EQ(ChangeCount(), 1);
    emit upDown->DownClick();
    EXPECT_EQ(box->text(), QStringLiteral("2.5"));
    EXPECT_EQ(SceEntry(k::kSaveTime).Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);

    Type(box, QStringLiteral("10.0"));
    emit upDown->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("10.0"));
    Type(box, QStringLiteral("0.0"));
    emit upDown->DownClick();
    EXPECT_EQ(box->text(), QStringLiteral("0.0"));
    EXPECT_EQ(SceEntry(k::kSaveTime).Value, "0.0");
}

TEST_F(ScePanelTest, EditsRoundTripThroughSaveAndLoad) {
    ShowSce();
    panel->chkSCEinToScene[4]->click();
    Type(panel->txtSCE[4], QStringLiteral("33"));
    Type(panel->txtSCE[8], QStringLiteral("7"));
    // Switching input 4 on and typing 33 touch one entry, the save time another, so three edits
    // make two changes.
    ASSERT_EQ(ChangeCount(), 2);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    Reload();
    ShowSce();
    EXPECT_TRUE(panel->chkSCEinToScene[4]->isChecked());
    EXPECT_EQ(panel->txtSCE[4]->text(), QStringLiteral("33"));
    // Typing 7 left "7" in the box, but the stored text is "7.0", and that is what the panel shows
    // once it is filled again.
    EXPECT_EQ(panel->txtSCE[8]->text(), QStringLiteral("7.0"));
    EXPECT_EQ(SceEntry(k::kSaveTime).DeviceValue, "7.0");
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test::sce_panel
