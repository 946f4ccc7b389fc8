/*
 * Follows the receive timeout of the weather block from the device into its box and back. A test
 * writes a text into the entry's Property, reloads, shows the block, types into txtWET, then
 * compares the box, the entry and the count of changes. SetTimeoutOnDevice, Reload and ShowWet
 * must run in that order, because the box shows what the last reload read.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "panel_fixture.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test {
namespace {

using widgets::IsMarkedChanged;

// Looked up anew on each call, so no test carries a reference across Reload(). The .at(0) throws
// on an empty list, so the test that clears the list must not call this afterwards.
model::CpEntry& WetEntry() {
    model::ModelState& m = tavex::test::Model();
    return m.Modules()
        .at(static_cast<std::size_t>(m.WeatherModule))
        .List(BlockListKind::WET)
        .at(0)
        .Entries.at(wet::wet_entry::kReceiveTimeout);
}

void SetTimeoutOnDevice(const std::string& text) {
    ASSERT_TRUE(WetEntry().Property);
    WetEntry().Property->SetValue(text);
}

class WetPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        wetPanel = wet::WetPanel::Of(window.get());
        ASSERT_NE(wetPanel, nullptr);
        ASSERT_TRUE(tavex::test::Model().WeatherBlockPresent);
    }
    wet::WetPanel* wetPanel = nullptr;
};

TEST_F(WetPanelTest, ShowsTheTimeoutInWholeSecondsWithTheNote) {
    tavex::test::Language().UiText[5348] = "This setting is valid for all sunblind outputs.";
    SetTimeoutOnDevice("60.0");
    Reload();
    ShowWet();
    EXPECT_EQ(wetPanel->txtWET->text(), QStringLiteral("60"));
    EXPECT_FALSE(IsMarkedChanged(wetPanel->txtWET));
    EXPECT_EQ(wetPanel->lblWETinfoText->text(),
              QStringLiteral("This setting is valid for all sunblind outputs."));
    EXPECT_EQ(WetEntry().Value, "60.0");
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(WetPanelTest, TypedTimeoutIsKeptWithOneDecimalAndComparedAsNumbers) {
    struct Case {
        const char* device;
        const char* typed;
        const char* shown;
        const char* stored;
        bool counts;
    };
    // 7000 is cut to the top of the range, 6553. In the last row the box keeps the leading zero of
    // 060 while the entry takes 60.0; as text that differs from the device's 60, as a number it
    // does not, so nothing counts as changed.
    const Case cases[] = {
        {"60.0", "61", "61", "61.0", true},
        {"60.0", "60", "60", "60.0", false},
        {"60.0", "7000", "6553", "6553.0", true},
        {"60", "060", "060", "60.0", false},  // the device's text without a decimal is the same number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " typed " + c.typed);
        SetTimeoutOnDevice(c.device);
        Reload();
        ShowWet();
        Type(wetPanel->txtWET, QString::fromLatin1(c.typed));
        EXPECT_EQ(wetPanel->txtWET->text().toStdString(), c.shown);
        EXPECT_EQ(WetEntry().Value, c.stored);
        // The flag holds -1 for true, not 1.
        EXPECT_EQ(WetEntry().Changed, c.counts ? -1 : 0);
        EXPECT_EQ(IsMarkedChanged(wetPanel->txtWET), c.counts);
        EXPECT_EQ(ChangeCount(), c.counts ? 1 : 0);
        EXPECT_EQ(tavex::test::Model().Modules().at(1).Unsaved, c.counts ? -1 : 0);
    }
}

TEST_F(WetPanelTest, ReturningToTheDeviceValueUncounts) {
    SetTimeoutOnDevice("60.0");
    Reload();
    ShowWet();
    Type(wetPanel->txtWET, QStringLiteral("61"));
    ASSERT_EQ(ChangeCount(), 1);
    Type(wetPanel->txtWET, QStringLiteral("60"));
    EXPECT_EQ(WetEntry().Value, "60.0");
    EXPECT_EQ(WetEntry().Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(wetPanel->txtWET));
    EXPECT_EQ(ChangeCount(), 0);

    Type(wetPanel->txtWET, QString());
    EXPECT_EQ(WetEntry().Value, "60.0");  // kept while the user types on
    // Leaving ends the edit: the empty box becomes 1, which differs from the device's 60.0, so the
    // count goes from 0 to 1.
    Leave(wetPanel->txtWET);
    EXPECT_EQ(wetPanel->txtWET->text(), QStringLiteral("1"));
    EXPECT_EQ(WetEntry().Value, "1.0");
    EXPECT_EQ(ChangeCount(), 1);
}

TEST_F(WetPanelTest, KeysAndStepsStayWithinTheField) {
    ShowWet();
    QLineEdit* box = wetPanel->txtWET;
    box->selectAll();
    // The letter, the minus and both decimal marks are refused; only the 7 gets through and
    // replaces the selected text.
    QTest::keyClicks(box, QStringLiteral("a-.,7"));
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(WetEntry().Value, "7.0");

    Type(box, QStringLiteral("6553"));
    // Emitting the signal takes the place of a click on the arrow. A step up at 6553 and a step
    // down at 0 change nothing.
    emit wetPanel->updnWET->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("6553"));
    Type(box, QStringLiteral("0"));
    emit wetPanel->updnWET->DownClick();
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    emit wetPanel->updnWET->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(WetEntry().Value, "1.0");
}

TEST_F(WetPanelTest, AnEmptyWeatherListShowsNoNodeAndWritesNothing) {
    ShowWet();
    model::ModelState& m = tavex::test::Model();
    // Cleared after the block is shown, so the typing below meets a panel whose entry is gone.
    m.Modules().at(static_cast<std::size_t>(m.WeatherModule)).List(BlockListKind::WET).clear();
    Type(wetPanel->txtWET, QStringLiteral("99"));
    EXPECT_EQ(ChangeCount(), 0);
    window->BuildDeviceTree();
    EXPECT_EQ(window->FindTreeNode(QStringLiteral("WET_%1_0").arg(m.WeatherModule)), nullptr);
}

TEST_F(WetPanelTest, TimeoutRoundTripsThroughSaveAndLoad) {
    ShowWet();
    Type(wetPanel->txtWET, QStringLiteral("75"));
    // Proves that 75 differs from the loaded value; otherwise the checks after the reload could
    // pass with nothing saved.
    ASSERT_EQ(ChangeCount(), 1);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    Reload();
    ShowWet();
    EXPECT_EQ(wetPanel->txtWET->text(), QStringLiteral("75"));
    EXPECT_EQ(WetEntry().DeviceValue, "75.0");
    EXPECT_EQ(WetEntry().Property->Value(), "75.0");
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test
