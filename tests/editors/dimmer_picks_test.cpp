#include <QSignalSpy>
#include <QTest>

#include "dimmer_fixture.h"
#include "model/change_count.h"
#include "platform/lns/sim/device_layout.h"
#include "support/program_states.h"

namespace tavex::editors::test {
namespace {

// The state selectors of the panel: 0 power-up, 1 timeout, 2 to 6 device scenes 1 to 5, 7 the state
// after prioritised control.
constexpr int kOverride = 7;
constexpr int kSelectors = 8;

struct Selector {
    QComboBox* combo;
    QLineEdit* box;
    int k;
    int userDefined;  // the code, and list position, of "user defined"
};

Selector SelectorOf(DimmerPanel* panel, const KindPlace& p, int which) {
    const lmd::DimmerEntries e = EntriesOf(p.kind);
    if (which < 2) return {panel->cbxLMDpower[which], panel->txtLMD[which], which ? e.comDown : e.powerUp, 4};
    if (which < kOverride)
        return {panel->cbxLMDdevSce[which - 2], panel->txtLMDsce[which - 2], e.scene1 + which - 2, 4};
    return {panel->cbxLMDoverride, panel->txtLMD[50], e.override_, 5};
}

template <class F>
void WithStatePair(const KindPlace& p, int which, F f) {
    auto& t = tavex::test::Model().Pairs;
    const int item = which < 2 ? which : which < kOverride ? which - 2 : 0;
    switch (p.kind) {
        case BlockListKind::LMD:
            return which < 2           ? f(t.LmdPwrUpState, item)
                   : which < kOverride ? f(t.LmdDevScene, item)
                                       : f(t.LmdOvrStpState, item);
        case BlockListKind::HEA:
            return which < 2           ? f(t.HeaPwrUpState, item)
                   : which < kOverride ? f(t.HeaDevScene, item)
                                       : f(t.HeaOvrStpState, item);
        case BlockListKind::DIU:
            return which < 2           ? f(t.DiuPwrUpState, item)
                   : which < kOverride ? f(t.DiuDevScene, item)
                                       : f(t.DiuOvrStpState, item);
        default:
            return which < 2           ? f(t.LdaPwrUpState, item)
                   : which < kOverride ? f(t.LdaDevScene, item)
                                       : f(t.LdaOvrStpState, item);
    }
}

// The selector's text and both sides of its pair cell, as a load of `text` would set them.
void LoadState(DimmerPanel* panel, const KindPlace& p, int block, int which, const std::string& text) {
    SetModelText(p, block, SelectorOf(panel, p, which).k, text);
    const int code =
        which == kOverride ? values::DimSettingNulToIndex(text) : values::DimSettingToIndex(text);
    WithStatePair(p, which, [&](auto& pair, int item) {
        pair.Device(p.slot, block, item) = code;
        pair.Current(p.slot, block, item) = code;
    });
}

int CurrentCode(const KindPlace& p, int block, int which) {
    int code = -1;
    WithStatePair(p, which, [&](auto& pair, int item) { code = pair.Current(p.slot, block, item); });
    return code;
}

constexpr int kUserDefined = -2;  // stands for the selector's "user defined" entry

class DimmerPickTest : public DimmerPanelTest {};

// Every state selector of every kind: the text, the code, the flag, the count and the marks after
// each pick; the box's own change handling never runs on a pick.
TEST_F(DimmerPickTest, StatePicksStoreCountAndMark) {
    struct Step {
        int pick;
        const char* value;
        std::int32_t count;
        bool comboMarked;
        bool boxMarked;
        const char* box;
        bool boxEnabled;
    };
    struct Case {
        const char* device;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        // An off state has an empty box: Value fills it with 1; back to Off keeps the number.
        {"SET_OFF 0.0 0.00",
         {{3, "SET_STATE 1.0 0.00", 1, true, true, "1", true},
          {0, "SET_OFF 0.0 0.00", 0, false, false, "1", false},
          {3, "SET_STATE 1.0 0.00", 1, true, true, "1", true},
          {3, "SET_STATE 1.0 0.00", 1, true, true, "1", true}}},
        // Picking the value entry that is shown rewrites the rotation: a change.
        {"SET_STATE 50.0 10.00", {{3, "SET_STATE 50.0 0.00", 1, true, true, "50", true}}},
        // Off and back to Value takes the number left in the box: equal to the device again.
        {"SET_STATE 50.0 0.00",
         {{0, "SET_OFF 0.0 0.00", 1, true, false, "50", false},
          {3, "SET_STATE 50.0 0.00", 0, false, false, "50", true}}},
        // The device's state in another form: only the codes count.
        {"SET_OFF 0,0 0,00",
         {{0, "SET_OFF 0.0 0.00", 0, false, false, "", false},
          {1, "SET_ON 0.0 0.00", 1, true, false, "", false},
          {2, "SET_NO_FUNC 0.0 0.00", 1, true, false, "", false}}},
        // "user defined" puts the device's text back exactly; a listed entry removes it.
        {"SET_STOP 7.0 0.00",
         {{kUserDefined, "SET_STOP 7.0 0.00", 0, false, false, "", false},
          {1, "SET_ON 0.0 0.00", 1, true, false, "", false}}},
    };
    for (const KindPlace& p : kAllKinds)
        for (int which = 0; which < kSelectors; ++which) {
            if (which == kOverride && p.kind == BlockListKind::HEA) continue;  // its own test below
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(p.name) + " selector " + std::to_string(which) + " " + c.device);
                Reload();
                const Selector s = SelectorOf(panel, p, which);
                LoadState(panel, p, 1, which, c.device);
                Show(p, 1);
                ASSERT_EQ(ChangeCount(), 0);
                QSignalSpy edits(s.box, &QLineEdit::textChanged);
                for (const Step& step : c.steps) {
                    const int pick = step.pick == kUserDefined ? s.userDefined : step.pick;
                    SCOPED_TRACE("pick " + std::to_string(pick));
                    Pick(s.combo, pick);
                    const model::CpEntry& entry = Entry(p, 1, s.k);
                    EXPECT_EQ(entry.Value, step.value);
                    EXPECT_EQ(ChangeCount(), step.count);
                    EXPECT_EQ(entry.Changed, step.count ? -1 : 0);
                    EXPECT_EQ(CurrentCode(p, 1, which), pick);
                    EXPECT_EQ(IsMarkedChanged(s.combo), step.comboMarked);
                    EXPECT_EQ(IsMarkedChanged(s.box), step.boxMarked);
                    EXPECT_EQ(s.box->text().toStdString(), step.box);
                    EXPECT_EQ(s.box->isEnabled(), step.boxEnabled);
                }
                EXPECT_EQ(edits.count(), 0);
                if (std::string(c.device) == "SET_STOP 7.0 0.00") {
                    EXPECT_EQ(s.combo->count(), s.userDefined);  // the extra entry is gone
                }
                EXPECT_FALSE(Locked());
            }
        }
}

// The heating actuator empties the value box of its state after prioritised control on any other
// pick, so Value starts from 1 again; the other kinds keep the number. Actual value counts by code.
TEST_F(DimmerPickTest, OverrideBoxOfTheHeatingActuatorStartsAnew) {
    for (const KindPlace& p : kAllKinds) {
        SCOPED_TRACE(p.name);
        const bool hea = p.kind == BlockListKind::HEA;
        Reload();
        const Selector s = SelectorOf(panel, p, kOverride);
        LoadState(panel, p, 1, kOverride, "SET_STATE 40.0 0.00");
        Show(p, 1);
        Pick(s.combo, 0);
        EXPECT_EQ(s.box->text(), hea ? QString() : QStringLiteral("40"));
        EXPECT_FALSE(s.box->isEnabled());
        Pick(s.combo, 3);
        EXPECT_EQ(Entry(p, 1, s.k).Value, hea ? "SET_STATE 1.0 0.00" : "SET_STATE 40.0 0.00");
        EXPECT_EQ(ChangeCount(), hea ? 1 : 0);
        EXPECT_EQ(IsMarkedChanged(s.box), hea);

        LoadState(panel, p, 0, kOverride, "SET_NUL 30.0 0.00");
        Show(p, 0);
        Pick(s.combo, 3);
        Pick(s.combo, 4);
        EXPECT_EQ(Entry(p, 0, s.k).Value, "SET_NUL 0.0 0.00");
        EXPECT_EQ(Entry(p, 0, s.k).Changed, 0);
        EXPECT_FALSE(s.box->isEnabled());
        EXPECT_FALSE(IsMarkedChanged(s.combo));
        EXPECT_EQ(s.box->text(), hea ? QString() : QStringLiteral("1"));  // from the Value pick
    }
}

// An emptied value box stays empty while the user types and shows and stores 1 when the edit ends:
// nothing locks; a pick of the value entry afterwards keeps the 1.
TEST_F(DimmerPickTest, AnEmptiedValueBoxShowsOneWhenLeft) {
    LoadState(panel, kLda, 0, 0, "SET_STATE 20.0 0.00");
    Show(kLda, 0);
    Type(panel->txtLMD[0], QString());
    EXPECT_EQ(Entry(kLda, 0, EntriesOf(kLda.kind).powerUp).Value, "SET_STATE 20.0 0.00");
    EXPECT_FALSE(Locked());
    Leave(panel->txtLMD[0]);
    EXPECT_EQ(panel->txtLMD[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(Entry(kLda, 0, EntriesOf(kLda.kind).powerUp).Value, "SET_STATE 1.0 0.00");
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(IsMarkedInvalid(panel->txtLMD[0]));
    Pick(panel->cbxLMDpower[0], 3);
    EXPECT_EQ(panel->txtLMD[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(Entry(kLda, 0, EntriesOf(kLda.kind).powerUp).Value, "SET_STATE 1.0 0.00");
}

// Scene picks reach the device with the save; the sixth scene is never written.
TEST_F(DimmerPickTest, ScenePicksAreSavedAndTheSixthSceneIsNeverWritten) {
    const int scene1 = EntriesOf(kLda.kind).scene1;
    const auto property = Entry(kLda, 0, scene1).Property;
    ASSERT_TRUE(property);
    property->SetElementValue(5, "SET_ON 0.0 0.00");
    Reload();
    Show(kLda, 0);
    for (int i = 0; i < 5; ++i) Pick(panel->cbxLMDdevSce[i], i % 2 ? 1 : 3);
    ASSERT_EQ(ChangeCount(), 5);
    ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(property->ElementValue(i), i % 2 ? "SET_ON 0.0 0.00" : "SET_STATE 1.0 0.00") << i;
    EXPECT_EQ(property->ElementValue(5), "SET_ON 0.0 0.00");
    const model::CpEntry& sixth = Entry(kLda, 0, scene1 + 5);
    EXPECT_EQ(sixth.Value, "");
    EXPECT_EQ(sixth.DeviceValue, "");
    EXPECT_EQ(sixth.Changed, 0);
    EXPECT_EQ(ChangeCount(), 0);
}

// The logic function and the input kind: the look-up text, the count, the marks, the input-kind
// selector and its caption after each pick.
TEST_F(DimmerPickTest, LogicPicksFollowTheirSequence) {
    struct Step {
        int box;  // 0 function, 1 input kind
        int pick;
        const char* value;
        std::int32_t count;
        bool marked0, marked1;
        bool inputEnabled;
        int inputIndex;
        const char* caption;
    };
    struct Case {
        const char* device;
        std::vector<Step> steps;
    };
    const char* percent = "Percent value from ";
    const char* priority = "Priotity for ";
    const std::vector<Case> cases = {
        {"1 1 1 1 1 0",
         {{0, 1, "0 0 0 1 0 0", 1, true, true, true, 0, percent},
          {1, 1, "0 0 0 1 1 0", 1, true, true, true, 1, percent},
          {0, 2, "0 1 1 1 0 0", 1, true, true, true, 0, percent},  // a function resets the input kind
          {0, 5, "1 0 0 0 0 0", 1, true, true, true, 0, percent},
          {0, 0, "1 1 1 1 1 0", 0, false, false, false, 1, priority}}},
        {"0 0 0 1 0 0",
         {{1, 1, "0 0 0 1 1 0", 1, true, true, true, 1, percent},
          {1, 0, "0 0 0 1 0 0", 0, false, false, true, 0, percent},
          {0, 0, "1 1 1 1 1 0", 1, true, false, false, 1, priority},
          {0, 0, "1 1 1 1 1 0", 1, true, false, false, 1, priority},
          {0, 6, "1 0 0 1 0 0", 1, true, true, true, 0, percent},
          {0, 1, "0 0 0 1 0 0", 0, false, false, true, 0, percent}}},
        // All six digits 1 show as Prioritization, whose pick writes its own text: a change.
        {"1 1 1 1 1 1", {{0, 0, "1 1 1 1 1 0", 1, true, false, false, 1, priority}}},
        // A text no function writes: "user defined" keeps it; a function removes the entry.
        {"1 1 0 0 0 0",
         {{0, 3, "0 1 1 0 0 0", 1, true, true, true, 0, percent},
          {0, 4, "1 1 1 0 0 0", 1, true, true, true, 0, percent}}},
    };
    for (const KindPlace& p : kAllKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + c.device);
            const int k = EntriesOf(p.kind).lookUp;
            SetDeviceText(p, 1, k, c.device);
            Reload();
            Show(p, 1);
            ASSERT_EQ(ChangeCount(), 0);
            for (const Step& step : c.steps) {
                SCOPED_TRACE("box " + std::to_string(step.box) + " pick " + std::to_string(step.pick));
                Pick(panel->cbxLMDLogic[step.box], step.pick);
                EXPECT_EQ(Entry(p, 1, k).Value, step.value);
                EXPECT_EQ(ChangeCount(), step.count);
                EXPECT_EQ(Entry(p, 1, k).Changed, step.count ? -1 : 0);
                EXPECT_EQ(IsMarkedChanged(panel->cbxLMDLogic[0]), step.marked0);
                EXPECT_EQ(IsMarkedChanged(panel->cbxLMDLogic[1]), step.marked1);
                EXPECT_EQ(panel->cbxLMDLogic[1]->isEnabled(), step.inputEnabled);
                EXPECT_EQ(panel->lblLMD[35]->isEnabled(), step.inputEnabled);
                EXPECT_EQ(panel->cbxLMDLogic[1]->currentIndex(), step.inputIndex);
                EXPECT_EQ(panel->lblLMD[35]->text().toStdString(), step.caption);
            }
            EXPECT_EQ(panel->cbxLMDLogic[0]->count(), 7);
        }
}

TEST_F(DimmerPickTest, LogicUserDefinedPutsTheDeviceTextBack) {
    const int k = EntriesOf(kDiu.kind).lookUp;
    SetDeviceText(kDiu, 0, k, "1 1 0 0 0 0");
    Reload();
    Show(kDiu, 0);
    ASSERT_EQ(panel->cbxLMDLogic[0]->count(), 8);
    Pick(panel->cbxLMDLogic[0], 7);
    EXPECT_EQ(Entry(kDiu, 0, k).Value, "1 1 0 0 0 0");
    EXPECT_EQ(Entry(kDiu, 0, k).Changed, 0);
    EXPECT_EQ(panel->cbxLMDLogic[0]->count(), 8);
    EXPECT_FALSE(panel->cbxLMDLogic[1]->isEnabled());
    EXPECT_EQ(panel->cbxLMDLogic[1]->currentIndex(), 0);
    EXPECT_EQ(panel->lblLMD[35]->text(), QStringLiteral("Percent value from "));
    EXPECT_FALSE(IsMarkedChanged(panel->cbxLMDLogic[0]));

    // The pairs' current sides follow a function pick: NOR with the standard input.
    Show(kHea, 2);
    Pick(panel->cbxLMDLogic[0], 5);
    EXPECT_EQ(Entry(kHea, 2, EntriesOf(kHea.kind).lookUp).Value, "1 0 0 0 0 0");
    EXPECT_EQ(tavex::test::Model().Pairs.HeaLookUpTab.Current(kHea.slot, 2), 5);
    EXPECT_EQ(tavex::test::Model().Pairs.HeaLookUpKind.Current(kHea.slot, 2), 0);
}

// The invert box counts by comparing with the device: two clicks leave flag, count and mark as they
// were, also when the device's text is neither state.
TEST_F(DimmerPickTest, InvertTwiceChangesNothing) {
    const int k = EntriesOf(kHea.kind).invert;
    for (const char* device : {"ST_OFF", "ST_ON", ""}) {
        SCOPED_TRACE(std::string("device '") + device + "'");
        Reload();
        SetModelText(kHea, 1, k, device);
        Show(kHea, 1);
        const bool checked = std::string(device) != "ST_OFF";
        ASSERT_EQ(panel->chkHEAinvert->isChecked(), checked);
        panel->chkHEAinvert->click();
        EXPECT_EQ(Entry(kHea, 1, k).Value, checked ? "ST_OFF" : "ST_ON");
        EXPECT_EQ(Entry(kHea, 1, k).Changed, -1);
        EXPECT_EQ(ChangeCount(), 1);
        EXPECT_TRUE(IsMarkedChanged(panel->chkHEAinvert));
        panel->chkHEAinvert->click();
        EXPECT_EQ(Entry(kHea, 1, k).Value, device);
        EXPECT_EQ(Entry(kHea, 1, k).Changed, 0);
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_FALSE(IsMarkedChanged(panel->chkHEAinvert));
    }
}

// The PWM period takes digits only and keeps to 0 .. 6553, as typed key by key and as stepped.
TEST_F(DimmerPickTest, PwmPeriodKeysAndSteps) {
    const int k = EntriesOf(kHea.kind).pwmPeriod;
    Show(kHea, 0);
    QLineEdit* box = panel->txtHEApwm;
    box->selectAll();
    struct Key {
        Qt::Key key;
        const char* shown;
    };
    const Key keys[] = {{Qt::Key_7, "7"},      {Qt::Key_A, "7"},   {Qt::Key_0, "70"},
                        {Qt::Key_Minus, "70"}, {Qt::Key_0, "700"}, {Qt::Key_0, "6553"}};
    for (const Key& key : keys) {
        QTest::keyClick(box, key.key);
        EXPECT_EQ(box->text().toStdString(), key.shown);
        EXPECT_EQ(Entry(kHea, 0, k).Value, key.shown);
    }
    EXPECT_EQ(ChangeCount(), 1);
    emit panel->updnHEApwm->UpClick();
    EXPECT_EQ(box->text(), QStringLiteral("6553"));

    // At a limit the device holds, a step past it is no change.
    for (const char* limit : {"6553", "0"}) {
        SetDeviceText(kHea, 1, k, limit);
        Reload();
        Show(kHea, 1);
        if (std::string(limit) == "0")
            emit panel->updnHEApwm->DownClick();
        else
            emit panel->updnHEApwm->UpClick();
        EXPECT_EQ(box->text().toStdString(), limit);
        EXPECT_EQ(Entry(kHea, 1, k).Changed, 0);
        EXPECT_EQ(ChangeCount(), 0);
    }
    // Leading zeros are not stored; an emptied box becomes 1 when the edit ends.
    Type(box, QStringLiteral("012"));
    EXPECT_EQ(Entry(kHea, 1, k).Value, "12");
    Type(box, QString());
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(Entry(kHea, 1, k).Value, "12");
    Leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(Entry(kHea, 1, k).Value, "1");
    EXPECT_FALSE(Locked());
}

// A type pick records the choice in the model only; a second pick of the same type counts once.
TEST_F(DimmerPickTest, TypePicksRecordTheChoice) {
    struct Case {
        KindPlace place;
        int block;
        int second;
        std::array<QRadioButton*, 2> DimmerPanel::*options;
        const char* text81;  // txtHEAnvType(0) after the pick of the second type; nullptr: unchanged
        const char* text95;
    };
    const Case cases[] = {
        {kHea, 0, 81, &DimmerPanel::optHEAnvType, "Chanl. 0 modified to  81", "Chanl. 0 modified to  95"},
        {kHea, 2, 81, &DimmerPanel::optHEAnvType, "Chanl. 2 modified to  81", "Chanl. 2 modified to  95"},
        {kLda, 1, 83, &DimmerPanel::optLDAnvType, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place.name) + " " + std::to_string(c.block));
        Reload();
        const int k = EntriesOf(c.place.kind).nvType;
        model::BlockRecord& record =
            tavex::test::Model().Modules().at(c.place.slot).List(c.place.kind).at(c.block);
        auto variable =
            record.LonMarkObject->NetworkVariables()->Item(c.place.kind == BlockListKind::HEA ? 1 : 5);
        const std::string format = "Echelon#FormatTypeSpecifier#NV#" + std::to_string(variable->Index());
        if (!device->Extensions()->Contains(format)) device->Extensions()->Add(format);
        auto current = [&] {
            auto& t = tavex::test::Model().Pairs;
            return c.place.kind == BlockListKind::HEA ? t.HeaNvType.Current(c.place.slot, c.block)
                                                      : t.LdaNvType.Current(c.place.slot, c.block);
        };
        Show(c.place, c.block);
        const auto& options = panel->*c.options;
        const QString before = panel->txtHEAnvType0->text();
        ASSERT_TRUE(options[0]->isChecked());

        for (int round = 0; round < 2; ++round) {  // the second pick of the same type counts once
            options[1]->click();
            EXPECT_TRUE(options[1]->isChecked());
            EXPECT_EQ(current(), c.second);
            EXPECT_EQ(record.NvSnvtId, c.second);
            EXPECT_EQ(Entry(c.place, c.block, k).Value, lns::sim::NvTypeText(c.second));
            EXPECT_EQ(Entry(c.place, c.block, k).Changed, -1);
            EXPECT_EQ(ChangeCount(), 1);
            EXPECT_TRUE(IsMarkedChanged(options[1]));
            EXPECT_FALSE(IsMarkedChanged(options[0]));
            EXPECT_EQ(panel->txtHEAnvType0->text(), c.text81 ? QString::fromLatin1(c.text81) : before);
        }
        options[0]->click();
        EXPECT_EQ(current(), 95);
        EXPECT_EQ(record.NvSnvtId, 95);
        EXPECT_EQ(Entry(c.place, c.block, k).Value, lns::sim::NvTypeText(95));
        EXPECT_EQ(Entry(c.place, c.block, k).Changed, 0);
        EXPECT_EQ(ChangeCount(), 0);
        for (QRadioButton* option : options) EXPECT_FALSE(IsMarkedChanged(option));
        EXPECT_EQ(panel->txtHEAnvType0->text(), c.text95 ? QString::fromLatin1(c.text95) : before);
        // Nothing reached LNS: the type and the variable's display format are as they were.
        EXPECT_EQ(variable->SnvtId(), 95);
        EXPECT_TRUE(device->Extensions()->Contains(format));

        // While the variable has bindings the options cannot be picked.
        record.NvHubCount = 1;
        Show(c.place, c.block);
        options[1]->click();
        EXPECT_FALSE(options[1]->isEnabled());
        EXPECT_EQ(current(), 95);
        EXPECT_EQ(ChangeCount(), 0);
        record.NvHubCount = 0;
    }
}

// The picks talk to no LNS object: with every call of LNS failing they record the same as without,
// show nothing and end nothing.
TEST_F(DimmerPickTest, PicksNeedNoLns) {
    auto pickAll = [this] {
        Show(kHea, 1);
        panel->optHEAnvType[1]->click();
        panel->chkHEAinvert->click();
        Pick(panel->cbxLMDpower[0], 3);
        Pick(panel->cbxLMDLogic[0], 2);
        Pick(panel->cbxLMDdevSce[4], 1);
        Pick(panel->cbxLMDoverride, 4);
        Type(panel->txtHEApwm, QStringLiteral("30"));
        Show(kLda, 0);
        panel->optLDAnvType[1]->click();
    };
    pickAll();
    const Snapshot expected = Snapshot::Take();
    Reload();
    Show(kLmd, 0);
    for (lns::FaultOperation op :
         {lns::FaultOperation::Read, lns::FaultOperation::Write, lns::FaultOperation::TypeChange,
          lns::FaultOperation::Remove, lns::FaultOperation::StateWrite, lns::FaultOperation::DataPoint})
        server->AddFault({op, "", lns::MakeLnsErrorNumber(4711), -1});
    pickAll();
    server->ClearFaults();
    EXPECT_TRUE(Snapshot::Take() == expected);
    EXPECT_TRUE(ui->shown.empty());
}

// A save that LNS fails anywhere leaves the picks as they were where they did not reach LNS:
// nothing the model says is saved is missing in LNS, and what is not saved stays counted and marked.
TEST_F(DimmerPickTest, FailedSaveKeepsWhatWasNotSaved) {
    struct Fault {
        const char* what;
        lns::FaultOperation op;
        std::function<std::string()> path;
        std::int32_t unsaved;  // of the three picks
    };
    auto heaBlock = [] {
        return tavex::test::Model().Modules().at(kHea.slot).List(BlockListKind::HEA).at(1);
    };
    const int heaType = EntriesOf(kHea.kind).nvType;
    const int pwm = EntriesOf(kHea.kind).pwmPeriod;
    const int power = EntriesOf(kLda.kind).powerUp;
    const std::vector<Fault> faults = {
        {"type entry", lns::FaultOperation::Write, [&] { return Entry(kHea, 1, heaType).Property->Path(); },
         1},
        {"type", lns::FaultOperation::TypeChange,
         [&] { return heaBlock().LonMarkObject->NetworkVariables()->Item(1)->Path(); }, 1},
        {"format removal", lns::FaultOperation::Remove, [&] { return device->Path(); }, 0},
        {"PWM period", lns::FaultOperation::Write, [&] { return Entry(kHea, 1, pwm).Property->Path(); }, 1},
        {"power-up state", lns::FaultOperation::Write, [&] { return Entry(kLda, 0, power).Property->Path(); },
         1},
        {"every write", lns::FaultOperation::Write, [] { return std::string(); }, 3},
        {"device state", lns::FaultOperation::StateWrite, [] { return std::string(); }, 0},
    };
    for (std::size_t i = 0; i < faults.size(); ++i) {
        const Fault& fault = faults[i];
        SCOPED_TRACE(fault.what);
        // LNS as generated, but for values the earlier rounds saved.
        Reload();
        auto variable = heaBlock().LonMarkObject->NetworkVariables()->Item(1);
        variable->SetSnvtId(95);
        Entry(kHea, 1, heaType).Property->SetValue(std::string(lns::sim::NvTypeText(95)));
        const std::string format = "Echelon#FormatTypeSpecifier#NV#" + std::to_string(variable->Index());
        if (!device->Extensions()->Contains(format)) device->Extensions()->Add(format);
        Reload();
        Show(kHea, 1);
        panel->optHEAnvType[1]->click();
        Type(panel->txtHEApwm, QString::number(40 + static_cast<int>(i)));
        Show(kLda, 0);
        Pick(panel->cbxLMDpower[0], 3);
        Type(panel->txtLMD[0], QString::number(10 + static_cast<int>(i)));
        ASSERT_EQ(ChangeCount(), 3);
        server->AddFault({fault.op, fault.path(), lns::MakeLnsErrorNumber(4711), -1});
        for (int i = 0; i < 4; ++i) ui->answers.push_back(ui::Answer::Ok);
        SaveDevice();
        server->ClearFaults();
        ui->answers.clear();

        std::int32_t changed = 0;
        for (const auto& [place, block, k] :
             {std::tuple{kHea, 1, heaType}, std::tuple{kHea, 1, pwm}, std::tuple{kLda, 0, power}}) {
            const model::CpEntry& entry = Entry(place, block, k);
            if (entry.Changed == 0) {
                EXPECT_EQ(entry.Property->Value(), entry.Value) << place.name << " " << k;
            } else {
                ++changed;
            }
            if (entry.Property->Value() != entry.Value) {
                EXPECT_EQ(entry.Changed, -1) << place.name << " " << k;
            }
        }
        EXPECT_EQ(changed, fault.unsaved);
        EXPECT_EQ(ChangeCount(), changed);
        EXPECT_EQ(ChangeCount(), model::CountChangedEntries(tavex::test::Model().Device));
        if (changed > 0) {
            EXPECT_FALSE(ui->shown.empty()) << "the user is told what was not saved";
        }
        ui->shown.clear();
        // The variable's type is what the pair's device side says; the choice stays picked.
        EXPECT_EQ(variable->SnvtId(), tavex::test::Model().Pairs.HeaNvType.Device(kHea.slot, 1));
        EXPECT_EQ(tavex::test::Model().Pairs.HeaNvType.Current(kHea.slot, 1), 81);
        Show(kHea, 1);
        EXPECT_TRUE(panel->optHEAnvType[1]->isChecked());
        EXPECT_EQ(IsMarkedChanged(panel->optHEAnvType[1]), Entry(kHea, 1, heaType).Changed == -1);
    }
}

// The new user's steps: a solid-state block's type and PWM period, a DALI block's power-up state;
// after the save and a fresh read LNS holds them, and only the changed variable lost its format.
TEST_F(DimmerPickTest, TypePwmAndPowerUpSurviveSaveAndRead) {
    model::BlockRecord& hea = tavex::test::Model().Modules().at(kHea.slot).List(BlockListKind::HEA).at(2);
    auto variable = hea.LonMarkObject->NetworkVariables()->Item(1);
    auto other = tavex::test::Model()
                     .Modules()
                     .at(kHea.slot)
                     .List(BlockListKind::HEA)
                     .at(3)
                     .LonMarkObject->NetworkVariables()
                     ->Item(1);
    auto key = [](const std::shared_ptr<lns::NetworkVariable>& nv) {
        return "Echelon#FormatTypeSpecifier#NV#" + std::to_string(nv->Index());
    };
    device->Extensions()->Add(key(variable));
    device->Extensions()->Add(key(other));

    Show(kHea, 2);
    panel->optHEAnvType[1]->click();
    Type(panel->txtHEApwm, QStringLiteral("90"));
    Show(kLda, 1);
    Pick(panel->cbxLMDpower[0], 3);
    Type(panel->txtLMD[0], QStringLiteral("35"));
    ASSERT_EQ(ChangeCount(), 3);
    ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
    Reload();

    EXPECT_EQ(variable->SnvtId(), 81);
    EXPECT_FALSE(device->Extensions()->Contains(key(variable)));
    EXPECT_TRUE(device->Extensions()->Contains(key(other)));
    EXPECT_EQ(Entry(kHea, 2, EntriesOf(kHea.kind).nvType).DeviceValue, lns::sim::NvTypeText(81));
    EXPECT_EQ(Entry(kHea, 2, EntriesOf(kHea.kind).pwmPeriod).DeviceValue, "90");
    EXPECT_EQ(Entry(kLda, 1, EntriesOf(kLda.kind).powerUp).DeviceValue, "SET_STATE 35.0 0.00");
    Show(kHea, 2);
    EXPECT_TRUE(panel->optHEAnvType[1]->isChecked());
    EXPECT_EQ(panel->txtHEApwm->text(), QStringLiteral("90"));
    EXPECT_EQ(ChangeCount(), 0);
}

}  // namespace
}  // namespace tavex::editors::test
