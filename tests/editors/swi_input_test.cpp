// The push-button panel's input map, input selectors, output type, invert box and input-function
// presets, for SWI blocks and for SRC blocks on the same panel.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <vector>

#include "editors/swi/output_type_field.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "swi_fixture.h"
#include "values/map_input.h"

namespace tavex::editors::test::swi_input {
namespace {

using widgets::IsMarkedChanged;
namespace k = swi::swi_entry;

// Turns letters into flags, 'A' being input 0 and 'H' input 7, so MapText("C", "F") sets First[2]
// and Second[5]. The letters index the arrays unchecked, so they must stay within A to H. An empty
// string leaves that command without an input.
std::string MapText(const char* first, const char* second) {
    values::MapInputFlags flags;
    for (const char* p = first; *p; ++p) flags.First[*p - 'A'] = true;
    for (const char* p = second; *p; ++p) flags.Second[*p - 'A'] = true;
    return values::BuildMapInputText(flags);
}

// Joins the entries in list order, so one comparison such as "C F" covers their number, their
// texts and their order.
QString Entries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    return entries.join(' ');
}

class SwiInputTest : public SwiPanelTest {
  protected:
    void SetUp() override {
        SwiPanelTest::SetUp();
        // The text brings its own spaces and the panel adds more, which is why the expected
        // captions have two spaces on either side of "modified to".
        tavex::test::Language().UiText[5349] = " modified to ";
    }
    // Sets the device's map text and short push time of `block` and reads the device anew.
    void Prepare(int block, const std::string& map, const char* shortPush = nullptr) {
        // The device texts must be written before Reload, which reads them into the entries, and
        // the block is shown last so that the fill sees the new values. Without a short push time
        // the device keeps the one it has.
        SetDeviceText(block, k::kMapInput, map);
        if (shortPush) SetDeviceText(block, k::kShortPush, shortPush);
        Reload();
        ShowSwi(block);
    }
    // setChecked signals a change only when the state differs, so a step that repeats the current
    // state would test nothing.
    void Tick(int input, bool on) const { panel->chkSWImapIn[input]->setChecked(on); }
    // A pick in an input selector as the user makes it, also of the entry it shows.
    void Pick(int selector, const char* text) const {
        // Qt emits activated for a user's pick but not for setCurrentIndex, so it is emitted by
        // hand. It also goes out when the index stays the same, which the re-pick cases need
        // because currentIndexChanged is silent then.
        QComboBox* box = panel->cbxSWIfuncOnOff[selector];
        const int index = box->findText(QString::fromLatin1(text));
        ASSERT_GE(index, 0) << text << " in " << Entries(box).toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void Choose(int function) const {
        // As in Pick, setting the index alone does not emit activated, so the preset has to be
        // triggered explicitly.
        panel->cbxSWIfunct->setCurrentIndex(function);
        emit panel->cbxSWIfunct->activated(function);
    }
    std::string Selected(int selector) const {
        return panel->cbxSWIfuncOnOff[selector]->currentText().toStdString();
    }
    // isHidden asks for the label's own flag. isVisible would also be false whenever a parent
    // widget is not on screen.
    bool Warned() const { return !panel->lblSWI[77]->isHidden(); }
    bool LinesDark(int input) const {
        // An input is drawn with two line pieces and counts as dark when both carry the "assigned"
        // property. A property that was never set reads as false.
        const auto lines = swi::InputLineIndices(input);
        return panel->lineSWI[lines[0]]->property("assigned").toBool() &&
               panel->lineSWI[lines[1]]->property("assigned").toBool();
    }
    // The working flags of SWI block `block` as a map text.
    static std::string WorkingFlags(int block) {
        // Rebuilds the text from the flag tables, so tests can hold it against the map entry's
        // Value and catch the two copies of the mapping drifting apart.
        values::MapInputFlags flags;
        for (int i = 0; i < 8; ++i) {
            flags.First[i] = tavex::test::Model().Pairs.SwiMapFirst.Current(0, block, i);
            flags.Second[i] = tavex::test::Model().Pairs.SwiMapSecond.Current(0, block, i);
        }
        return values::BuildMapInputText(flags);
    }
};

// One ticked input serves both commands, two are given out in letter order, and with three or more
// the mapping stays frozen under a warning until at most two are left. The steps build on each
// other, so their order matters.
TEST_F(SwiInputTest, TickingAndClearingBoxesFollowsTheRules) {
    Prepare(0, MapText("", ""));
    const std::int32_t base = ChangeCount();
    struct Step {
        int input;
        bool on;
        const char* first;
        const char* second;
        bool warned;
        const char* entries;  // of both selectors
        const char* selected0;
        const char* selected1;
    };
    // In steps three to five the boxes hold C F H, then A C F H, then A F H, and the map stays at
    // C and F. Clearing A leaves F and H, so the map is derived again as F and H and the warning
    // goes.
    const Step steps[] = {
        {2, true, "C", "C", false, "C -", "C", "C"},
        {5, true, "C", "F", false, "C F", "C", "F"},
        {7, true, "C", "F", true, "C F", "C", "F"},  // a third input: nothing moves
        {0, true, "C", "F", true, "C F", "C", "F"},
        {2, false, "C", "F", true, "C F", "C", "F"},  // C keeps its flag although cleared
        {0, false, "F", "H", false, "F H", "F", "H"},
        {5, false, "H", "H", false, "H -", "H", "H"},
        {7, false, "", "", false, "-", "-", "-"},
    };
    for (const Step& s : steps) {
        // The trace counts inputs from one, so input 2, letter C, is reported as E3.
        SCOPED_TRACE(std::string(s.on ? "tick E" : "clear E") + std::to_string(s.input + 1));
        Tick(s.input, s.on);
        const std::string expected = MapText(s.first, s.second);
        EXPECT_EQ(Entry(0, k::kMapInput).Value, expected);
        EXPECT_EQ(WorkingFlags(0), expected);
        EXPECT_EQ(panel->txtSWImapInputString->text().toStdString(), values::MapInputDisplayText(expected));
        EXPECT_EQ(Warned(), s.warned);
        // The selectors offer the mapped letters, plus "-" when fewer than two inputs are mapped.
        // With no input left, "-" is the sole entry.
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Entries(panel->cbxSWIfuncOnOff[c]).toStdString(), s.entries);
        EXPECT_EQ(Selected(0), s.selected0);
        EXPECT_EQ(Selected(1), s.selected1);
        // The device map is empty here, so the entry counts as changed while the map differs from
        // that. Several steps on the same entry still add one to the count, and the last step
        // brings it back to base.
        const bool differs = expected != MapText("", "");
        EXPECT_EQ(Entry(0, k::kMapInput).Changed, differs ? -1 : 0);
        EXPECT_EQ(ChangeCount(), base + (differs ? 1 : 0));
    }
    // The lines follow the flags of the last state with at most two inputs.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(LinesDark(i)) << i;
    // The module's Unsaved flag stays at -1 although the last step has taken the change count back
    // to base, so the two must not be treated as the same thing.
    EXPECT_EQ(Unsaved(), -1);
}

// H is ticked as a third input and gets neither dark lines nor a change mark, because marks follow
// the mapping and not the tick. The letter label of input i is lblSWI[80 + i], hence 87 for H and
// 85 for F.
TEST_F(SwiInputTest, ATickedThirdInputIsDrawnAndMarkedAsUnassigned) {
    Prepare(0, MapText("C", "F"));
    Tick(7, true);
    EXPECT_TRUE(Warned());
    EXPECT_FALSE(LinesDark(7));
    EXPECT_TRUE(LinesDark(2));
    EXPECT_FALSE(IsMarkedChanged(panel->chkSWImapIn[7]));
    EXPECT_FALSE(IsMarkedChanged(panel->lblSWI[87]));
    EXPECT_EQ(Entry(0, k::kMapInput).Changed, 0);
    // A box whose input changes is marked with its letter.
    Tick(7, false);
    // With H already cleared, clearing F leaves C alone and the map goes from C and F to C and C.
    // F has lost its command, so its box and letter are marked.
    Tick(5, false);
    EXPECT_TRUE(IsMarkedChanged(panel->chkSWImapIn[5]));
    EXPECT_TRUE(IsMarkedChanged(panel->lblSWI[85]));
}

TEST_F(SwiInputTest, DisabledControlsChangeNothing) {
    // The count has to be set before the block is shown, since the fill is what disables the type
    // options of a bound block.
    tavex::test::Model().Modules().at(0).List(BlockListKind::SWI).at(2).NvHubCount = 1;  // bound: type fixed
    ShowSwi(2);
    const std::string map = Entry(2, k::kMapInput).Value;
    panel->chkSWImapIn[5]->setEnabled(false);
    panel->chkSWImapIn[5]->setChecked(true);
    panel->cbxSWIfuncOnOff[1]->setEnabled(false);
    // Being disabled does not stop setCurrentIndex or a signal emitted by hand, so the panel's
    // handlers themselves have to ignore a disabled control.
    Pick(1, "-");
    panel->cbxSWIfunct->setEnabled(false);
    Choose(0);
    // This option was disabled by the fill, and click() does nothing on a disabled button.
    panel->optSWInvType[1]->click();
    EXPECT_EQ(Entry(2, k::kMapInput).Value, map);
    EXPECT_EQ(tavex::test::Model().Pairs.SwiNvType.Current(0, 2), 95);
    // Code 2 is On, the command the block started with. Preset 0 would have put 0 here, so the 2
    // shows that it was not applied.
    EXPECT_EQ(tavex::test::Model().Pairs.SwiStPshCmd.Current(0, 2), 2);
    EXPECT_EQ(ChangeCount(), 0);
}

// With two inputs, picking the other command's letter swaps the two. With one input, either
// command may be set to "-", but not both, so the mapping never loses its last input through a
// selector.
TEST_F(SwiInputTest, InputSelectorPicks) {
    struct PickStep {
        int selector;
        const char* text;
    };
    struct Case {
        const char* what;
        std::string device;
        std::vector<PickStep> picks;
        const char* first;
        const char* second;
        const char* selected0;
        const char* selected1;
    };
    // In the refused case the first pick gives D and none. The second would leave no command with
    // an input, so the mapping stays and selector 0 shows D again. Picking D in selector 1 instead
    // gives D to both commands.
    const Case cases[] = {
        {"two inputs: E first swaps", MapText("B", "E"), {{0, "E"}}, "E", "B", "E", "B"},
        {"two inputs: swap back", MapText("B", "E"), {{0, "E"}, {1, "E"}}, "B", "E", "B", "E"},
        {"one input: second none", MapText("D", "D"), {{1, "-"}}, "D", "", "D", "-"},
        {"one input: first none", MapText("D", "D"), {{0, "-"}}, "", "D", "-", "D"},
        {"one input: neither refused", MapText("D", "D"), {{1, "-"}, {0, "-"}}, "D", "", "D", "-"},
        {"one input: both again", MapText("D", "D"), {{1, "-"}, {1, "D"}}, "D", "D", "D", "D"},
        // A pick of the letter a selector already shows keeps the mapping.
        {"re-pick of the first's letter", MapText("D", "D"), {{1, "-"}, {0, "D"}}, "D", "", "D", "-"},
        {"re-pick of the second's letter", MapText("D", "D"), {{0, "-"}, {1, "D"}}, "", "D", "-", "D"},
        {"re-pick with two inputs", MapText("B", "E"), {{0, "B"}}, "B", "E", "B", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses block 1, so the device map is written and read again to drop the edits
        // of the case before.
        Prepare(1, c.device);
        const std::int32_t base = ChangeCount();
        for (const PickStep& p : c.picks) Pick(p.selector, p.text);
        const std::string expected = MapText(c.first, c.second);
        EXPECT_EQ(Entry(1, k::kMapInput).Value, expected);
        EXPECT_EQ(WorkingFlags(1), expected);
        EXPECT_EQ(Selected(0), c.selected0);
        EXPECT_EQ(Selected(1), c.selected1);
        const bool differs = expected != c.device;
        EXPECT_EQ(ChangeCount(), base + (differs ? 1 : 0));
        // Both selectors show the state of one map entry, so they are marked together. In "one
        // input: second none" the first selector still shows D and is marked all the same.
        for (QComboBox* box : panel->cbxSWIfuncOnOff) EXPECT_EQ(IsMarkedChanged(box), differs);
    }
}

TEST_F(SwiInputTest, ATickAfterSelectorPicksDerivesTheFlagsAnew) {
    Prepare(1, MapText("B", "E"));
    Pick(0, "E");
    ASSERT_EQ(Entry(1, k::kMapInput).Value, MapText("E", "B"));
    // G is a third input, so ticking it leaves the swapped map E and B alone. Clearing it brings
    // the count back to two, and the map is derived from the ticked boxes in letter order. That
    // gives B and E, so the swap is lost and the entry equals the device again.
    Tick(6, true);
    Tick(6, false);
    EXPECT_EQ(Entry(1, k::kMapInput).Value, MapText("B", "E"));
    EXPECT_EQ(Entry(1, k::kMapInput).Changed, 0);
}

TEST_F(SwiInputTest, OutputTypeIsOnlyRecordedUntilTheSave) {
    const int block = 3;
    model::BlockRecord& record = tavex::test::Model().Modules().at(0).List(BlockListKind::SWI).at(block);
    const std::shared_ptr<lns::NetworkVariable> variable =
        device->Interface()->NetworkVariables()->Item(record.NvIndex);
    const std::string format = "ECHELON#FORMATTYPESPECIFIER#NV#" + std::to_string(variable->Index());
    // The format extension belongs to the variable's present type. It must outlive the clicks,
    // which change the working state alone, and go when the save writes the new type.
    device->Extensions()->Add(format);
    ShowSwi(block);
    ASSERT_TRUE(panel->optSWInvType[0]->isChecked());
    const std::int32_t base = ChangeCount();
    struct Step {
        int option;
        std::int16_t type;
        std::int32_t counted;
    };
    // 117 differs from the device's 95 and counts once, going back to 95 takes that count away,
    // and 117 counts again. The device variable keeps type 95 through all three steps.
    for (const Step& s : {Step{1, 117, 1}, Step{0, 95, 0}, Step{1, 117, 1}}) {
        SCOPED_TRACE(s.type);
        panel->optSWInvType[s.option]->click();
        EXPECT_EQ(tavex::test::Model().Pairs.SwiNvType.Current(0, block), s.type);
        EXPECT_EQ(record.NvSnvtId, s.type);
        EXPECT_NE(Entry(block, k::kNvType).Value.find("Index " + std::to_string(s.type) + ","),
                  std::string::npos);
        EXPECT_EQ(Entry(block, k::kNvType).Changed, s.counted ? -1 : 0);
        EXPECT_EQ(ChangeCount(), base + s.counted);
        // The caption names the last picked type even when that is the device's own, so the second
        // step reads "modified to" 95 although nothing is counted.
        EXPECT_EQ(panel->txtSWInvType->text().toStdString(),
                  "Chanl. 3  modified to  " + std::to_string(s.type));
        EXPECT_EQ(IsMarkedChanged(panel->optSWInvType[s.option]), s.counted == 1);
        EXPECT_FALSE(IsMarkedChanged(panel->optSWInvType[1 - s.option]));
        EXPECT_TRUE(device->Extensions()->Contains(format));
        EXPECT_EQ(variable->SnvtId(), 95);
    }
    // The type is set twice in a row: counted once.
    ASSERT_TRUE(swi::SetSwiNvType(panel->Shown(), 117));
    EXPECT_EQ(ChangeCount(), base + 1);
    // Another type records nothing.
    EXPECT_FALSE(swi::SetSwiNvType(panel->Shown(), 81));
    // SetSwiNvType reports the refused 81 by returning false and leaves the working type at 117.
    EXPECT_EQ(tavex::test::Model().Pairs.SwiNvType.Current(0, block), 117);

    ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
    EXPECT_EQ(variable->SnvtId(), 117);
    EXPECT_FALSE(device->Extensions()->Contains(format));
    Reload();
    ShowSwi(block);
    EXPECT_TRUE(panel->optSWInvType[1]->isChecked());
    EXPECT_EQ(panel->txtSWInvType->text().toStdString(), "(NV-Type: 117)");
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(SwiInputTest, InvertCountsAgainstTheDeviceState) {
    for (const char* device : {"ST_OFF", ""}) {
        SCOPED_TRACE(std::string("device \"") + device + "\"");
        Reload();
        // Written after Reload, which would replace it with the device's text. Value and
        // DeviceValue are set together so that the entry starts out unchanged.
        Entry(0, k::kInvert).Value = Entry(0, k::kInvert).DeviceValue = device;
        ShowSwi(0);
        // Anything other than ST_OFF is shown as ticked, so two different device texts can lead to
        // the same box state.
        const bool ticked = std::string(device) != "ST_OFF";
        ASSERT_EQ(panel->chkSWIinvert->isChecked(), ticked);
        panel->chkSWIinvert->click();
        EXPECT_EQ(Entry(0, k::kInvert).Value, ticked ? "ST_OFF" : "ST_ON");
        EXPECT_EQ(Entry(0, k::kInvert).Changed, -1);
        EXPECT_EQ(ChangeCount(), 1);
        EXPECT_TRUE(IsMarkedChanged(panel->chkSWIinvert));
        panel->chkSWIinvert->click();
        // The second click must bring back the device's own text and not just ST_ON or ST_OFF.
        // Otherwise a device text that is neither of these would stay counted as a change after
        // the user had undone it.
        EXPECT_EQ(Entry(0, k::kInvert).Value, device);
        EXPECT_EQ(Entry(0, k::kInvert).Changed, 0);
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_FALSE(IsMarkedChanged(panel->chkSWIinvert));
    }
}

TEST_F(SwiInputTest, PresetsSetCommandsMapTimeAndType) {
    struct Case {
        int function;
        int block;
        std::string deviceMap;
        const char* deviceShortPush;
        std::string map;
        const char* shortPush;
        std::int32_t counted;
        std::int16_t type;
        int recognised;  // at the next fill
    };
    // Every block starts with On and Off on press and a short push time of 0.5.
    const Case cases[] = {
        {1, 1, MapText("B", ""), "0.5", MapText("B", "B"), "0.5", 1, 95, 1},
        {3, 2, MapText("A", "B"), "0.0", MapText("A", "B"), "1.0", 9, 95, 3},
        {4, 3, MapText("", "A"), "0.0", MapText("A", "A"), "1.0", 10, 95, 4},
        {5, 4, MapText("A", "B"), "0.5", MapText("A", "B"), "0.5", 5, 117, 5},
        {7, 5, MapText("C", "C"), "0.5", MapText("C", ""), "0.0", 4, 95, 7},
        // Maps that do not fit the preset stay.
        {1, 6, MapText("B", "C"), "0.5", MapText("B", "C"), "0.5", 0, 95, 2},
        {7, 6, MapText("C", "D"), "0.0", MapText("C", "D"), "0.0", 2, 95, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.function) + " on block " + std::to_string(c.block));
        // Two cases use block 6. Preparing it anew drops the first one's working edits, so each
        // count starts from the device state.
        Prepare(c.block, c.deviceMap, c.deviceShortPush);
        const std::int32_t base = ChangeCount();
        Choose(c.function);
        EXPECT_EQ(Entry(c.block, k::kMapInput).Value, c.map);
        EXPECT_EQ(WorkingFlags(c.block), c.map);
        EXPECT_EQ(panel->txtSWImapInputString->text().toStdString(),
                  values::MapInputDisplayText(Entry(c.block, k::kMapInput).Value));
        EXPECT_EQ(Entry(c.block, k::kShortPush).Value, c.shortPush);
        EXPECT_EQ(panel->txtSWIval[50]->text().toStdString(), c.shortPush);
        EXPECT_EQ(IsMarkedChanged(panel->txtSWIval[50]), std::string(c.shortPush) != c.deviceShortPush);
        EXPECT_EQ(ChangeCount() - base, c.counted);
        EXPECT_EQ(tavex::test::Model().Pairs.SwiNvType.Current(0, c.block), c.type);
        EXPECT_TRUE(panel->optSWInvType[0]->isChecked());  // the options show the type at the next fill
        EXPECT_EQ(tavex::test::Model().Pairs.SwiInputFunction.Current(0, c.block), c.function);
        // Indexes 0 to 8 are the presets. "user defined" is a tenth entry, added by a fill that
        // recognises none of them, as in the last case.
        EXPECT_EQ(panel->cbxSWIfunct->count(), 9);
        // Showing the same block again forces a fill, which works out the preset from the stored
        // values. The result can differ from the choice: preset 1 on the map B and C is recognised
        // as 2. The fill itself must count nothing.
        ShowSwi(c.block);
        EXPECT_EQ(panel->cbxSWIfunct->currentIndex(), c.recognised);
        EXPECT_EQ(ChangeCount() - base, c.counted);
    }
}

// A preset never clears a flag: a time set back to the device's own is written again on the next
// save, and its box stays marked as the next fill marks it.
TEST_F(SwiInputTest, APresetMarksTheTimeAsTheNextFillDoes) {
    struct Case {
        int function;
        const char* device;
        const char* typed;
        const char* stored;
    };
    // In the first case 5 is typed over the device's 0.0 and preset 7 writes 0.0 again. In the
    // second the typed 0 is raised back to 1.0 by preset 3. Both end on the device's value and are
    // still marked. In the third the stored 0.0 really differs from 0.5.
    const Case cases[] = {{7, "0.0", "5", "0.0"}, {3, "1.0", "0", "1.0"}, {7, "0.5", "0", "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("preset ") + std::to_string(c.function) + " typed " + c.typed);
        Prepare(0, MapText("A", "A"), c.device);
        // Selecting the text first makes the key presses replace it instead of adding to it.
        panel->txtSWIval[50]->selectAll();
        QTest::keyClicks(panel->txtSWIval[50], QString::fromLatin1(c.typed));
        ASSERT_TRUE(IsMarkedChanged(panel->txtSWIval[50]));
        Choose(c.function);
        EXPECT_EQ(Entry(0, k::kShortPush).Value, c.stored);
        // This differs from the selectors and the type options, where a return to the device's
        // value sets Changed back to 0.
        EXPECT_EQ(Entry(0, k::kShortPush).Changed, -1);
        const bool marked = IsMarkedChanged(panel->txtSWIval[50]);
        EXPECT_TRUE(marked);
        ShowSwi(0);
        EXPECT_EQ(IsMarkedChanged(panel->txtSWIval[50]), marked);
    }
}

TEST_F(SwiInputTest, ARefusedCommandStaysAndThePresetGoesOn) {
    SetDeviceBytes(0, 1, {0x05, 0xFF, 0x00, 0x00});  // Value 128 %: the codec cannot encode it again
    Reload();
    ShowSwi(0);
    // Picking Off changes the bytes but leaves 128 in the value box, so the preset's later attempt
    // to encode a Value for this command starts from that number and is refused.
    panel->cbxSWIstCmd[0]->setCurrentIndex(1);  // Off
    const Bytes off = Working(0, 1);
    Choose(8);
    EXPECT_EQ(InputErrors(), 1);
    EXPECT_EQ(panel->cbxSWIstCmd[0]->currentIndex(), 1);
    EXPECT_EQ(Working(0, 1), off);
    // A refusal does not end the preset: the commands after it are still set and the function is
    // still recorded. The block is therefore left partly changed, and the error box is what tells
    // the user.
    EXPECT_EQ(tavex::test::Model().Pairs.SwiNdPshCmd.Current(0, 0), 0);  // the next selector was still set
    EXPECT_EQ(Entry(0, 6).Changed, -1);
    EXPECT_EQ(tavex::test::Model().Pairs.SwiInputFunction.Current(0, 0), 8);
}

TEST_F(SwiInputTest, UserDefinedGoesWithAnotherChoice) {
    // Entry 3 is the first command's hold. With these bytes the block fits none of the presets, so
    // the fill adds "user defined" as entry 9.
    SetDeviceBytes(0, 3, {0x07, 0x00, 0x00, 0x00});
    Reload();
    ShowSwi(0);
    ASSERT_EQ(panel->cbxSWIfunct->count(), 10);
    ASSERT_EQ(panel->cbxSWIfunct->currentIndex(), 9);
    const std::int32_t base = ChangeCount();
    Choose(9);  // "user defined" itself applies nothing
    EXPECT_EQ(ChangeCount(), base);
    EXPECT_EQ(panel->cbxSWIfunct->count(), 10);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIfunct));
    Choose(0);
    // Once a real preset is chosen the extra entry is removed and the list is back to nine.
    EXPECT_EQ(panel->cbxSWIfunct->count(), 9);
    EXPECT_TRUE(IsMarkedChanged(panel->cbxSWIfunct));
    for (QComboBox* box : panel->cbxSWIstCmd) EXPECT_EQ(box->currentIndex(), 0);
}

TEST_F(SwiInputTest, PresetsRoundTripThroughSaveAndLoad) {
    Prepare(2, MapText("A", "B"), "0.0");
    Choose(5);
    ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
    Reload();
    ShowSwi(2);
    EXPECT_EQ(panel->cbxSWIfunct->currentIndex(), 5);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxSWIfunct));
    EXPECT_TRUE(panel->optSWInvType[1]->isChecked());
    // This reads the device property and not the entry. The device held 0.0, which preset 5 raised
    // to 1.0 before the save.
    EXPECT_EQ(Entry(2, k::kShortPush).Property->Value(), "1.0");
    EXPECT_EQ(ChangeCount(), 0);
}

// Every cell of the SWI tables, both sides.
template <class Pair>
void Collect(const Pair& pair, std::vector<int>& cells) {
    // Slots, blocks and items are walked in a fixed order, so two snapshots can be compared cell
    // by cell as plain vectors. The cast brings flags and codes to one type.
    for (int s = 0; s < Pair::kSlots; ++s)
        for (int b = 0; b < Pair::kBlocks; ++b)
            for (int i = 0; i < Pair::kItems; ++i) {
                cells.push_back(static_cast<int>(pair.Current(s, b, i)));
                cells.push_back(static_cast<int>(pair.Device(s, b, i)));
            }
}
// Taken before and after the radio edits, the snapshot shows a write that went to the SWI tables
// by mistake, on the working or the device side.
std::vector<int> SwiTables() {
    const model::ValueTables& t = tavex::test::Model().Pairs;
    std::vector<int> cells;
    for (const model::CodePair9* p :
         {&t.SwiStPshCmd, &t.SwiStDrpCmd, &t.SwiStHldCmd, &t.SwiStLngHldCmd, &t.SwiStLngDrpCmd,
          &t.SwiNdPshCmd, &t.SwiNdDrpCmd, &t.SwiNdHldCmd, &t.SwiNdLngHldCmd, &t.SwiNdLngDrpCmd,
          &t.SwiDefltBhvSet, &t.SwiInputFunction, &t.SwiInvrtIn})
        Collect(*p, cells);
    Collect(t.SwiNvType, cells);
    Collect(t.SwiMapFirst, cells);
    Collect(t.SwiMapSecond, cells);
    return cells;
}

class SrcInputTest : public SrcOnSwiPanelTest {
  protected:
    void Pick(int selector, const char* text) const {
        QComboBox* box = panel->cbxSWIfuncOnOff[selector];
        const int index = box->findText(QString::fromLatin1(text));
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void Choose(int function) const {
        panel->cbxSWIfunct->setCurrentIndex(function);
        emit panel->cbxSWIfunct->activated(function);
    }
};

TEST_F(SrcInputTest, EveryPathEditsOnlyTheSrcBlock) {
    // The snapshot must be taken before the first edit, as it is what the tables are compared with
    // at the end.
    const std::vector<int> swi = SwiTables();
    model::BlockRecord& src = tavex::test::Model().Modules().at(0).List(BlockListKind::SRC).at(1);
    const model::ValueTables& pairs = tavex::test::Model().Pairs;
    Click(QStringLiteral("SRC_0_1"));
    EXPECT_EQ(panel->txtSWInvType->text().toStdString(), "(NV-Type: 95)");
    auto srcMap = [&] { return src.Entries.at(k::kMapInput).Value; };

    panel->chkSWImapIn[4]->setChecked(true);  // B and E
    EXPECT_EQ(srcMap(), MapText("B", "E"));
    // The map runs from B and E to E and B by the swap. Clearing B then gives E to both commands,
    // and "-" in the second selector leaves E and none.
    Pick(0, "E");
    EXPECT_EQ(srcMap(), MapText("E", "B"));
    panel->chkSWImapIn[1]->setChecked(false);  // E alone
    Pick(1, "-");
    EXPECT_EQ(srcMap(), MapText("E", ""));
    EXPECT_TRUE(pairs.SrcMapFirst.Current(0, 1, 4));
    Choose(4);  // E to both commands, short push time stays 0.5
    EXPECT_EQ(srcMap(), MapText("E", "E"));
    Choose(7);
    EXPECT_EQ(srcMap(), MapText("E", ""));
    EXPECT_EQ(src.Entries.at(k::kShortPush).Value, "0.0");
    Choose(5);
    EXPECT_EQ(pairs.SrcNvType.Current(0, 1), 117);
    EXPECT_EQ(src.NvSnvtId, 117);
    EXPECT_EQ(src.Entries.at(k::kShortPush).Value, "1.0");
    // After a preset the options still show the earlier type, so this one may already be checked.
    // click() emits clicked even then, whereas toggled would stay silent.
    panel->optSWInvType[0]->click();
    EXPECT_EQ(pairs.SrcNvType.Current(0, 1), 95);
    EXPECT_EQ(src.Entries.at(k::kNvType).Changed, 0);
    panel->optSWInvType[1]->click();
    EXPECT_EQ(src.Entries.at(k::kNvType).Changed, -1);
    panel->chkSWIinvert->click();
    EXPECT_EQ(src.Entries.at(k::kInvert).Value, "ST_ON");
    // The type clicks and the invert click came after preset 5, and the recorded function keeps
    // that number until another preset is chosen or a fill works it out again.
    EXPECT_EQ(pairs.SrcInputFunction.Current(0, 1), 5);

    EXPECT_EQ(SwiTables(), swi);
    for (const model::ModuleRecord& module : tavex::test::Model().Modules())
        for (const model::BlockRecord& block : module.List(BlockListKind::SWI))
            for (const model::CpEntry& entry : block.Entries) EXPECT_EQ(entry.Changed, 0);

    // The radio block's type is saved like a push-button block's.
    ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
    Reload();
    Click(QStringLiteral("SRC_0_1"));
    EXPECT_TRUE(panel->optSWInvType[1]->isChecked());
    EXPECT_EQ(panel->txtSWInvType->text().toStdString(), "(NV-Type: 117)");
    EXPECT_EQ(panel->cbxSWIfunct->currentIndex(), 9);  // E first only with a sunblind preset
}

TEST_F(SrcInputTest, TypeStatesCountAgainstTheDeviceType) {
    Click(QStringLiteral("SRC_0_0"));
    const model::ValueTables& pairs = tavex::test::Model().Pairs;
    const std::int32_t base = ChangeCount();
    struct Step {
        std::int16_t type;
        std::int32_t counted;
    };
    // 95 to 117 counts, back uncounts, the same type twice counts once.
    for (const Step& s : {Step{117, 1}, Step{95, 0}, Step{117, 1}, Step{117, 1}}) {
        SCOPED_TRACE(s.type);
        ASSERT_TRUE(swi::SetSrcNvType(panel->Shown(), s.type));
        EXPECT_EQ(pairs.SrcNvType.Current(0, 0), s.type);
        EXPECT_EQ(ChangeCount(), base + s.counted);
    }
    // The refused call must also leave the radio type alone, so 117 from the last step is still
    // there.
    EXPECT_FALSE(swi::SetSwiNvType(panel->Shown(), 95));  // not an SWI block
    EXPECT_EQ(pairs.SrcNvType.Current(0, 0), 117);
}

TEST_F(SrcInputTest, AnotherTypeLeavesTheOptionsAndShowsNoCaption) {
    Click(QStringLiteral("SRC_0_0"));
    ASSERT_TRUE(panel->optSWInvType[0]->isChecked());
    // 81 is neither of the two offered types. Block 0 was shown first to put the options in a
    // known state, and the fill of block 2 then leaves them as they were.
    tavex::test::Model().Pairs.SrcNvType.Current(0, 2) = 81;
    Click(QStringLiteral("SRC_0_2"));
    EXPECT_TRUE(panel->optSWInvType[0]->isChecked());
    EXPECT_EQ(panel->txtSWInvType->text().toStdString(), "");
}

}  // namespace
}  // namespace tavex::editors::test::swi_input
