/*
 * Drives the push-button panel through its selectors, value boxes and steppers and checks that
 * widgets, working bytes, code tables and change count agree. Most tests write device values,
 * reload, show a block and then edit it, comparing the count with one taken after the fill. A
 * command setting is one type byte, one byte in half percents and a signed 16-bit angle in
 * fiftieths of a degree, which explains the byte values expected here. Values the codec refuses
 * must leave the state untouched, and edits must survive a save and a reload.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "editors/fields/input_error.h"
#include "editors/swi/swi_panel.h"
#include "mainwindow/main_window_captions.h"
#include "save/save_device_model.h"
#include "support/control_caption.h"
#include "support/program_states.h"
#include "swi_fixture.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::swi_panel {
namespace {

using widgets::IsMarkedChanged;
using Bytes = std::vector<std::uint8_t>;
namespace k = swi::swi_entry;

TEST_F(SwiPanelTest, ShowCommandValueFieldsShowsAndHidesOnlyItsPair) {
    ShowSwi(0);
    // For the two command sets the first box of a pair is 10 * set + 2 * position, so set 1 at
    // position 4 gives boxes 18 and 19.
    panel->ShowCommandValueFields(1, 4, "ON");
    for (int i : {18, 19}) {
        EXPECT_TRUE(!panel->txtSWIval[i]->isHidden()) << i;
        EXPECT_TRUE(!panel->lblSWIval[i]->isHidden()) << i;
    }
    // Set 2 has the single pair 20 and 21 whatever the position, so the second call, at position
    // 3, hides what the first one showed.
    panel->ShowCommandValueFields(2, 0, "ON");
    panel->ShowCommandValueFields(2, 3, "OFF");
    for (int i : {20, 21}) EXPECT_FALSE(!panel->txtSWIval[i]->isHidden()) << i;
    // A lower-case state or an unknown set changes nothing.
    panel->ShowCommandValueFields(0, 0, "on");
    panel->ShowCommandValueFields(3, 0, "ON");
    EXPECT_FALSE(!panel->txtSWIval[0]->isHidden());
}

TEST_F(SwiPanelTest, FillShowsTheBlockAndCountsNothing) {
    SetDeviceBytes(2, 3, {0x07, 0x00, 0x00, 0x00});            // first command, hold: user defined
    SetDeviceBytes(2, k::kDefault, {0x02, 0xC8, 0x23, 0x29});  // default: user defined
    // 0x64 is 100 half percents, so 50 %. 0xFC18 is -1000 as a signed number, and -1000 / 50 gives
    // -20 degrees.
    SetDeviceBytes(2, 1, {0x05, 0x64, 0xFC, 0x18});            // first command, press: Value 50 %, -20 deg
    SetDeviceText(2, k::kMaxOut, "80.0");
    SetDeviceText(2, k::kLongPush, "05");
    SetDeviceText(2, k::kMaxSendTime, "60.5");
    SetDeviceText(2, k::kInvert, "ST_ON");
    Reload();
    // These two go straight into the model after Reload and before the fill, which reads them to
    // check and disable the type options.
    tavex::test::Model().Modules().at(0).List(BlockListKind::SWI).at(2).NvHubCount = 2;
    tavex::test::Model().Pairs.SwiNvType.Current(0, 2) = 117;
    const std::int32_t count = ChangeCount();
    ShowSwi(2);

    EXPECT_EQ(ChangeCount(), count);
    EXPECT_EQ(Unsaved(), 0);
    for (const model::CpEntry& e :
         tavex::test::Model().Modules().at(0).List(BlockListKind::SWI).at(2).Entries)
        EXPECT_EQ(e.Changed, 0) << e.Value;

    EXPECT_TRUE(panel->optSWInvType[1]->isChecked());
    EXPECT_FALSE(panel->optSWInvType[0]->isEnabled());
    EXPECT_FALSE(panel->optSWInvType[1]->isEnabled());
    EXPECT_EQ(panel->txtSWInvType->text().toStdString(), "(NV-Type: 117)");

    struct Shown {
        QComboBox* box;
        const char* text;
    };
    for (const Shown& c :
         {Shown{panel->cbxSWIstCmd[2], "user defined"}, Shown{panel->cbxSWIdfltBhv, "user defined"},
          Shown{panel->cbxSWIstCmd[0], "Value"}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(c.box->currentText().toStdString(), c.text);
        EXPECT_TRUE(c.box->isEnabled());
        EXPECT_FALSE(IsMarkedChanged(c.box));
    }
    // The ten fixed commands take indexes 0 to 9, and "user defined" is appended behind them.
    EXPECT_EQ(panel->cbxSWIdfltBhv->currentIndex(), 10);
    EXPECT_EQ(panel->txtSWIval[0]->text().toStdString(), "50");
    EXPECT_EQ(panel->txtSWIval[1]->text().toStdString(), "-20");
    EXPECT_FALSE(!panel->txtSWIval[20]->isHidden());
    EXPECT_EQ(panel->txtSWIval[40]->text().toStdString(), "80.0");
    EXPECT_EQ(panel->txtSWIval[51]->text().toStdString(), "05");
    // The maximum send time is shown in whole numbers, so 60.5 appears as 60. The fill must not
    // write the shortened text back, which the unchanged entries above confirm.
    EXPECT_EQ(panel->txtSWIval[61]->text().toStdString(), "60");
    EXPECT_TRUE(panel->chkSWIinvert->isChecked());
    EXPECT_FALSE(!panel->txtSWI[0]->isHidden());
}

TEST_F(SwiPanelTest, FillTakesTheMapMarksFromThisBlock) {
    SetDeviceText(1, k::kMapInput, "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0");
    Reload();
    ShowSwi(1);
    EXPECT_TRUE(panel->chkSWImapIn[0]->isChecked());
    EXPECT_FALSE(panel->chkSWImapIn[1]->isChecked());
    EXPECT_FALSE(!panel->lblSWI[77]->isHidden());
    EXPECT_EQ(panel->txtSWImapInputString->text().toStdString(), "1 0 0 0 0 0 0 0   1 0 0 0 0 0 0 0");

    // A working map that differs from the device marks its letter, box and selectors ...
    Entry(1, k::kMapInput).Value = "1 1 0 0 0 0 0 0 1 0 0 0 0 0 0 0";
    ShowSwi(1);
    EXPECT_TRUE(IsMarkedChanged(panel->lblSWI[81]));
    EXPECT_TRUE(IsMarkedChanged(panel->chkSWImapIn[1]));
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIfuncOnOff[0]));
    EXPECT_TRUE(!panel->lblSWI[77]->isHidden());
    // ... and another block shown next leaves none of those marks.
    ShowSwi(0);
    EXPECT_FALSE(IsMarkedChanged(panel->lblSWI[81]));
    EXPECT_FALSE(IsMarkedChanged(panel->chkSWImapIn[1]));
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIfuncOnOff[0]));
}

TEST_F(SwiPanelTest, SelectorsCountOneChangeAndCountBack) {
    // The device starts at On. Off and then Stop keep the count at one because both changes fall
    // on the same entry, and picking On again matches the device and takes the count back.
    SetDeviceBytes(0, 1, {0x01, 0x00, 0x00, 0x00});
    Reload();
    ShowSwi(0);
    QComboBox* press = panel->cbxSWIstCmd[0];
    const std::int32_t base = ChangeCount();
    struct Step {
        const char* text;
        Bytes bytes;
        std::int32_t counted;
        bool marked;
    };
    const Step steps[] = {{"Off", {0x00, 0, 0, 0}, 1, true},
                          {"Stop", {0x04, 0, 0, 0}, 1, true},
                          {"On", {0x01, 0, 0, 0}, 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        press->setCurrentIndex(press->findText(QString::fromLatin1(s.text)));
        EXPECT_EQ(Working(0, 1), s.bytes);
        EXPECT_EQ(ChangeCount() - base, s.counted);
        EXPECT_EQ(Entry(0, 1).Changed, s.counted ? -1 : 0);
        EXPECT_EQ(IsMarkedChanged(press), s.marked);
        EXPECT_EQ(tavex::test::Model().Pairs.SwiStPshCmd.Current(0, 0), press->currentIndex());
    }
}

TEST_F(SwiPanelTest, ValueWithEmptyBoxesEncodesZeroAndTypedValuesReencode) {
    ShowSwi(0);
    QComboBox* second = panel->cbxSWIndCmd[3];  // second command, long hold: entry 9, boxes 16 and 17
    for (QLineEdit* box : {panel->txtSWIval[16], panel->txtSWIval[17]}) box->setEnabled(false);
    panel->txtSWIval[16]->setText(QString());
    // An empty box and a lone minus sign are both read as 0 when Value is picked, and the boxes
    // then show that 0 without an error box being needed.
    panel->txtSWIval[17]->setText(QStringLiteral("-"));
    for (QLineEdit* box : {panel->txtSWIval[16], panel->txtSWIval[17]}) box->setEnabled(true);
    second->setCurrentIndex(7);
    EXPECT_EQ(Working(0, 9), (Bytes{0x05, 0x00, 0x00, 0x00}));
    EXPECT_EQ(panel->txtSWIval[16]->text().toStdString(), "0");
    EXPECT_EQ(panel->txtSWIval[17]->text().toStdString(), "0");
    EXPECT_TRUE(!panel->txtSWIval[16]->isHidden());
    EXPECT_TRUE(IsMarkedChanged(second));
    EXPECT_TRUE(IsMarkedChanged(panel->txtSWIval[17]));

    Type(panel->txtSWIval[16], QStringLiteral("40"));
    Type(panel->txtSWIval[17], QStringLiteral("15"));
    // 40 % is 80 half percents, 0x50. 15 degrees is 15 * 50 = 750, 0x02EE.
    EXPECT_EQ(Working(0, 9), (Bytes{0x05, 0x50, 0x02, 0xEE}));
    Type(panel->txtSWIval[16], QStringLiteral("150"));  // clamped to 100
    EXPECT_EQ(panel->txtSWIval[16]->text().toStdString(), "100");
    // The clamped 100 % becomes 200, 0xC8. The angle bytes stay because both boxes are encoded
    // together from their present texts.
    EXPECT_EQ(Working(0, 9), (Bytes{0x05, 0xC8, 0x02, 0xEE}));
    EXPECT_EQ(tavex::test::Model().Pairs.SwiNdLngHldCmd.Current(0, 0), 7);
}

TEST_F(SwiPanelTest, UserDefinedRoundTripRestoresTheDeviceBytes) {
    const Bytes device{0x02, 0xC8, 0x23, 0x29};
    SetDeviceBytes(3, 6, device);
    Reload();
    ShowSwi(3);
    QComboBox* press = panel->cbxSWIndCmd[0];
    ASSERT_EQ(press->currentIndex(), 10);
    const std::int32_t base = ChangeCount();
    press->setCurrentIndex(2);  // On
    EXPECT_EQ(ChangeCount(), base + 1);
    EXPECT_EQ(press->count(), 11);  // "user defined" stays pickable
    // The bytes behind "user defined" cannot be rebuilt from the boxes, so this pick has to bring
    // back the device's own bytes, and with them the unchanged state.
    press->setCurrentIndex(10);
    EXPECT_EQ(Working(3, 6), device);
    EXPECT_EQ(ChangeCount(), base);
    EXPECT_EQ(Entry(3, 6).Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(press));
    EXPECT_EQ(tavex::test::Model().Pairs.SwiNdPshCmd.Current(0, 3), 10);
}

TEST_F(SwiPanelTest, RefusedEncodeLeavesEverythingAsItWas) {
    // 255 half percents are 127.5 %, shown rounded as 128. Going back, 128 % would need 256, one
    // more than a byte can hold.
    SetDeviceBytes(0, 2, {0x05, 0xFF, 0x00, 0x00});  // setting byte 255 shows as 128 %
    Reload();
    ShowSwi(0);
    QComboBox* drop = panel->cbxSWIstCmd[1];
    ASSERT_EQ(panel->txtSWIval[2]->text().toStdString(), "128");
    drop->setCurrentIndex(1);  // Off
    const Bytes before = Working(0, 2);
    const std::int32_t count = ChangeCount();
    drop->setCurrentIndex(7);  // Value from 128 %: the codec refuses
    EXPECT_EQ(InputErrors(), 1);
    EXPECT_EQ(drop->currentIndex(), 1);
    EXPECT_EQ(Working(0, 2), before);
    EXPECT_EQ(ChangeCount(), count);
    // The entry is still marked from the earlier pick of Off. The refused pick neither adds to the
    // count nor clears that change.
    EXPECT_EQ(Entry(0, 2).Changed, -1);
    EXPECT_EQ(tavex::test::Model().Pairs.SwiStDrpCmd.Current(0, 0), 1);
    EXPECT_TRUE(IsMarkedChanged(drop));
    EXPECT_FALSE(!panel->txtSWIval[2]->isHidden());
}

TEST_F(SwiPanelTest, TypedLimitsAndTimesStoreTheirValues) {
    ShowSwi(0);
    struct Case {
        int box;
        int k;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // Boxes 40 to 42 store half steps between 0.5 and 100.0 but keep the typed text, so 12.7 is
    // stored as 12.5 and 12.3 as 12.0. The time boxes write a limited value back, as with 15
    // becoming 10.0, yet leave a valid 2 as typed although 2.0 is stored.
    const Case cases[] = {
        {40, k::kMaxOut, "12.7", "12.5", "12.7"},
        {40, k::kMaxOut, "12.3", "12.0", "12.3"},
        {41, k::kMinOut, "0", "0.5", "0"},
        {42, k::kStepValue, "150", "100.0", "150"},
        {50, k::kShortPush, "15", "10.0", "10.0"},
        {50, k::kShortPush, "2", "2.0", "2"},
        {51, k::kLongPush, "200", "120", "120"},
        {60, k::kMinSendTime, "7000", "6553.0", "6553.0"},
        {61, k::kMaxSendTime, "7000", "6553.0", "6553"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(c.box));
        Type(panel->txtSWIval[c.box], QString::fromLatin1(c.typed));
        EXPECT_EQ(Entry(0, c.k).Value, c.stored);
        EXPECT_EQ(panel->txtSWIval[c.box]->text().toStdString(), c.shown);
    }
}

TEST_F(SwiPanelTest, SteppingFollowsTheGridAndCountsBack) {
    SetDeviceBytes(0, 1, {0x05, 0x64, 0xEE, 0x6C});  // Value 50 %, -90 deg
    Reload();
    ShowSwi(0);
    const std::int32_t base = ChangeCount();
    // One step is a whole percent: 51 % is 102, 0x66, and the angle bytes stay as they are.
    // Stepping down again restores the device bytes, so count and marks go back too.
    emit panel->updnSWIval[0]->UpClick();
    EXPECT_EQ(panel->txtSWIval[0]->text().toStdString(), "51");
    EXPECT_EQ(Working(0, 1), (Bytes{0x05, 0x66, 0xEE, 0x6C}));
    EXPECT_EQ(ChangeCount(), base + 1);
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIstCmd[0]));
    emit panel->updnSWIval[0]->DownClick();
    EXPECT_EQ(Working(0, 1), (Bytes{0x05, 0x64, 0xEE, 0x6C}));
    EXPECT_EQ(ChangeCount(), base);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIstCmd[0]));
    EXPECT_FALSE(IsMarkedChanged(panel->txtSWIval[1]));

    Type(panel->txtSWIval[40], QStringLiteral("1.3"));
    // Stepping up from 1.3 lands on the grid at 1.5 and not at 1.8.
    emit panel->updnSWIval[40]->UpClick();
    EXPECT_EQ(panel->txtSWIval[40]->text().toStdString(), "1.5");
    EXPECT_EQ(Entry(0, k::kMaxOut).Value, "1.5");
    Type(panel->txtSWIval[41], QStringLiteral("0.5"));
    // 0.5 is the lower limit, so stepping down changes neither the box nor the entry.
    emit panel->updnSWIval[41]->DownClick();
    EXPECT_EQ(panel->txtSWIval[41]->text().toStdString(), "0.5");
    EXPECT_EQ(Entry(0, k::kMinOut).Value, "0.5");
}

TEST_F(SwiPanelTest, UnreadableDeviceTextIsShownAndCountsAsDifferent) {
    // Texts the device may hold although they are no numbers.
    for (auto [k, text] : {std::pair{k::kMaxOut, "abc"}, {k::kMaxSendTime, "x1"}}) {
        // Inside this loop k is the entry number and hides the namespace alias of the same name.
        // Value and DeviceValue get the same text so that the entry starts out unchanged.
        Entry(0, k).Value = text;
        Entry(0, k).DeviceValue = text;
    }
    ShowSwi(0);
    EXPECT_EQ(panel->txtSWIval[40]->text().toStdString(), "abc");
    EXPECT_EQ(panel->txtSWIval[61]->text().toStdString(), "x1");
    const std::int32_t base = ChangeCount();
    Type(panel->txtSWIval[40], QStringLiteral("5"));
    EXPECT_EQ(Entry(0, k::kMaxOut).Value, "5.0");
    // A device text that is no number cannot equal the typed one, so the entry counts as changed,
    // and the failed reading must not bring up an error box.
    EXPECT_EQ(Entry(0, k::kMaxOut).Changed, -1);
    EXPECT_EQ(ChangeCount(), base + 1);
    EXPECT_EQ(InputErrors(), 0);
}

TEST_F(SwiPanelTest, ADisabledSelectorChangesNothing) {
    ShowSwi(0);
    const Bytes before = Working(0, 1);
    const std::int32_t count = ChangeCount();
    panel->cbxSWIstCmd[0]->setEnabled(false);
    panel->cbxSWIstCmd[0]->setCurrentIndex(2);
    panel->cbxSWIstCmd[0]->setEnabled(true);
    EXPECT_EQ(Working(0, 1), before);
    EXPECT_EQ(ChangeCount(), count);
}

TEST_F(SwiPanelTest, ValueRoundTripsThroughSaveAndLoad) {
    ShowSwi(4);
    panel->cbxSWIstCmd[0]->setCurrentIndex(7);
    Type(panel->txtSWIval[0], QStringLiteral("40"));
    Type(panel->txtSWIval[1], QStringLiteral("15"));
    // The command and its two typed values belong to one entry, so three edits count as one
    // change.
    ASSERT_EQ(ChangeCount(), 1);

    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    EXPECT_TRUE(summary.NotWritten.empty());
    // The device property is checked before Reload, so this proves the save itself. The lines
    // after Reload prove the way back into the boxes.
    EXPECT_EQ(Entry(4, 1).Property->RawValue(), (Bytes{0x05, 0x50, 0x02, 0xEE}));
    Reload();
    ShowSwi(4);
    EXPECT_EQ(panel->cbxSWIstCmd[0]->currentText().toStdString(), "Value");
    EXPECT_EQ(panel->txtSWIval[0]->text().toStdString(), "40");
    EXPECT_EQ(panel->txtSWIval[1]->text().toStdString(), "15");
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIstCmd[0]));
}

TEST_F(SrcOnSwiPanelTest, AnSrcBlockEditsOnlyTheSrcListAndTables) {
    Click(QStringLiteral("SRC_0_1"));
    model::BlockRecord& src = tavex::test::Model().Modules().at(0).List(BlockListKind::SRC).at(1);
    model::ValueTables& pairs = tavex::test::Model().Pairs;
    const std::int32_t swiCode = pairs.SwiStPshCmd.Current(0, 1);
    panel->cbxSWIstCmd[0]->setCurrentIndex(8);  // Ref. drive
    // These bytes start with 0x05, as a Value does, and share 0xFF with the 128 % case elsewhere
    // in the tests. The angle bytes 0x7FFF are what sets Ref. drive apart, so the whole setting
    // has to be compared.
    EXPECT_EQ(src.Entries.at(1).RawValue, (Bytes{0x05, 0xFF, 0x7F, 0xFF}));
    EXPECT_EQ(pairs.SrcStPshCmd.Current(0, 1), 8);
    // The SWI table is read at the same slot and block number, where a write to the wrong table
    // would land.
    EXPECT_EQ(pairs.SwiStPshCmd.Current(0, 1), swiCode);
    EXPECT_EQ(ChangeCount(), 1);
}

TEST_F(SwiPanelTest, TheLanguageCaptionsBothPages) {
    // This resource gives text number n as "Tn", so a caption shows which number it was taken
    // from.
    tavex::test::Language().LanguageResource = std::make_shared<NumberedTexts>();
    mainwindow::SetMainWindowCaptions(*window);
    int checked = 0;
    for (const mainwindow::PanelCaptionSetter& setter : mainwindow::PanelCaptionSetters()) {
        const std::string name = setter.name;
        if (name != "SetSwiPanelTexts" && name != "SetSwiCommandTexts") continue;
        for (const mainwindow::CaptionAssignment& a : setter.captions) {
            SCOPED_TRACE(a.control.toStdString());
            const QObject* control = window->findChild<QObject*>(a.control);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(tavex::test::CaptionOf(control), QStringLiteral("T%1").arg(a.text));
            ++checked;
        }
    }
    // The setters are picked by name, so after a renaming the loop could pass without checking
    // anything. The fixed total guards against that and has to be adjusted when captions are added
    // or removed.
    EXPECT_EQ(checked, 33);
    EXPECT_EQ(panel->lblSWIval[1]->text(), QStringLiteral("°"));
    // Language() is reached from outside the fixture, so the numbered texts are taken out again
    // once the test is done.
    tavex::test::Language().LanguageResource.reset();
}

}  // namespace
}  // namespace tavex::editors::test::swi_panel
