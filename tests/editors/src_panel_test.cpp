/*
 * Checks how radio input blocks are edited on the push-button panel, from the command encoder up
 * to a save and reload. A command entry holds four raw bytes: a code byte, the percent setting
 * times two, and the rotation in degrees times 50 as a signed 16-bit number, high byte first. The
 * tests prepare device bytes or texts, reload, show a block, then call the encoder directly or
 * work the boxes, selectors and step buttons. They compare the working entry with its device side,
 * since the Changed flag, the marks and the change count all follow from that difference.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "editors/fields/input_error.h"
#include "editors/swi/src_command.h"
#include "editors/swi/swi_panel.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "swi_fixture.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test::src_panel {
namespace {

using widgets::IsMarkedChanged;
using Bytes = std::vector<std::uint8_t>;
namespace k = swi::swi_entry;

// A radio input module in slot 0 (module digit 8), so the SRC blocks are SRC_0_0 to SRC_0_7; they
// are shown on the push-button panel.
class SrcPanelTest : public SrcOnSwiPanelTest {
  protected:
    static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
};

// Runs the codes 0 to 10 through the encoder on one entry and compares the bytes. Code 7 is the
// one that uses the two texts: 50 and -45 give 50 * 2 = 100 = 0x64 and -45 * 50 = -2250 = 0xF736.
// The other codes write fixed bytes, which is why code 4 succeeds with "x" and "y".
TEST_F(SrcPanelTest, EncodeSrcCommandWritesTheBytesOfEveryCode) {
    SetDeviceBytes(2, 1, {0x06, 0x00, 0x00, 0x00});  // shown as "user defined"
    Reload();
    ShowSrc(2);
    const ShownBlock& shown = panel->Shown();
    struct Case {
        int code;
        const char* setting;
        const char* rotation;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, "", "", {0xFE, 0x00, 0x00, 0x00}},       {1, "", "", {0x00, 0x00, 0x00, 0x00}},
        {2, "", "", {0x01, 0x00, 0x00, 0x00}},       {3, "", "", {0x02, 0xC8, 0x23, 0x28}},
        {4, "x", "y", {0x03, 0xC8, 0x23, 0x28}},     {5, "", "", {0x04, 0x00, 0x00, 0x00}},
        {6, "", "", {0x02, 0xFF, 0x7F, 0xFF}},       {7, "100", "-180", {0x05, 0xC8, 0xDC, 0xD8}},
        {7, "100", "180", {0x05, 0xC8, 0x23, 0x28}}, {7, "50", "-1", {0x05, 0x64, 0xFF, 0xCE}},
        {7, "0", "90", {0x05, 0x00, 0x11, 0x94}},    {7, "50", "-45", {0x05, 0x64, 0xF7, 0x36}},
        {7, "0", "0", {0x05, 0x00, 0x00, 0x00}},     {8, "", "", {0x05, 0xFF, 0x7F, 0xFF}},
        {9, "", "", {0xFF, 0x00, 0x00, 0x00}},       {10, "", "", {0x06, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " " + c.setting + "/" + c.rotation);
        // Set 0, event 0 addresses entry 1. Code 10 comes last and must give 06 00 00 00, the
        // bytes the device was given above, although code 9 has just left FF 00 00 00 in the
        // entry.
        ASSERT_EQ(swi::EncodeSrcCommand(shown, 0, 0, c.code, c.setting, c.rotation, '.'),
                  EncodeResult::Stored);
        EXPECT_EQ(Working(2, 1), c.bytes);
        if (c.code != 10) {
            EXPECT_EQ(values::DecodeCommand({c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]}), c.code);
        }
    }
    // The encoder only writes bytes: the flag, the count, the table and the device side stay.
    EXPECT_EQ(Entry(2, 1).Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
    // The command table still says 10, "user defined", as it was filled when the block was shown;
    // writing bytes does not refresh it.
    EXPECT_EQ(tavex::test::Model().Pairs.SrcStPshCmd.Current(0, 2), 10);
    EXPECT_EQ(Entry(2, 1).DeviceRawValue, (Bytes{0x06, 0x00, 0x00, 0x00}));
    // The SWI list of the module is not there to be written at all.
    EXPECT_TRUE(tavex::test::Model().Modules().at(0).List(BlockListKind::SWI).empty());
}

TEST_F(SrcPanelTest, EncodeSrcCommandChoosesTheEntryBySetAndEvent) {
    ShowSrc(1);
    const ShownBlock& shown = panel->Shown();
    struct Case {
        int set;
        int event;
        int k;  // -1: nothing is written
    };
    // Sets 0 and 1 have five events each, starting at entries 1 and 6, so set 1 with event 4 is 6
    // + 4 = 10. Set 2 leads to entry 19 whatever the event. Set 0 with event 5 must be refused, or
    // 1 + 5 would land on entry 6, the first of set 1.
    const Case cases[] = {{0, 0, 1},  {0, 4, 5},  {1, 0, 6},  {1, 4, 10},  {2, 0, 19},
                          {2, 3, 19}, {2, 7, 19}, {0, 5, -1}, {1, -1, -1}, {3, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + "/" + std::to_string(c.event));
        // All entries are copied before the call, so a write to a wrong entry shows up as well as
        // a missing one.
        std::vector<Bytes> before;
        for (const model::CpEntry& e : Block(1).Entries) before.push_back(e.RawValue);
        const EncodeResult result = swi::EncodeSrcCommand(shown, c.set, c.event, 9, "", "", '.');
        EXPECT_EQ(result, c.k < 0 ? EncodeResult::NoEntry : EncodeResult::Stored);
        for (int i = 0; i < static_cast<int>(before.size()); ++i) {
            if (i == c.k)
                EXPECT_EQ(Working(1, i), (Bytes{0xFF, 0x00, 0x00, 0x00}));
            else
                EXPECT_EQ(Working(1, i), before[static_cast<std::size_t>(i)]) << "entry " << i;
        }
    }
}

// A refused setting or rotation must leave the old bytes whole, so the encoder checks both texts
// before it touches the entry. The bounds keep the scaled numbers in their fields: 127 * 2 = 254
// fits a byte where 128 * 2 = 256 does not, and 655 * 50 = 32750 fits a signed 16-bit number where
// 656 * 50 = 32800 does not.
TEST_F(SrcPanelTest, EncodeSrcCommandChecksEverythingBeforeItWrites) {
    ShowSrc(0);
    ShownBlock shown = panel->Shown();
    // A good command goes in first, so the refusals below have known bytes to preserve: 20 percent
    // is 0x28 and 10 degrees is 500 = 0x01F4.
    ASSERT_EQ(swi::EncodeSrcCommand(shown, 0, 1, 7, "20", "10", '.'), EncodeResult::Stored);
    const Bytes stored = Working(0, 2);
    struct Case {
        const char* setting;
        const char* rotation;
        char separator;
    };
    // Setting 0 to 127 and rotation -655 to 655, both numbers; anything else leaves the entry.
    const Case refused[] = {{"128", "0", '.'},   {"-1", "0", '.'},  {"50", "656", '.'},
                            {"50", "-656", '.'}, {"abc", "0", '.'}, {"50", "", '.'},
                            {"50", "-", '.'},    {"1,5", "0", '.'}, {"1.5", "0", ','}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.setting) + "/" + c.rotation);
        EXPECT_EQ(swi::EncodeSrcCommand(shown, 0, 1, 7, c.setting, c.rotation, c.separator),
                  EncodeResult::Refused);
        EXPECT_EQ(Working(0, 2), stored);
    }
    EXPECT_EQ(swi::EncodeSrcCommand(shown, 0, 1, 7, "127", "655", '.'), EncodeResult::Stored);
    EXPECT_EQ(Working(0, 2), (Bytes{0x05, 0xFE, 0x7F, 0xEE}));
    // Fractions are rounded before scaling: 50,5 becomes 50 and is stored as 0x64, not as 101 =
    // 0x65, and -0,4 becomes 0.
    EXPECT_EQ(swi::EncodeSrcCommand(shown, 0, 1, 7, "50,5", "-0,4", ','), EncodeResult::Stored);
    EXPECT_EQ(Working(0, 2), (Bytes{0x05, 0x64, 0x00, 0x00}));

    // A command entry without four bytes on either side, a block that is gone or one of another
    // kind: nothing is written.
    Entry(0, 3).DeviceRawValue.resize(3);
    Entry(0, 4).RawValue.clear();
    // Event 2 of set 0 is entry 3, whose device side was cut to three bytes; event 3 is entry 4,
    // whose working bytes were cleared.
    EXPECT_EQ(swi::EncodeSrcCommand(shown, 0, 2, 9, "", "", '.'), EncodeResult::NoEntry);
    EXPECT_EQ(swi::EncodeSrcCommand(shown, 0, 3, 9, "", "", '.'), EncodeResult::NoEntry);
    EXPECT_EQ(Entry(0, 4).RawValue, Bytes{});
    ShownBlock gone = shown;
    gone.block = 8;
    EXPECT_EQ(swi::EncodeSrcCommand(gone, 0, 0, 9, "", "", '.'), EncodeResult::NoEntry);
    gone = shown;
    gone.slot = 3;
    EXPECT_EQ(swi::EncodeSrcCommand(gone, 0, 0, 9, "", "", '.'), EncodeResult::NoEntry);
    ShownBlock otherKind = shown;
    otherKind.kind = BlockListKind::SWI;
    EXPECT_EQ(swi::ShownSrcBlock(otherKind), nullptr);
    EXPECT_EQ(swi::EncodeSrcCommand(otherKind, 0, 0, 9, "", "", '.'), EncodeResult::NoEntry);
}

TEST_F(SrcPanelTest, FillShowsTheWorkingBytesAndCountsNothing) {
    struct Pair {
        int k;
        Bytes bytes;
        int box;
        const char* percent;
        const char* degrees;
    };
    // The boxes come in pairs, percent then degrees: entry k of the commands starts at box 2 * (k
    // - 1), so entry 7 uses 12 and 13, while the default command uses 20 and 21. The last two rows
    // hold halves, which go to the even neighbour: 0x65 is 50.5 and shows 50, 0x67 is 51.5 and
    // shows 52, and 0x004B is 1.5 and shows 2.
    const Pair pairs[] = {{1, {0x05, 0x64, 0xF7, 0x36}, 0, "50", "-45"},
                          {7, {0x05, 0x65, 0x00, 0x19}, 12, "50", "0"},
                          {k::kDefault, {0x05, 0x67, 0x00, 0x4B}, 20, "52", "2"}};
    for (const Pair& p : pairs) SetDeviceBytes(3, p.k, p.bytes);
    SetDeviceBytes(3, 3, {0x07, 0x00, 0x00, 0x00});  // first command, hold: user defined
    SetDeviceText(3, k::kMaxOut, "100");
    SetDeviceText(3, k::kLongPush, "1");
    Reload();
    // Unsaved working values show as they stand: the maximum 100.0 against 100 is no difference, the
    // long push time 1.0 against 1 is one.
    Entry(3, k::kMaxOut).Value = "100.0";
    Entry(3, k::kLongPush).Value = "1.0";
    Entry(3, k::kLongPush).Changed = -1;
    // The count is set by hand to match the one flagged entry. Showing the block must neither add
    // to it nor recompute flags for the others.
    tavex::test::Model().ChangeCount = 1;
    ShowSrc(3);

    EXPECT_EQ(tavex::test::Model().CurrentBlockKind, 8);
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(Unsaved(), 0);
    for (const model::CpEntry& e : Block(3).Entries)
        if (&e != &Entry(3, k::kLongPush)) {
            EXPECT_EQ(e.Changed, 0) << e.Value;
        }
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.box);
        EXPECT_EQ(Text(panel->txtSWIval[p.box]), p.percent);
        EXPECT_EQ(Text(panel->txtSWIval[p.box + 1]), p.degrees);
        EXPECT_FALSE(panel->txtSWIval[p.box]->isHidden());
        EXPECT_FALSE(IsMarkedChanged(panel->txtSWIval[p.box]));
    }
    // Entry 3 belongs to the third selector. Its code byte 0x07 matches none of the listed
    // commands, so the selector says so and the percent box of that pair stays hidden.
    EXPECT_EQ(panel->cbxSWIstCmd[2]->currentText().toStdString(), "user defined");
    EXPECT_TRUE(panel->txtSWIval[4]->isHidden());
    EXPECT_EQ(Text(panel->txtSWIval[40]), "100.0");
    EXPECT_FALSE(IsMarkedChanged(panel->txtSWIval[40]));
    EXPECT_TRUE(IsMarkedChanged(panel->txtSWIval[51]));
}

// The map is 16 flags, eight inputs for the first function and the same eight for the second,
// shown with a wider gap between the halves. An input is checked when either half names it: flags
// 0 and 9 check inputs 0 and 1, since 9 - 8 = 1. A selector shows a letter when its half names one
// input, and the warning appears in the row that uses three inputs.
TEST_F(SrcPanelTest, FillShowsTheMapping) {
    struct Case {
        const char* map;
        const char* shown;
        std::vector<int> checked;
        bool warning;
        const char* first;  // the input selectors' texts; "" for empty
        const char* second;
    };
    const Case cases[] = {
        {"1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0", "1 0 0 0 0 0 0 0   0 1 0 0 0 0 0 0", {0, 1}, false, "A", "B"},
        {"1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0", "1 1 0 0 0 0 0 0   0 0 1 0 0 0 0 0", {0, 1, 2}, true, "", ""},
        {"0 0 0 1 0 1 0 0 0 0 0 0 0 0 0 0", "0 0 0 1 0 1 0 0   0 0 0 0 0 0 0 0", {3, 5}, false, "", ""},
        {"1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0   1 0 0 0 0 0 0 0", {0}, false, "A", "A"},
        {"", "   ", {}, false, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // Both sides get the same map, so nothing may be marked in these rounds; the marks are
        // tested after the loop with two different maps.
        Entry(5, k::kMapInput).Value = c.map;
        Entry(5, k::kMapInput).DeviceValue = c.map;
        ShowSrc(5);
        EXPECT_EQ(Text(panel->txtSWImapInputString), c.shown);
        for (int i = 0; i < swi::SwiPanel::kInputs; ++i) {
            const bool on = std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end();
            EXPECT_EQ(panel->chkSWImapIn[i]->isChecked(), on) << i;
            // The connection lines drawn for an input carry the same state as its check box, in
            // their "assigned" property.
            for (int line : swi::InputLineIndices(i))
                EXPECT_EQ(panel->lineSWI[line]->property("assigned").toBool(), on) << line;
        }
        EXPECT_EQ(panel->lblSWI[77]->isHidden(), !c.warning);
        EXPECT_EQ(panel->cbxSWIfuncOnOff[0]->currentText().toStdString(), c.first);
        EXPECT_EQ(panel->cbxSWIfuncOnOff[1]->currentText().toStdString(), c.second);
        EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIfuncOnOff[0]));
    }
    // Input A kept in the first half but dropped from the second: its letter is marked.
    Entry(5, k::kMapInput).DeviceValue = "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0";
    Entry(5, k::kMapInput).Value = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    ShowSrc(5);
    EXPECT_TRUE(IsMarkedChanged(panel->lblSWI[80]));
    EXPECT_FALSE(IsMarkedChanged(panel->lblSWI[81]));
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIfuncOnOff[1]));
}

// Typing into the pair of the first command's press event, one step after the other: the box shows
// the number brought into range, and the entry holds both boxes encoded.
TEST_F(SrcPanelTest, TypedPairValuesAreBroughtIntoRangeAndEncoded) {
    ShowSrc(0);
    // Index 7 selects the command with a setting and a rotation.
    panel->cbxSWIstCmd[0]->setCurrentIndex(7);
    // An emptied box and a lone "-" become 0 and 1 when the edit ends.
    struct Step {
        int box;
        const char* typed;
        const char* shown;
        Bytes bytes;
    };
    // The steps build on each other, because an edit in one box encodes both: after -45 degrees,
    // the 150 in the percent box is cut to 100 = 0xC8 while F7 36 stays in place. The lone "-"
    // ends as 1 degree, 1 * 50 = 0x0032.
    const Step steps[] = {
        {0, "50", "50", {0x05, 0x64, 0x00, 0x00}},   {1, "-45", "-45", {0x05, 0x64, 0xF7, 0x36}},
        {0, "150", "100", {0x05, 0xC8, 0xF7, 0x36}}, {1, "-200", "-180", {0x05, 0xC8, 0xDC, 0xD8}},
        {0, "", "0", {0x05, 0x00, 0xDC, 0xD8}},      {1, "-", "1", {0x05, 0x00, 0x00, 0x32}},
        {1, "", "0", {0x05, 0x00, 0x00, 0x00}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.typed) + " in box " + std::to_string(s.box));
        QLineEdit* box = panel->txtSWIval[s.box];
        box->setFocus();
        Type(box, QString::fromLatin1(s.typed));
        Leave(box);
        EXPECT_FALSE(Locked());
        EXPECT_EQ(Text(box), s.shown);
        EXPECT_EQ(Working(0, 1), s.bytes);
    }
    // Seven edits in two boxes have touched a single entry, so they count once.
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(InputErrors(), 0);
}

// The limit and time fields, in both decimal separators: what the entry stores and what the box
// shows once the typed edit ended, an emptied box included: the limits keep what was typed.
TEST_F(SrcPanelTest, LimitsAndTimesAreNormalised) {
    struct Case {
        int box;
        int k;
        const char* typed;  // "." stands for the decimal separator
        const char* stored;
        const char* shown;  // nullptr: the box keeps what was typed
    };
    // The output limits are kept in steps of 0.5, rounded down, so 99.9 is stored as 99.5 and 2.7
    // as 2.5, while the box still shows the typed text. The long push time is a whole number, so
    // "007" becomes 7. The heartbeat "30" is stored as "30.0" but shown without the decimal.
    const Case cases[] = {
        {40, k::kMaxOut, "", "1.0", nullptr},
        {41, k::kMinOut, "0", "0.5", nullptr},
        {41, k::kMinOut, "0.3", "0.5", nullptr},
        {41, k::kMinOut, "150", "100.0", nullptr},
        {41, k::kMinOut, "2.7", "2.5", nullptr},
        {40, k::kMaxOut, "99.9", "99.5", nullptr},
        {42, k::kStepValue, ".", "1.0", nullptr},
        {50, k::kShortPush, "12", "10.0", "10.0"},
        {50, k::kShortPush, "", "1.0", "1"},
        {50, k::kShortPush, "2.5", "2.5", nullptr},
        {51, k::kLongPush, "007", "7", "7"},
        {51, k::kLongPush, "200", "120", "120"},
        {60, k::kMinSendTime, "7000", "6553.0", "6553.0"},
        {60, k::kMinSendTime, "0.5", "0.5", nullptr},
        {61, k::kMaxSendTime, "30", "30.0", "30"},
    };
    for (const char* separator : {".", ","}) {
        // The separator is set before the block is loaded and shown, so the stored texts and the
        // boxes both use it in this round.
        tavex::test::Language().DecimalSeparator = separator;
        Reload();
        ShowSrc(0);
        // Writes a table text in the separator of this round, so "2.5" is typed and expected as
        // "2,5" in the second one.
        auto local = [separator](const char* text) {
            QString s = QString::fromLatin1(text);
            return s.replace(QLatin1Char('.'), QLatin1String(separator));
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(c.box) + " with " + separator);
            QLineEdit* box = panel->txtSWIval[c.box];
            box->setFocus();
            Type(box, local(c.typed));
            Leave(box);
            EXPECT_EQ(QString::fromStdString(Entry(0, c.k).Value), local(c.stored));
            EXPECT_EQ(box->text(), c.shown ? local(c.shown) : local(c.typed));
        }
    }
}

TEST_F(SrcPanelTest, TypingTheDeviceValueBackUncounts) {
    SetDeviceText(2, k::kLongPush, "7");
    SetDeviceText(2, k::kMaxSendTime, "30");
    SetDeviceText(2, k::kMaxOut, "80");
    Reload();
    ShowSrc(2);
    struct Case {
        int box;
        int k;
        const char* away;
        const char* back;
    };
    // The text typed back need not equal the device's. "007" is cut to 7, and 80.2 is rounded down
    // to 80.0, which is the same number as the device's 80.
    const Case cases[] = {
        {51, k::kLongPush, "8", "007"}, {61, k::kMaxSendTime, "31", "30"}, {40, k::kMaxOut, "79", "80.2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Type(panel->txtSWIval[c.box], QString::fromLatin1(c.away));
        EXPECT_EQ(ChangeCount(), 1);
        EXPECT_EQ(Unsaved(), -1);
        // With a zero appended, "8" becomes "80": a second different value for an entry that is
        // already counted.
        Type(panel->txtSWIval[c.box], QString::fromLatin1(c.away) + "0");
        EXPECT_EQ(ChangeCount(), 1);  // still different: counted once
        Type(panel->txtSWIval[c.box], QString::fromLatin1(c.back));
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_EQ(Entry(2, c.k).Changed, 0);
        EXPECT_FALSE(IsMarkedChanged(panel->txtSWIval[c.box]));
    }
}

TEST_F(SrcPanelTest, SteppingBackToTheDeviceValueUncounts) {
    SetDeviceBytes(1, 1, {0x05, 0x64, 0x00, 0x00});  // first command, press: Value 50 %, 0 degrees
    SetDeviceBytes(1, k::kDefault, {0x05, 0x00, 0x00, 0x00});
    Reload();
    // Device texts in forms the device may hold.
    Entry(1, k::kMaxOut).DeviceValue = "99.50";
    Entry(1, k::kLongPush).DeviceValue = "10.0";
    ShowSrc(1);
    // One step up turns 0 degrees into 1, stored as 50 = 0x0032. The selector and both boxes are
    // marked together because they show the same four bytes.
    emit panel->updnSWIval[1]->UpClick();
    EXPECT_EQ(Working(1, 1), (Bytes{0x05, 0x64, 0x00, 0x32}));
    EXPECT_EQ(ChangeCount(), 1);
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cbxSWIstCmd[0]), static_cast<QWidget*>(panel->txtSWIval[0]),
          static_cast<QWidget*>(panel->txtSWIval[1])})
        EXPECT_TRUE(IsMarkedChanged(w));
    emit panel->updnSWIval[0]->UpClick();  // still different: not counted twice
    EXPECT_EQ(ChangeCount(), 1);
    // Both boxes have to go back before the entry equals the device again; undoing the percent
    // alone would leave the rotation at 0x0032.
    emit panel->updnSWIval[0]->DownClick();
    emit panel->updnSWIval[1]->DownClick();
    EXPECT_EQ(Working(1, 1), (Bytes{0x05, 0x64, 0x00, 0x00}));
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_EQ(Entry(1, 1).Changed, 0);
    for (QWidget* w :
         {static_cast<QWidget*>(panel->cbxSWIstCmd[0]), static_cast<QWidget*>(panel->txtSWIval[0]),
          static_cast<QWidget*>(panel->txtSWIval[1])})
        EXPECT_FALSE(IsMarkedChanged(w));

    emit panel->updnSWIval[21]->DownClick();
    EXPECT_EQ(Working(1, k::kDefault), (Bytes{0x05, 0x00, 0xFF, 0xCE}));
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIdfltBhv));
    // One percent is stored as 2. The rotation must still be -1 degree, FF CE, since the encoder
    // writes both halves of the pair anew.
    emit panel->updnSWIval[20]->UpClick();  // the percent box of the same pair keeps the rotation
    EXPECT_EQ(Working(1, k::kDefault), (Bytes{0x05, 0x02, 0xFF, 0xCE}));
    EXPECT_EQ(ChangeCount(), 1);

    // The maximum stepped to 99.5 equals the device's 99.50 as a number.
    Type(panel->txtSWIval[40], QStringLiteral("99"));
    // The default command changed above still counts, so the maximum makes two; when it returns to
    // the device's number, one remains.
    EXPECT_EQ(ChangeCount(), 2);
    emit panel->updnSWIval[40]->UpClick();
    EXPECT_EQ(Entry(1, k::kMaxOut).Value, "99.5");
    EXPECT_EQ(ChangeCount(), 1);
    // The long push time compares texts: 10 is not the device's 10.0.
    Type(panel->txtSWIval[51], QStringLiteral("9"));
    emit panel->updnSWIval[51]->UpClick();
    EXPECT_EQ(Entry(1, k::kLongPush).Value, "10");
    EXPECT_EQ(Entry(1, k::kLongPush).Changed, -1);
    // The heartbeat steps in whole seconds and is kept with one decimal.
    Type(panel->txtSWIval[61], QStringLiteral("29"));
    emit panel->updnSWIval[61]->UpClick();
    EXPECT_EQ(Text(panel->txtSWIval[61]), "30");
    EXPECT_EQ(Entry(1, k::kMaxSendTime).Value, "30.0");
}

TEST_F(SrcPanelTest, UnreadableTextsAndMissingBytesEndWithoutWriting) {
    // A device text that is no number counts as different; a working one is shown as stored.
    Entry(4, k::kStepValue).Value = "abc";
    Entry(4, k::kStepValue).DeviceValue = "abc";
    Entry(4, k::kShortPush).DeviceValue = "x";
    ShowSrc(4);
    EXPECT_EQ(Text(panel->txtSWIval[42]), "abc");
    Type(panel->txtSWIval[50], QStringLiteral("2"));
    EXPECT_EQ(Entry(4, k::kShortPush).Value, "2.0");
    EXPECT_EQ(Entry(4, k::kShortPush).Changed, -1);
    EXPECT_TRUE(IsMarkedChanged(panel->txtSWIval[50]));
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(InputErrors(), 0);

    // A command entry read without its four device bytes: neither a pick nor a typed value writes.
    panel->cbxSWIndCmd[1]->setCurrentIndex(7);
    ASSERT_FALSE(panel->txtSWIval[12]->isHidden());
    Entry(4, 7).DeviceRawValue.resize(2);
    const Bytes before = Working(4, 7);
    // The pick above may have been counted, so the later check compares with this number and not
    // with a fixed one.
    const std::int32_t count = ChangeCount();
    Type(panel->txtSWIval[12], QStringLiteral("40"));
    panel->cbxSWIndCmd[1]->setCurrentIndex(2);
    EXPECT_EQ(Working(4, 7), before);
    EXPECT_EQ(ChangeCount(), count);
    // The refused pick also has to be undone on screen: the selector returns to 7, or it would
    // show a command the entry does not hold.
    EXPECT_EQ(panel->cbxSWIndCmd[1]->currentIndex(), 7);
    EXPECT_EQ(InputErrors(), 0);
}

// As a user: click an SRC node, edit the first command's percent, and type the device value back.
TEST_F(SrcPanelTest, EditingAPercentCountsAndTypingItBackUncounts) {
    SetDeviceBytes(6, 1, {0x05, 0x50, 0x02, 0xEE});  // Value 40 %, 15 degrees
    Reload();
    ShowSrc(6);
    QLineEdit* percent = panel->txtSWIval[0];
    ASSERT_EQ(Text(percent), "40");
    ASSERT_FALSE(percent->isHidden());
    percent->setFocus();
    // The number grows key by key, as a user types it, and the half-typed 4 is a valid percent of
    // its own. Passing through it, on the way out and on the way back, must not disturb the count.
    Type(percent, QStringLiteral("4"));
    Type(percent, QStringLiteral("45"));
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(Unsaved(), -1);
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIstCmd[0]));
    // 45 percent is 90 = 0x5A; the 15 degrees, 15 * 50 = 750 = 0x02EE, are carried over from the
    // other box.
    EXPECT_EQ(Working(6, 1), (Bytes{0x05, 0x5A, 0x02, 0xEE}));
    Type(percent, QStringLiteral("4"));
    Type(percent, QStringLiteral("40"));
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIstCmd[0]));
    EXPECT_FALSE(IsMarkedChanged(percent));
    EXPECT_FALSE(IsMarkedChanged(panel->txtSWIval[1]));
}

TEST_F(SrcPanelTest, ValueRoundTripsThroughSaveAndLoad) {
    ShowSrc(7);
    panel->cbxSWIstCmd[0]->setCurrentIndex(7);
    Type(panel->txtSWIval[0], QStringLiteral("50"));
    Type(panel->txtSWIval[1], QStringLiteral("-45"));
    ASSERT_EQ(ChangeCount(), 1);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    // The device property is read before the reload, so a mistake in saving can be told from one
    // in loading.
    EXPECT_EQ(Entry(7, 1).Property->RawValue(), (Bytes{0x05, 0x64, 0xF7, 0x36}));
    Reload();
    ShowSrc(7);
    EXPECT_EQ(panel->cbxSWIstCmd[0]->currentText().toStdString(), "Value");
    EXPECT_EQ(Text(panel->txtSWIval[0]), "50");
    EXPECT_EQ(Text(panel->txtSWIval[1]), "-45");
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test::src_panel
