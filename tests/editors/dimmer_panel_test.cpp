/*
 * Drives the dimmer panel as a user would, by showing blocks, typing, leaving boxes and clicking
 * arrows, and checks both the controls and the model behind them. Texts enter in two ways: through
 * the LNS property followed by Reload, or straight into the model after it, since Reload reads the
 * model anew. Showing a block fills the controls from the model, and an edit goes back into the
 * entry's Value, its Changed flag and the model's ChangeCount. Limits that contradict each other
 * also hold the window's lock, which keeps a save from writing.
 */
#include <QTest>

#include "dimmer_fixture.h"
#include "mainwindow/window_commands.h"
#include "support/program_states.h"
#include "widgets/marking.h"

namespace tavex::editors::test {
namespace {

// Showing must be read-only, even for texts the panel cannot interpret. A snapshot of the model
// before and after each show would reveal an entry rewritten in a normalised form or a change
// counted by a control's signal.
TEST_F(DimmerPanelTest, ShowingAnyBlockTwiceChangesNothing) {
    // Texts no list holds and texts that are no numbers, read from the device before anything is shown.
    SetDeviceText(kLmd, 0, EntriesOf(kLmd.kind).powerUp, "SET_STATE 42.0 0.00");
    // Has to come before the SetModelText calls, as it would replace their texts with those LNS
    // holds.
    Reload();
    SetModelText(kLmd, 0, EntriesOf(kLmd.kind).lookUp, "1");
    SetModelText(kDiu, 1, EntriesOf(kDiu.kind).override_, "SET_OFF 0.0");
    SetModelText(kLda, 0, EntriesOf(kLda.kind).scene1 + 2, "SET_ON x 0.00");
    SetModelText(kLda, 1, EntriesOf(kLda.kind).receiveTimeout, "abc");
    SetModelText(kLmd, 1, EntriesOf(kLmd.kind).receiveTimeout, "99999999999");
    SetModelText(kHea, 2, EntriesOf(kHea.kind).comDown, "SET_STATE 99999999999 0.00");
    // Value, Changed and ChangeCount are set together so that the model is in the state one real
    // edit leaves: the flag is -1 and the count is 1.
    Entry(kHea, 1, EntriesOf(kHea.kind).onDelay).Value = "9";  // a change left unsaved
    Entry(kHea, 1, EntriesOf(kHea.kind).onDelay).Changed = -1;
    tavex::test::Model().ChangeCount = 1;

    std::vector<std::pair<KindPlace, int>> blocks;
    // HEA has four blocks and the other kinds two each, so ten blocks are shown per round. Each
    // show after the first therefore also follows a different block, whose contents must not leak
    // into the next.
    for (const KindPlace& p : kAllKinds)
        for (int b = 0; b < (p.kind == BlockListKind::HEA ? 4 : 2); ++b) blocks.push_back({p, b});
    // The first show decodes the texts put into the model above into the pairs' current sides; from
    // then on nothing moves at all.
    for (int round = 0; round < 3; ++round)
        for (const auto& [place, block] : blocks) {
            SCOPED_TRACE(std::string(place.name) + " " + std::to_string(block) + " round " +
                         std::to_string(round));
            const Snapshot before = Snapshot::Take();
            Show(place, block);
            Snapshot after = Snapshot::Take();
            // Only the pairs are exempt, and only in round 0; entries, flags and counts must
            // already match on the first show.
            if (round == 0) after.pairs = before.pairs;
            EXPECT_TRUE(after == before);
        }
    EXPECT_TRUE(ui->shown.empty());
    // Texts that are no numbers are shown as they stand.
    Show(kLmd, 1);
    // This number does not fit in 32 bits, so it is kept as text in the box just like "abc" below.
    EXPECT_EQ(panel->txtLMD[60]->text(), QStringLiteral("99999999999"));
    Show(kLda, 1);
    EXPECT_EQ(panel->txtLMD[60]->text(), QStringLiteral("abc"));
    Show(kLmd, 0);
    // The look-up text "1" has one number where the complete ones have six, so it matches no mode.
    EXPECT_EQ(panel->cbxLMDLogic[0]->currentText(), QStringLiteral("user defined"));
}

// The kinds share one set of controls, so each show must also undo what the previous kind hid,
// disabled or captioned. The order HEA, LDA, DIU, LMD is part of the test.
TEST_F(DimmerPanelTest, EachKindSetsUpItsFramesCaptionsAndLimitRanges) {
    // Asks relative to the grandparent, so a box also counts as hidden when only the frame around
    // it is hidden. The window itself need not be on screen for this.
    auto visible = [this](QWidget* w) { return w->isVisibleTo(w->parentWidget()->parentWidget()); };
    Show(kHea, 0);
    EXPECT_FALSE(panel->fraLMD[4]->isVisibleTo(panel->fraLMD[4]->parentWidget()));
    EXPECT_TRUE(panel->fraHEAinvert1->isVisibleTo(panel->fraHEAinvert1->parentWidget()));
    EXPECT_TRUE(panel->fraHEApwmPeriod->isVisibleTo(panel->fraHEApwmPeriod->parentWidget()));

    Show(kLda, 0);
    for (int f : {4, 5, 10})
        EXPECT_TRUE(panel->fraLMD[f]->isVisibleTo(panel->fraLMD[f]->parentWidget())) << f;
    EXPECT_FALSE(panel->fraHEAinvert1->isVisibleTo(panel->fraHEAinvert1->parentWidget()));
    EXPECT_EQ(panel->lblLMD[20]->text(), QStringLiteral("Maximum value"));
    EXPECT_EQ(panel->lblLMD[22]->text(), QStringLiteral("Minimal value"));
    EXPECT_EQ(panel->lblLMD[23]->text(), QStringLiteral("%"));
    EXPECT_EQ(panel->updnLMD[31]->Min(), 10);
    EXPECT_EQ(panel->updnLMD[31]->Increment(), 5);
    EXPECT_EQ(panel->updnLMD[31]->Tag(), QStringLiteral("10"));

    // DIU has no use for the second limit box: it is hidden, disabled and emptied, so no value of
    // the LDA block shown before stays in it.
    Show(kDiu, 0);
    EXPECT_FALSE(visible(panel->txtLMD[31]));
    EXPECT_FALSE(panel->txtLMD[31]->isEnabled());
    EXPECT_EQ(panel->txtLMD[31]->text(), QString());
    EXPECT_FALSE(panel->fraLMD[10]->isVisibleTo(panel->fraLMD[10]->parentWidget()));
    EXPECT_EQ(panel->lblLMD[22]->text(), QStringLiteral("Minimal value"));  // kept from LDA
    EXPECT_EQ(panel->updnLMD[30]->Min(), 0);
    EXPECT_EQ(panel->updnLMD[30]->Max(), 100);

    // Coming from DIU, LMD has to bring the second limit box back and change both ranges from
    // percent to 0 to 10 volts.
    Show(kLmd, 0);
    EXPECT_TRUE(visible(panel->txtLMD[31]));
    EXPECT_TRUE(panel->txtLMD[31]->isEnabled());
    EXPECT_EQ(panel->lblLMD[20]->text(), QStringLiteral("Upper voltage limit"));
    EXPECT_EQ(panel->lblLMD[21]->text(), QStringLiteral("V"));
    for (int i : {30, 31}) {
        EXPECT_EQ(panel->updnLMD[i]->Min(), 0);
        EXPECT_EQ(panel->updnLMD[i]->Max(), 10);
    }
}

// The list shows the kind of setting and the box its number, which only SET_STATE has. The box,
// its arrows and its unit label are enabled together.
TEST_F(DimmerPanelTest, StatesShowTheirChoiceValueAndMarks) {
    struct Case {
        const char* working;
        const char* device;
        int index;
        const char* box;
        bool enabled;
        bool comboMarked;
        bool boxMarked;
    };
    // In the third row only the last number differs from the device, 0.00 against 10.00, yet list
    // and box are both marked, so the whole text counts. In the fourth row the box is empty and
    // stays unmarked although the setting changed. The last row lacks the third part, so it is
    // user defined even though it starts with SET_OFF.
    const Case cases[] = {
        {"SET_STATE 50.0 0.00", "SET_STATE 50.0 0.00", 3, "50", true, false, false},
        {"SET_STATE 0.0 0.00", "SET_OFF 0.0 0.00", 3, "0", true, true, true},
        {"SET_STATE 50.0 0.00", "SET_STATE 50.0 10.00", 3, "50", true, true, true},
        {"SET_ON 0.0 0.00", "SET_OFF 0.0 0.00", 1, "", false, true, false},
        {"SET_NO_FUNC 0.0 0.00", "SET_NO_FUNC 0.0 0.00", 2, "", false, false, false},
        {"SET_OFF 0.0", "SET_OFF 0.0", 4, "", false, false, false},  // user defined
    };
    for (const KindPlace& p : kAllKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + c.working + " / " + c.device);
            const int k = EntriesOf(p.kind).powerUp;
            // Writes Value and DeviceValue alike, so the working text must be set after it.
            SetModelText(p, 1, k, c.device);
            Entry(p, 1, k).Value = c.working;
            // A show decodes texts only into the current side of the pairs; the device side has to
            // be set by hand to agree with the device text.
            PowerUpDeviceCode(p, 1) = values::DimSettingToIndex(c.device);
            Show(p, 1);
            EXPECT_EQ(panel->cbxLMDpower[0]->currentIndex(), c.index);
            EXPECT_EQ(panel->txtLMD[0]->text().toStdString(), c.box);
            EXPECT_EQ(panel->txtLMD[0]->isEnabled(), c.enabled);
            EXPECT_EQ(panel->updnLMD[0]->isEnabled(), c.enabled);
            EXPECT_EQ(panel->lblLMD[1]->isEnabled(), c.enabled);
            EXPECT_EQ(IsMarkedChanged(panel->cbxLMDpower[0]), c.comboMarked);
            EXPECT_EQ(IsMarkedChanged(panel->txtLMD[0]), c.boxMarked);
        }
}

// The entry "user defined" exists only while a block needs it. It is appended for a text that fits
// no regular choice and must be gone again for the next block that fits.
TEST_F(DimmerPanelTest, UserDefinedComesAndGoesBetweenBlocks) {
    const int scene = EntriesOf(kLda.kind).scene1 + 3;
    const int override_ = EntriesOf(kLda.kind).override_;
    SetDeviceText(kLda, 0, scene, "SET_STOP 0.0 0.00");
    SetDeviceText(kLda, 0, override_, "SET_NUL 0.0 0.00");
    SetDeviceText(kLda, 1, scene, "SET_ON 0.0 0.00");
    Reload();
    // The lower-case name is enough to make this text match no choice, so names are compared with
    // regard to case.
    SetModelText(kLda, 1, override_, "set_off 0.0 0.00");
    Show(kLda, 0);
    // The scene list has four regular choices and the override list five, so 5 means an added
    // entry in the first but not in the second, where SET_NUL is the regular "Actual value".
    EXPECT_EQ(panel->cbxLMDdevSce[3]->count(), 5);
    EXPECT_EQ(panel->cbxLMDdevSce[3]->currentText(), QStringLiteral("user defined"));
    EXPECT_FALSE(panel->txtLMDsce[3]->isEnabled());
    EXPECT_EQ(panel->cbxLMDoverride->count(), 5);
    EXPECT_EQ(panel->cbxLMDoverride->currentText(), QStringLiteral("Actual value"));
    EXPECT_FALSE(panel->txtLMD[50]->isEnabled());
    Show(kLda, 1);
    EXPECT_EQ(panel->cbxLMDdevSce[3]->count(), 4);
    EXPECT_EQ(panel->cbxLMDdevSce[3]->currentIndex(), 1);
    // Here the roles are swapped: the scene is back to its four choices while the override list
    // grows to six, with the added entry at index 5.
    EXPECT_EQ(panel->cbxLMDoverride->count(), 6);
    EXPECT_EQ(panel->cbxLMDoverride->currentIndex(), 5);
    // Adding, removing and selecting entries during a show must not be taken for a user's pick.
    EXPECT_EQ(ChangeCount(), 0);
}

// One text of six numbers feeds two lists, the mode and the kind of input, and the caption beside
// them depends on the mode.
TEST_F(DimmerPanelTest, LogicShowsModeAndInputKind) {
    struct Case {
        const char* working;
        const char* device;
        int mode;
        int input;
        bool inputEnabled;
        bool marked0;
        bool marked1;
        const char* caption;
    };
    // The second row differs from the device only in its second and third numbers, which changes
    // the mode but not the input kind, yet both lists are marked. In the first and last rows the
    // input list is disabled although it still shows a choice. Of the four modes only mode 0 takes
    // the "Priotity for" caption.
    const Case cases[] = {
        {"1 1 1 1 1 0", "1 1 1 1 1 0", 0, 1, false, false, false, "Priotity for "},
        {"0 0 0 1 1 0", "0 1 1 1 1 0", 1, 1, true, true, true, "Percent value from "},
        {"0 1 1 0 0 0", "0 1 1 0 0 0", 3, 0, true, false, false, "Percent value from "},
        {"1 1 0 0 1 0", "1 1 0 0 1 0", 7, 1, false, false, false, "Percent value from "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.working);
        const int k = EntriesOf(kHea.kind).lookUp;
        // The device text goes through LNS and Reload, which brings the device side up to date;
        // the working text follows afterwards, or Reload would overwrite it.
        SetDeviceText(kHea, 2, k, c.device);
        Reload();
        Entry(kHea, 2, k).Value = c.working;
        Show(kHea, 2);
        EXPECT_EQ(panel->cbxLMDLogic[0]->currentIndex(), c.mode);
        EXPECT_EQ(panel->cbxLMDLogic[1]->currentIndex(), c.input);
        EXPECT_EQ(panel->cbxLMDLogic[1]->isEnabled(), c.inputEnabled);
        EXPECT_EQ(IsMarkedChanged(panel->cbxLMDLogic[0]), c.marked0);
        EXPECT_EQ(IsMarkedChanged(panel->cbxLMDLogic[1]), c.marked1);
        EXPECT_EQ(panel->lblLMD[35]->text().toStdString(), c.caption);
    }
}

// The same box number rounds differently from kind to kind, so a format has to be looked up by
// kind and box together.
TEST_F(DimmerPanelTest, BoxesShowTheirKindsFormats) {
    struct Case {
        KindPlace place;
        int box;
        const char* device;
        const char* shown;
    };
    // LDA and HEA round a half up in box 60, so 12.5 shows as 13. LMD and DIU round it to the even
    // neighbour: 12.5 gives 12 but 13.5 gives 14. Box 61 shows 1.25 as 1.3 for LDA, while LMD
    // leaves it as it stands.
    const Case cases[] = {
        {kLda, 60, "12.5", "13"},    {kHea, 60, "12.5", "13"},   {kLmd, 60, "12.5", "12"},
        {kDiu, 60, "12.5", "12"},    {kLmd, 60, "13.5", "14"},   {kHea, 61, "1.5", "1.5"},
        {kLda, 61, "1.25", "1.3"},   {kLmd, 61, "1.25", "1.25"}, {kLda, 30, "80", "80.0"},
        {kDiu, 30, "55.55", "55.6"}, {kLmd, 30, "9.95", "9.95"}, {kLda, 80, "2.5", "3"},
        {kLmd, 40, "3.0", "3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place.name) + " txtLMD(" + std::to_string(c.box) + ") " + c.device);
        SetModelText(c.place, 0, lmd::BoxEntry(c.place.kind, c.box), c.device);
        Show(c.place, 0);
        EXPECT_EQ(panel->txtLMD[c.box]->text().toStdString(), c.shown);
        // A rounded display is no change: the box may show 13 for 12.5, but working and device
        // text are still equal.
        EXPECT_FALSE(IsMarkedChanged(panel->txtLMD[c.box]));
    }
}

TEST_F(DimmerPanelTest, TypeOptionsFollowTheTypeAndTheBindings) {
    Show(kLda, 0);
    const int slot = kLda.slot;
    auto& pairs = tavex::test::Model().Pairs;
    // Only the current side is set, as the options are checked from it; 83 selects the second
    // option of LDA.
    pairs.LdaNvType.Current(slot, 1) = 83;
    Show(kLda, 1);
    EXPECT_TRUE(panel->optLDAnvType[1]->isChecked());
    EXPECT_FALSE(panel->optLDAnvType[0]->isChecked());
    // A type that is neither of the kind's two checks neither option and marks neither.
    Entry(kLda, 0, EntriesOf(kLda.kind).nvType).Changed = -1;
    pairs.LdaNvType.Current(slot, 0) = 17;
    Show(kLda, 0);
    for (QRadioButton* option : panel->optLDAnvType) {
        EXPECT_FALSE(option->isChecked());
        EXPECT_FALSE(IsMarkedChanged(option));
    }
    Entry(kLda, 0, EntriesOf(kLda.kind).nvType).Changed = 0;

    // One hub connection on block 3 locks its type options while still showing the type. Block 0
    // has none, and showing it next proves that the options are released again.
    tavex::test::Model().Modules().at(kHea.slot).List(BlockListKind::HEA).at(3).NvHubCount = 1;
    pairs.HeaNvType.Current(kHea.slot, 3) = 81;
    Show(kHea, 3);
    EXPECT_TRUE(panel->optHEAnvType[1]->isChecked());
    EXPECT_EQ(panel->txtHEAnvType0->text(), QStringLiteral("(NV-Type 81"));
    for (QRadioButton* option : panel->optHEAnvType) EXPECT_FALSE(option->isEnabled());
    Show(kHea, 0);
    for (QRadioButton* option : panel->optHEAnvType) EXPECT_TRUE(option->isEnabled());
}

// The change count tells how many entries differ from the device, not how many edits were made.
TEST_F(DimmerPanelTest, BoxEditsCountOnceAndUncountWhenBack) {
    struct Case {
        KindPlace place;
        int box;
        const char* device;
        const char* steps[3];    // typed one after the other
        const char* stored[3];   // Value after each
        std::int32_t counts[3];  // ChangeCount after each
    };
    // For LDA box 10, typing 5 raises the count to 1, 7 leaves it there and 0, the device value,
    // takes it back. In the LMD row the typed "3" is stored as "3.0", which equals the device text
    // and so counts nothing.
    const Case cases[] = {
        {kLda, 10, "0", {"5", "7", "0"}, {"5", "7", "0"}, {1, 1, 0}},
        {kHea, 12, "0", {"30", "0", "0"}, {"30", "0", "0"}, {1, 0, 0}},
        {kLmd, 40, "3.0", {"3", "4.5", "3.0"}, {"3.0", "4.5", "3.0"}, {0, 1, 0}},
        {kDiu, 61, "0.0", {"2", "0", "2"}, {"2.0", "0.0", "2.0"}, {1, 0, 1}},
        {kLda, 80, "0.0", {"12", "0", "0"}, {"12.0", "0.0", "0.0"}, {1, 0, 0}},
        {kLmd, 60, "0", {"25", "26", "0"}, {"25", "26", "0"}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place.name) + " txtLMD(" + std::to_string(c.box) + ")");
        const int k = lmd::BoxEntry(c.place.kind, c.box);
        // Clears what the case before left: the DIU row ends with a change still counted.
        Reload();
        SetModelText(c.place, 1, k, c.device);
        Show(c.place, 1);
        ASSERT_EQ(ChangeCount(), 0);
        for (int i = 0; i < 3; ++i) {
            Type(panel->txtLMD[c.box], QString::fromLatin1(c.steps[i]));
            EXPECT_EQ(Entry(c.place, 1, k).Value, c.stored[i]) << i;
            EXPECT_EQ(ChangeCount(), c.counts[i]) << i;
            // Changed is a flag, -1 or 0, and not a number of edits.
            EXPECT_EQ(Entry(c.place, 1, k).Changed, c.counts[i] ? -1 : 0) << i;
            EXPECT_EQ(IsMarkedChanged(panel->txtLMD[c.box]), c.counts[i] != 0) << i;
        }
    }
    // A kind without the field leaves the box alone.
    Show(kHea, 0);
    // HEA has no entry for box 40. Without a check for that, typing there could write into some
    // other entry, so the whole model is compared and not one value.
    const Snapshot before = Snapshot::Take();
    Type(panel->txtLMD[40], QStringLiteral("9"));
    EXPECT_TRUE(Snapshot::Take() == before);
}

// Editing the number rewrites the complete setting text, so the list beside the box gets marked as
// well although its choice is the same.
TEST_F(DimmerPanelTest, StateValuesAreStoredAsSettingTexts) {
    const int power = EntriesOf(kLda.kind).powerUp;
    const int scene = EntriesOf(kLda.kind).scene1 + 1;
    SetDeviceText(kLda, 0, power, "SET_STATE 50.0 0.00");
    SetDeviceText(kLda, 0, scene, "SET_STATE 20.0 0.00");
    Reload();
    Show(kLda, 0);
    ASSERT_TRUE(panel->txtLMD[0]->isEnabled());
    Type(panel->txtLMD[0], QStringLiteral("60"));
    EXPECT_EQ(Entry(kLda, 0, power).Value, "SET_STATE 60.0 0.00");
    EXPECT_TRUE(IsMarkedChanged(panel->txtLMD[0]));
    EXPECT_TRUE(IsMarkedChanged(panel->cbxLMDpower[0]));
    EXPECT_EQ(ChangeCount(), 1);
    // Back at 50 the composed text is again exactly "SET_STATE 50.0 0.00", which removes both
    // marks and the count.
    Type(panel->txtLMD[0], QStringLiteral("50"));
    EXPECT_EQ(Entry(kLda, 0, power).Changed, 0);
    EXPECT_FALSE(IsMarkedChanged(panel->cbxLMDpower[0]));
    EXPECT_EQ(ChangeCount(), 0);

    // The separator is read at the time of the edit, and it applies to both numbers of the text.
    // The count below is 1 because the first edit has been taken back.
    tavex::test::Language().DecimalSeparator = ",";
    Type(panel->txtLMDsce[1], QStringLiteral("150"));  // the box keeps to 0 .. 100
    EXPECT_EQ(panel->txtLMDsce[1]->text(), QStringLiteral("100"));
    EXPECT_EQ(Entry(kLda, 0, scene).Value, "SET_STATE 100,0 0,00");
    EXPECT_TRUE(IsMarkedChanged(panel->cbxLMDdevSce[1]));
    EXPECT_EQ(ChangeCount(), 1);
}

// Box and store may differ here: the box keeps what was typed while the entry gets the value moved
// into the range. The check of minimum against maximum runs on an edit of either box, and the mark
// goes to the minimum.
TEST_F(DimmerPanelTest, LimitsAreClampedInTheStoreAndLockWhileTheMinimumIsAboveTheMaximum) {
    const int max = EntriesOf(kLda.kind).upper;
    const int min = EntriesOf(kLda.kind).lower;
    Show(kLda, 0);
    Type(panel->txtLMD[30], QStringLiteral("150"));
    EXPECT_EQ(panel->txtLMD[30]->text(), QStringLiteral("150"));  // as typed
    EXPECT_EQ(Entry(kLda, 0, max).Value, "100.0");
    EXPECT_EQ(Entry(kLda, 0, max).Changed, 0);  // the device holds 100.0
    EXPECT_FALSE(IsMarkedChanged(panel->txtLMD[30]));

    Type(panel->txtLMD[31], QStringLiteral("80"));
    // A maximum of 50 under a minimum of 80 marks the minimum box, although it was the maximum
    // that was edited.
    Type(panel->txtLMD[30], QStringLiteral("50"));
    EXPECT_TRUE(IsMarkedInvalid(panel->txtLMD[31]));
    EXPECT_TRUE(Locked());
    Type(panel->txtLMD[30], QStringLiteral("80"));  // equal values are valid
    EXPECT_FALSE(IsMarkedInvalid(panel->txtLMD[31]));
    EXPECT_FALSE(Locked());
    Type(panel->txtLMD[31], QStringLiteral("90"));  // the minimum's own edit locks as well
    EXPECT_TRUE(Locked());
    Type(panel->txtLMD[31], QStringLiteral("5"));  // below the range: stored as its minimum
    EXPECT_EQ(Entry(kLda, 0, min).Value, "10.0");
    EXPECT_FALSE(Locked());

    // LMD: the voltage limits; an emptied maximum takes the minimum when left and stays empty.
    const int upper = EntriesOf(kLmd.kind).upper;
    Show(kLmd, 1);
    Type(panel->txtLMD[31], QStringLiteral("4.5"));
    Type(panel->txtLMD[30], QString());
    // Only leaving the box settles the empty text. The entry then takes the minimum, 4.5, and as
    // equal limits are valid nothing locks.
    Leave(panel->txtLMD[30]);
    EXPECT_EQ(Entry(kLmd, 1, upper).Value, "4.5");
    EXPECT_TRUE(panel->txtLMD[30]->text().isEmpty());
    EXPECT_FALSE(Locked());
    // The show paints a minimum above the maximum but locks nothing.
    SetModelText(kLda, 1, min, "80.0");
    SetModelText(kLda, 1, max, "50.0");
    Show(kLda, 1);
    EXPECT_TRUE(IsMarkedInvalid(panel->txtLMD[31]));
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(ui->shown.empty());
}

// Typed key by key, with either decimal mark: a minimum above its maximum holds the lock, and
// nothing else that is edited meanwhile lifts it; Ctrl+S then writes nothing to LNS. Once the limits
// are in order the save writes what the boxes show.
TEST_F(DimmerPanelTest, NoSaveWritesAMinimumAboveItsMaximum) {
    const int upper = EntriesOf(kLmd.kind).upper;
    const int lower = EntriesOf(kLmd.kind).lower;
    const int feedback = EntriesOf(kLmd.kind).feedbackDelay;
    // The key reaches the save command only through the active window, hence the show, the
    // activation and the wait before anything is typed.
    mainwindow::InstallWindowCommands(*window);  // Ctrl+S is the save command's key
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto save = [this] {
        QWidget* focus = QApplication::focusWidget();
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    };
    // Reads the property and not the entry's Value, since Value already holds the typed text
    // before any save.
    auto inLns = [](int k) { return Entry(kLmd, 0, k).Property->Value(); };
    // Per decimal mark: the minimum, the maximum below it, the feedback delay and the minimum that
    // puts the limits in order.
    struct Round {
        const char* mark;
        const char* minimum;
        const char* maximum;
        const char* feedback;
        const char* inOrder;
        const char* saved[3];  // maximum, minimum, feedback delay as LNS holds them
    };
    const Round rounds[] = {{",", "9", "5", "3", "4", {"5,0", "4,0", "3,0"}},
                            {".", "8", "6", "2", "5", {"6.0", "5.0", "2.0"}}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.mark);
        tavex::test::Language().DecimalSeparator = r.mark;
        Reload();
        Show(kLmd, 0);
        // Read anew in each round, because the save at the end of the first round has changed what
        // LNS holds.
        const std::string upperBefore = inLns(upper);
        const std::string lowerBefore = inLns(lower);
        const std::string feedbackBefore = inLns(feedback);

        TypeKeys(panel->txtLMD[31], QString::fromLatin1(r.minimum));
        TypeKeys(panel->txtLMD[30], QString::fromLatin1(r.maximum));
        EXPECT_TRUE(IsMarkedInvalid(panel->txtLMD[31]));
        ASSERT_TRUE(Locked());
        // Two edits of an unrelated box, a backspace and then a valid number; neither may release
        // the lock that the limits hold.
        TypeKeys(panel->txtLMD[61], QStringLiteral("\b"));
        TypeKeys(panel->txtLMD[61], QString::fromLatin1(r.feedback));
        EXPECT_TRUE(Locked());
        save();
        EXPECT_EQ(inLns(upper), upperBefore);
        EXPECT_EQ(inLns(lower), lowerBefore);
        EXPECT_EQ(inLns(feedback), feedbackBefore);
        // The refused save must also keep the edits pending, or the later save would have nothing
        // to write.
        EXPECT_GT(ChangeCount(), 0);

        TypeKeys(panel->txtLMD[31], QString::fromLatin1(r.inOrder));
        EXPECT_FALSE(Locked());
        save();
        EXPECT_EQ(inLns(upper), r.saved[0]);
        EXPECT_EQ(inLns(lower), r.saved[1]);
        // The delay was typed while the lock was held and still reaches LNS with this save.
        EXPECT_EQ(inLns(feedback), r.saved[2]);
        EXPECT_EQ(ChangeCount(), 0);
    }
    EXPECT_TRUE(ui->shown.empty());
}

// The minimum above its maximum is a reason of the lock of its own, beside another invalid value's: a
// limit arrow click that puts the limits in order leaves the other value locking, and the other
// value made valid leaves the limits locking.
TEST_F(DimmerPanelTest, TheLimitCheckAndAnotherInvalidValueNeverLiftEachOthersLock) {
    // The lock keeps a set of reasons and is released only when the last one is withdrawn, which
    // is why each reason needs a key of its own.
    widgets::InvalidLockState& lock = window->InvalidInputLock();
    const int otherValue = 0;  // its address names the other value's reason
    // Index 0 reports the value as invalid and -1 withdraws the report; the address serves as the
    // key.
    auto reportOther = [&](bool invalid) { widgets::SetInvalidLock(lock, invalid ? 0 : -1, 0, &otherValue); };
    Show(kLmd, 0);
    TypeKeys(panel->txtLMD[31], QStringLiteral("5"));
    TypeKeys(panel->txtLMD[30], QStringLiteral("4.9"));
    ASSERT_TRUE(Locked());
    reportOther(true);
    emit panel->updnLMD[30]->UpClick();  // 5.0: the limits are in order
    EXPECT_FALSE(IsMarkedInvalid(panel->txtLMD[31]));
    EXPECT_TRUE(lock.Reasons.contains(&otherValue));
    EXPECT_TRUE(Locked());
    reportOther(false);
    EXPECT_FALSE(Locked());

    // Now the other way round: the other reason comes first and is withdrawn first, and the limits
    // alone must hold the lock.
    reportOther(true);
    emit panel->updnLMD[30]->DownClick();  // 4.9 again
    ASSERT_TRUE(Locked());
    reportOther(false);
    EXPECT_TRUE(IsMarkedInvalid(panel->txtLMD[31]));
    EXPECT_TRUE(Locked());
    emit panel->updnLMD[30]->UpClick();
    EXPECT_FALSE(Locked());
}

// Sixty nines are too large to convert, which is handled differently from 150 in the limits test:
// there is a message, and the box itself is set to 100 instead of keeping the typed text.
TEST_F(DimmerPanelTest, AnOverflowShowsOneMessageAndTakesTheMaximum) {
    ui->answers.push_back(ui::Answer::Ok);
    Show(kLda, 0);
    Type(panel->txtLMD[30], QString(60, u'9'));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Input error: numeric overflow");
    EXPECT_EQ(ui->shown[0].title, "Device 'Room'");
    EXPECT_EQ(ui->shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(panel->txtLMD[30]->text(), QStringLiteral("100"));
    EXPECT_EQ(Entry(kLda, 0, EntriesOf(kLda.kind).upper).Value, "100.0");
}

// The typed 5 is valid; the error comes from the "abc" held in the entry. The edit is dropped as a
// whole, so the old text, the flag and the count stay as they were.
TEST_F(DimmerPanelTest, ADeviceTextThatIsNoNumberGivesOneMessageAndStoresNothing) {
    const int k = EntriesOf(kDiu.kind).onDelay;
    SetModelText(kDiu, 0, k, "abc");
    Show(kDiu, 0);
    EXPECT_EQ(panel->txtLMD[10]->text(), QStringLiteral("abc"));
    ui->answers.push_back(ui::Answer::Ok);
    Type(panel->txtLMD[10], QStringLiteral("5"));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Input error");
    EXPECT_EQ(Entry(kDiu, 0, k).Value, "abc");
    EXPECT_EQ(Entry(kDiu, 0, k).Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

TEST_F(DimmerPanelTest, StepsStayWithinTheLimits) {
    struct Case {
        KindPlace place;
        int box;
        const char* start;
        int direction;
        const char* after;
    };
    // A step that would pass a limit stops on it: LDA goes from 99.8 to 100.0 and from 10.2 down
    // to 10.0, and a value already at its limit stays there. DIU shows the plain step of half a
    // percent, from 50.0 to 50.5.
    const Case cases[] = {
        {kLda, 30, "99.8", +1, "100.0"}, {kLda, 30, "100.0", +1, "100.0"}, {kLda, 31, "10.2", -1, "10.0"},
        {kDiu, 30, "50.0", +1, "50.5"},  {kLmd, 31, "9.9", +1, "10.0"},    {kLmd, 31, "10.0", +1, "10.0"},
        {kLmd, 40, "59.9", +1, "60.0"},  {kLmd, 40, "60.0", +1, "60.0"},   {kLmd, 40, "0.0", -1, "0.0"},
        {kHea, 10, "6553", +1, "6553"},  {kHea, 11, "0", -1, "0"},         {kLda, 61, "0.0", +1, "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place.name) + " txtLMD(" + std::to_string(c.box) + ") " + c.start);
        Show(c.place, 0);
        // The start value is typed, so each case sets its own starting point without a Reload in
        // between.
        Type(panel->txtLMD[c.box], QString::fromLatin1(c.start));
        widgets::UpDownControl* upDown = panel->updnLMD[c.box];
        if (c.direction > 0)
            emit upDown->UpClick();
        else
            emit upDown->DownClick();
        EXPECT_EQ(panel->txtLMD[c.box]->text().toStdString(), c.after);
    }
    // Scene values step in whole percent within 0 .. 100.
    SetModelText(kHea, 1, EntriesOf(kHea.kind).scene1, "SET_STATE 100.0 0.00");
    Show(kHea, 1);
    emit panel->updnLMDsce[0]->UpClick();
    EXPECT_EQ(panel->txtLMDsce[0]->text(), QStringLiteral("100"));
    // The refused step up must leave no trace, so one step down from 100 gives 99.
    emit panel->updnLMDsce[0]->DownClick();
    EXPECT_EQ(panel->txtLMDsce[0]->text(), QStringLiteral("99"));
    EXPECT_EQ(Entry(kHea, 1, EntriesOf(kHea.kind).scene1).Value, "SET_STATE 99.0 0.00");
}

TEST_F(DimmerPanelTest, EditsRoundTripThroughSaveAndLoad) {
    const int lower = EntriesOf(kLmd.kind).lower;
    const int scene = EntriesOf(kLmd.kind).scene1 + 2;
    // The scene must hold a SET_STATE, as the other settings leave its value box disabled.
    SetDeviceText(kLmd, 1, scene, "SET_STATE 40.0 0.00");
    Reload();
    Show(kLmd, 1);
    Type(panel->txtLMD[31], QStringLiteral("2.5"));
    Type(panel->txtLMDsce[2], QStringLiteral("65"));
    ASSERT_EQ(ChangeCount(), 2);
    const save::SaveSummary summary = SaveDevice();
    ASSERT_EQ(summary.Outcome, save::SaveOutcome::Saved);
    // Reads the model from LNS again, so the checks below see what was written and not what was
    // typed.
    Reload();
    Show(kLmd, 1);
    EXPECT_EQ(panel->txtLMD[31]->text(), QStringLiteral("2.5"));
    EXPECT_EQ(panel->txtLMDsce[2]->text(), QStringLiteral("65"));
    EXPECT_EQ(Entry(kLmd, 1, lower).DeviceValue, "2.5");
    EXPECT_EQ(Entry(kLmd, 1, scene).DeviceValue, "SET_STATE 65.0 0.00");
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_FALSE(IsMarkedChanged(panel->txtLMDsce[2]));
}

}  // namespace
}  // namespace tavex::editors::test
