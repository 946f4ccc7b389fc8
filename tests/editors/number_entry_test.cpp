// Numbers typed key by key into the panels, in a German session (decimal mark ",") and an English
// one ("."), checked as the save leaves them in LNS.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "dimmer_fixture.h"
#include "editors/fields/input_error.h"
#include "editors/occ/occ_panel.h"
#include "editors/sba/sba_panel.h"
#include "editors/sbc/sbc_panel.h"
#include "editors/sce/sce_panel.h"
#include "editors/swi/swi_panel.h"
#include "editors/wet/wet_panel.h"
#include "panel_fixture.h"
#include "values/number_text.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test {
namespace {

using widgets::IsMarkedChanged;
using Bytes = std::vector<std::uint8_t>;

struct Session {
    const char* name;
    char mark;   // the language's decimal mark
    char other;  // the other language's
};
constexpr Session kSessions[] = {{"German", ',', '.'}, {"English", '.', ','}};

// `text` with every "." written as `mark`.
std::string With(std::string text, char mark) {
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}
QString QWith(const char* text, char mark) {
    return QString::fromStdString(With(text, mark));
}

// A binary input module in slot 0, an AC blind module in slot 1 (with the weather block), a 1-10 V
// dimmer module in slot 2 and a DC blind module in slot 3.
class NumberEntryTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB722457860400"; }

    void SetUp() override {
        PanelTest::SetUp();
        if (HasFatalFailure()) return;
        home.Ui().standingAnswers[kInputErrorText] = ui::Answer::Ok;
        swi = swi::SwiPanel::Of(window.get());
        sba = sba::SbaPanel::Of(window.get());
        sbc = sbc::SbcPanel::Of(window.get());
        occ = occ::OccPanel::Of(window.get());
        wet = wet::WetPanel::Of(window.get());
        sce = sce::ScePanel::Of(window.get());
        dimmer = lmd::DimmerPanel::Of(window.get());
        ASSERT_TRUE(swi && sba && sbc && occ && wet && sce && dimmer);
    }

    static void Use(const Session& s) {
        tavex::test::Language().DecimalSeparator = std::string(1, s.mark);
        tavex::test::Language().CurrentLanguage = s.mark == ',' ? "DE" : "EN";
    }

    static model::CpEntry& Entry(BlockListKind kind, int slot, int k) {
        return tavex::test::Model()
            .Modules()
            .at(static_cast<std::size_t>(slot))
            .List(kind)
            .at(0)
            .Entries.at(k);
    }
    static void SetDevice(BlockListKind kind, int slot, int k, const std::string& text) {
        model::CpEntry& entry = Entry(kind, slot, k);
        ASSERT_TRUE(entry.Property) << k;
        entry.Property->SetValue(text);
    }
    // What the stand-in LNS holds for the entry, as `lnsdb dump` shows it.
    static std::string InLns(BlockListKind kind, int slot, int k) {
        return Entry(kind, slot, k).Property->Value();
    }

    // The user's keys: the whole text selected first, then typed over character by character.
    static void Retype(QLineEdit* box, const QString& keys) {
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
    static void Keys(QWidget* control, std::initializer_list<Qt::Key> keys) {
        for (Qt::Key key : keys) QTest::keyClick(control, key);
    }

    int MessagesShown() { return static_cast<int>(home.Ui().shown.size()); }

    swi::SwiPanel* swi = nullptr;
    sba::SbaPanel* sba = nullptr;
    sbc::SbcPanel* sbc = nullptr;
    occ::OccPanel* occ = nullptr;
    wet::WetPanel* wet = nullptr;
    sce::ScePanel* sce = nullptr;
    lmd::DimmerPanel* dimmer = nullptr;
};

// A position row set away from the device's choice and back, by keys on its combo or in its boxes,
// in a session whose decimal mark is not the one the device text was written with: the row is the
// device's again, counts nothing, and the save leaves the device's text as it is.
TEST_F(NumberEntryTest, APositionRowSetBackToTheDevicesChoiceIsNoChange) {
    namespace a = sba::sba_entry;
    namespace c = sbc::sbc_entry;
    struct Row {
        const char* name;
        const char* node;
        BlockListKind kind;
        int slot;
        int k;
        const char* device;
        std::function<void()> away, back;
    };
    const Row rows[] = {
        {"SBA safe position Up", "SBA_1_0", BlockListKind::SBA, 1, a::kSafePos, "SET_STATE 0.0 180.00",
         [this] { Keys(sba->cbxSBApower[0], {Qt::Key_Down}); },
         [this] { Keys(sba->cbxSBApower[0], {Qt::Key_Up}); }},
        {"SBD power-up Down", "SBD_3_0", BlockListKind::SBD, 3, a::kPwrUpState, "SET_STATE 100.0 -180.00",
         [this] { Keys(sba->cbxSBApower[1], {Qt::Key_Up}); },
         [this] { Keys(sba->cbxSBApower[1], {Qt::Key_Down}); }},
        {"SBA position value", "SBA_1_0", BlockListKind::SBA, 1, a::kSafePos, "SET_STATE 50.0 -45.00",
         [this] {
             Keys(sba->txtSBA[0], {Qt::Key_End, Qt::Key_Backspace});
         },
         [this] { QTest::keyClicks(sba->txtSBA[0], QStringLiteral("0")); }},
        {"SBD position rotation", "SBD_3_0", BlockListKind::SBD, 3, a::kSafePos, "SET_STATE 30.0 45.00",
         [this] {
             Keys(sba->txtSBA[1], {Qt::Key_Home});
             QTest::keyClicks(sba->txtSBA[1], QStringLiteral("-"));
         },
         [this] {
             Keys(sba->txtSBA[1], {Qt::Key_Home, Qt::Key_Delete});
         }},
        {"SBC automatic", "SBC_1_0", BlockListKind::SBC, 1, c::kOvrStpState, "SET_NUL 0.0 0.00",
         [this] { Keys(sbc->cbxSBCsafety[2], {Qt::Key_Up}); },
         [this] { Keys(sbc->cbxSBCsafety[2], {Qt::Key_Down}); }},
        {"SBC scene Stop", "SBC_1_0", BlockListKind::SBC, 1, c::kDevScene, "SET_STOP 0.0 0.00",
         [this] { Keys(sbc->cbxSBCdevSce[0], {Qt::Key_Down}); },
         [this] { Keys(sbc->cbxSBCdevSce[0], {Qt::Key_Up}); }},
    };
    for (const Session& s : kSessions)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(s.name) + ": " + row.name);
            const std::string device = With(row.device, s.other);
            if (row.k == c::kDevScene)
                Entry(row.kind, row.slot, row.k).Property->SetElementValue(0, device);
            else
                SetDevice(row.kind, row.slot, row.k, device);
            Reload();
            Use(s);
            Click(QString::fromLatin1(row.node));
            row.away();
            EXPECT_EQ(ChangeCount(), 1);
            row.back();
            EXPECT_EQ(Entry(row.kind, row.slot, row.k).Changed, 0);
            EXPECT_EQ(ChangeCount(), 0);
            for (QWidget* control :
                 {static_cast<QWidget*>(sba->cbxSBApower[0]), static_cast<QWidget*>(sba->txtSBA[0]),
                  static_cast<QWidget*>(sba->cbxSBApower[1]), static_cast<QWidget*>(sbc->cbxSBCsafety[2]),
                  static_cast<QWidget*>(sbc->cbxSBCdevSce[0])})
                EXPECT_FALSE(IsMarkedChanged(control)) << control->objectName().toStdString();
            ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
            const std::string inLns = row.k == c::kDevScene
                                          ? Entry(row.kind, row.slot, row.k).Property->ElementValue(0)
                                          : InLns(row.kind, row.slot, row.k);
            EXPECT_EQ(inLns, device);
        }
}

// The heartbeat and the weather time-out typed away and back: equal as numbers, whatever mark the
// device text has, so nothing is counted or written.
TEST_F(NumberEntryTest, ATimeTypedBackToTheDevicesNumberIsNoChange) {
    struct Row {
        const char* node;
        BlockListKind kind;
        int slot;
        int k;
        QLineEdit* box;
    };
    const Row rows[] = {{"OCC_0_0", BlockListKind::OCC, 0, occ::occ_entry::kHeartbeat, occ->txtOCCtime},
                        {"WET_1_0", BlockListKind::WET, 1, wet::wet_entry::kReceiveTimeout, wet->txtWET}};
    for (const Session& s : kSessions)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(s.name) + ": " + row.node);
            const std::string device = With("60.0", s.other);
            SetDevice(row.kind, row.slot, row.k, device);
            Reload();
            Use(s);
            Click(QString::fromLatin1(row.node));
            ASSERT_EQ(row.box->text(), QStringLiteral("60"));
            Keys(row.box, {Qt::Key_End, Qt::Key_Backspace});
            EXPECT_EQ(ChangeCount(), 1);
            QTest::keyClicks(row.box, QStringLiteral("0"));
            EXPECT_EQ(ChangeCount(), 0);
            EXPECT_FALSE(IsMarkedChanged(row.box));
            ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
            EXPECT_EQ(InLns(row.kind, row.slot, row.k), device);
        }
}

// A state value edited back to the device's and then the language switched while the box has the
// focus: the box stores again in the new language's form, which is the device's number.
TEST_F(NumberEntryTest, ALanguageSwitchOnAnEditedBoxCreatesNoChange) {
    const int k = lmd::EntriesOf(BlockListKind::LMD).powerUp;
    for (const Session& s : kSessions) {
        SCOPED_TRACE(s.name);
        const std::string device = With("SET_STATE 50.0 0.00", s.mark);
        SetDevice(BlockListKind::LMD, 2, k, device);
        Reload();
        Use(s);
        Click(QStringLiteral("LMD_2_0"));
        QLineEdit* box = dimmer->txtLMD[0];
        ASSERT_EQ(box->text(), QStringLiteral("50"));
        Keys(box, {Qt::Key_End, Qt::Key_Backspace});
        QTest::keyClicks(box, QStringLiteral("0"));
        ASSERT_EQ(ChangeCount(), 0);
        const Session& next = &s == &kSessions[0] ? kSessions[1] : kSessions[0];
        Use(next);
        Leave(box);  // the switch takes the focus from the box, then fills the panel anew
        Click(QStringLiteral("LMD_2_0"));
        EXPECT_EQ(ChangeCount(), 0);
        EXPECT_FALSE(IsMarkedChanged(box) || IsMarkedChanged(dimmer->cbxLMDpower[0]));
        ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
        EXPECT_EQ(InLns(BlockListKind::LMD, 2, k), device);
    }
}

// The boxes that hold tenths: the language's mark is a key, the other one is not, and a second
// decimal is not taken; what the box shows is what is stored and what the save writes.
TEST_F(NumberEntryTest, ATenthsBoxTakesTheLanguagesMarkAndOneDecimal) {
    namespace a = sba::sba_entry;
    struct Row {
        const char* name;
        const char* node;
        BlockListKind kind;
        int slot;
        int k;
        QLineEdit* box;
    };
    const Row rows[] = {
        {"SBA lamella turn time", "SBA_1_0", BlockListKind::SBA, 1, a::kUpDrvTimeSba + 3, sba->txtSBA[20]},
        {"SBA turn-around pause", "SBA_1_0", BlockListKind::SBA, 1, a::kMinTrnRndTm, sba->txtSBA[42]},
        {"SBD wind speed", "SBD_3_0", BlockListKind::SBD, 3, a::kMaxWindSpd, sba->txtSBA[30]},
        {"SBD turn-around pause", "SBD_3_0", BlockListKind::SBD, 3, a::kMinTrnRndTm, sba->txtSBA[42]},
        {"SWI short push", "SWI_0_0", BlockListKind::SWI, 0, swi::swi_entry::kShortPush, swi->txtSWIval[50]},
        {"SWI dimming step delay", "SWI_0_0", BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime,
         swi->txtSWIval[60]},
        {"LMD dimming time", "LMD_2_0", BlockListKind::LMD, 2, lmd::BoxEntry(BlockListKind::LMD, 40),
         dimmer->txtLMD[40]},
        {"SCE save time", "SCE_0_0", BlockListKind::SCE, 0, sce::sce_entry::kSaveTime,
         sce->txtSCE[sce::ScePanel::kSaveBox]},
    };
    for (const Session& s : kSessions)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(s.name) + ": " + row.name);
            SetDevice(row.kind, row.slot, row.k, "1.0");
            Reload();
            Use(s);
            Click(QString::fromLatin1(row.node));
            const QString twoMarks = QString(QChar::fromLatin1('2')) + QChar::fromLatin1(s.other) +
                                     QChar::fromLatin1(s.mark) + QStringLiteral("57");
            Retype(row.box, twoMarks);
            const std::string shown = With("2.5", s.mark);
            EXPECT_EQ(row.box->text().toStdString(), shown);
            // Nor does a mark put between digits make a second decimal.
            Retype(row.box, QStringLiteral("257"));
            Keys(row.box, {Qt::Key_Home, Qt::Key_Right});
            QTest::keyClicks(row.box, QString(QChar::fromLatin1(s.mark)));
            const QString text = row.box->text();
            const qsizetype at = text.indexOf(QChar::fromLatin1(s.mark));
            EXPECT_TRUE(at < 0 || text.size() - at - 1 <= 1) << text.toStdString();
            Retype(row.box, twoMarks);
            EXPECT_EQ(Entry(row.kind, row.slot, row.k).Value, shown);
            home.Ui().answers.assign(1, ui::Answer::Ok);  // a refused write is reported in a box
            const save::SaveSummary summary = SaveDevice();
            home.Ui().answers.clear();
            EXPECT_TRUE(summary.NotWritten.empty());
            EXPECT_EQ(InLns(row.kind, row.slot, row.k), shown);
            EXPECT_EQ(MessagesShown(), 0);
            home.Ui().shown.clear();
        }
}

// A value the device wrote with the other language's mark is shown with the session's own.
TEST_F(NumberEntryTest, AValueIsShownWithTheLanguagesMark) {
    namespace w = swi::swi_entry;
    const std::pair<int, int> boxes[] = {{40, w::kMaxOut}, {50, w::kShortPush}, {60, w::kMinSendTime}};
    for (const Session& s : kSessions)
        for (const auto& [box, k] : boxes) {
            SCOPED_TRACE(std::string(s.name) + ": box " + std::to_string(box));
            SetDevice(BlockListKind::SWI, 0, k, With("2.5", s.other));
            Reload();
            Use(s);
            Click(QStringLiteral("SWI_0_0"));
            EXPECT_EQ(swi->txtSWIval[box]->text(), QWith("2.5", s.mark));
            EXPECT_EQ(ChangeCount(), 0);
        }
}

// The dimmer panel's boxes that show their value as stored show it with the session's mark too.
TEST_F(NumberEntryTest, ADimmerValueAsStoredIsShownWithTheLanguagesMark) {
    for (const Session& s : kSessions)
        for (int box : {30, 40, 61}) {
            SCOPED_TRACE(std::string(s.name) + ": box " + std::to_string(box));
            const int k = lmd::BoxEntry(BlockListKind::LMD, box);
            SetDevice(BlockListKind::LMD, 2, k, With("2.5", s.other));
            Reload();
            Use(s);
            Click(QStringLiteral("LMD_2_0"));
            EXPECT_EQ(dimmer->txtLMD[box]->text(), QWith("2.5", s.mark));
            EXPECT_EQ(ChangeCount(), 0);
        }
}

// A limit typed from its decimal mark: the mark waits for the digit, and ",5" is 0,5.
TEST_F(NumberEntryTest, ALeadingMarkReadsAsZeroBeforeIt) {
    namespace w = swi::swi_entry;
    const std::pair<int, int> boxes[] = {{40, w::kMaxOut}, {41, w::kMinOut}, {42, w::kStepValue}};
    for (const Session& s : kSessions)
        for (const auto& [box, k] : boxes) {
            SCOPED_TRACE(std::string(s.name) + ": box " + std::to_string(box));
            SetDevice(BlockListKind::SWI, 0, k, "5.0");
            Reload();
            Use(s);
            Click(QStringLiteral("SWI_0_0"));
            QLineEdit* limit = swi->txtSWIval[box];
            Retype(limit, QString(QChar::fromLatin1(s.mark)));
            EXPECT_EQ(limit->text(), QString(QChar::fromLatin1(s.mark)));
            QTest::keyClicks(limit, QStringLiteral("5"));
            EXPECT_EQ(limit->text(), QWith(".5", s.mark));
            EXPECT_FALSE(Locked());
            EXPECT_EQ(Entry(BlockListKind::SWI, 0, k).Value, With("0.5", s.mark));
            ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
            EXPECT_EQ(InLns(BlockListKind::SWI, 0, k), With("0.5", s.mark));
            EXPECT_EQ(MessagesShown(), 0);
        }
}

// The other boxes of tenths typed from their decimal mark: the mark waits for its digit instead of
// turning into the box's rule, so ",5" is 0,5 where the range holds it; a box left with its lone mark
// takes the rule.
TEST_F(NumberEntryTest, ATenthsBoxTypedFromItsMarkTakesTheDigit) {
    namespace a = sba::sba_entry;
    struct Row {
        const char* name;
        const char* node;
        BlockListKind kind;
        int slot;
        int k;
        QLineEdit* box;
        const char* stored;  // after ",5"
        const char* left;    // the box and the stored value after the lone mark is left
    };
    const Row rows[] = {
        {"SBA lamella turn time", "SBA_1_0", BlockListKind::SBA, 1, a::kUpDrvTimeSba + 3, sba->txtSBA[20],
         "0.5", "1.0"},
        {"SBA turn-around pause", "SBA_1_0", BlockListKind::SBA, 1, a::kMinTrnRndTm, sba->txtSBA[42], "0.5",
         "1.0"},
        {"SBD wind speed", "SBD_3_0", BlockListKind::SBD, 3, a::kMaxWindSpd, sba->txtSBA[30], "0.5", "1.0"},
        {"SWI short push", "SWI_0_0", BlockListKind::SWI, 0, swi::swi_entry::kShortPush, swi->txtSWIval[50],
         "0.5", "1"},
        {"SWI dimming step delay", "SWI_0_0", BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime,
         swi->txtSWIval[60], "0.5", "1.0"},
        {"LMD dimming time", "LMD_2_0", BlockListKind::LMD, 2, lmd::BoxEntry(BlockListKind::LMD, 40),
         dimmer->txtLMD[40], "0.5", "1.0"},
        {"SCE save time", "SCE_0_0", BlockListKind::SCE, 0, sce::sce_entry::kSaveTime,
         sce->txtSCE[sce::ScePanel::kSaveBox], "0.5", "5.0"},
    };
    for (const Session& s : kSessions)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(s.name) + ": " + row.name);
            SetDevice(row.kind, row.slot, row.k, "2.0");
            Reload();
            Use(s);
            Click(QString::fromLatin1(row.node));
            const QString mark(QChar::fromLatin1(s.mark));
            const std::string before = Entry(row.kind, row.slot, row.k).Value;
            Retype(row.box, mark);
            EXPECT_EQ(row.box->text(), mark);
            EXPECT_FALSE(Locked());
            EXPECT_EQ(Entry(row.kind, row.slot, row.k).Value, before);
            QTest::keyClicks(row.box, QStringLiteral("5"));
            EXPECT_FALSE(Locked());
            EXPECT_EQ(values::ReadNumber(row.box->text().toStdString()), 0.5)
                << row.box->text().toStdString();
            EXPECT_EQ(Entry(row.kind, row.slot, row.k).Value, With(row.stored, s.mark));
            ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
            EXPECT_EQ(InLns(row.kind, row.slot, row.k), With(row.stored, s.mark));

            Retype(row.box, mark);
            Leave(row.box);
            EXPECT_FALSE(Locked());
            EXPECT_EQ(row.box->text().toStdString(), With(row.left, s.mark));
            EXPECT_EQ(values::ReadNumber(Entry(row.kind, row.slot, row.k).Value),
                      values::ReadNumber(With(row.left, s.mark)));
            EXPECT_EQ(MessagesShown(), 0);
            home.Ui().shown.clear();
        }
}

// The heartbeat and the weather time-out are shown in whole seconds with halves away from zero.
TEST_F(NumberEntryTest, AWholeSecondsDisplayRoundsHalvesAwayFromZero) {
    struct Row {
        const char* node;
        BlockListKind kind;
        int slot;
        int k;
        QLineEdit* box;
    };
    const Row rows[] = {{"OCC_0_0", BlockListKind::OCC, 0, occ::occ_entry::kHeartbeat, occ->txtOCCtime},
                        {"WET_1_0", BlockListKind::WET, 1, wet::wet_entry::kReceiveTimeout, wet->txtWET}};
    const std::pair<const char*, const char*> values[] = {{"60.5", "61"}, {"0.5", "1"}, {"60.4", "60"}};
    for (const Session& s : kSessions)
        for (const Row& row : rows)
            for (const auto& [device, shown] : values) {
                SCOPED_TRACE(std::string(s.name) + ": " + row.node + " " + device);
                SetDevice(row.kind, row.slot, row.k, With(device, s.mark));
                Reload();
                Use(s);
                Click(QString::fromLatin1(row.node));
                EXPECT_EQ(row.box->text().toStdString(), shown);
            }
}

// A command pair whose degrees box is typed to a lone "-", from an empty box or by taking the digit
// off "-5": the box keeps the "-" for the digits to come; a step of the percent box ends that edit,
// so the degrees show 1, as the range check makes of a text that is no number, and the pair steps
// with it; nothing is reported.
TEST_F(NumberEntryTest, AStepBesideALoneMinusStepsThePair) {
    namespace w = swi::swi_entry;
    for (const Session& s : kSessions)
        for (const bool fromDigit : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (fromDigit ? ": -5, Backspace" : ": -"));
            Entry(BlockListKind::SWI, 0, w::kFirstPress).Property->SetRawValue({0x05, 0x64, 0x00, 0x00});
            Reload();
            Use(s);
            Click(QStringLiteral("SWI_0_0"));
            ASSERT_EQ(swi->txtSWIval[0]->text(), QStringLiteral("50"));
            if (fromDigit) {
                Retype(swi->txtSWIval[1], QStringLiteral("-5"));
                Keys(swi->txtSWIval[1], {Qt::Key_Backspace});
            } else {
                Retype(swi->txtSWIval[1], QStringLiteral("-"));
            }
            EXPECT_EQ(swi->txtSWIval[1]->text(), QStringLiteral("-"));
            emit swi->updnSWIval[0]->UpClick();
            EXPECT_EQ(swi->txtSWIval[1]->text(), QStringLiteral("1"));
            EXPECT_EQ(swi->txtSWIval[0]->text(), QStringLiteral("51"));
            EXPECT_EQ(Entry(BlockListKind::SWI, 0, w::kFirstPress).RawValue, (Bytes{0x05, 0x66, 0x00, 0x32}));
            EXPECT_EQ(ChangeCount(), 1);
            emit swi->updnSWIval[0]->DownClick();
            EXPECT_EQ(swi->txtSWIval[0]->text(), QStringLiteral("50"));
            EXPECT_EQ(Entry(BlockListKind::SWI, 0, w::kFirstPress).RawValue, (Bytes{0x05, 0x64, 0x00, 0x32}));
            EXPECT_FALSE(Locked());
            EXPECT_EQ(MessagesShown(), 0);
            home.Ui().shown.clear();
        }
}

// Device bytes 05 FF 00 00 show 128 %, beyond the percent box's range: typing degrees brings the
// percent into its range and stores the pair at every key, without an input-error box.
TEST_F(NumberEntryTest, DegreesTypedBesideAPercentBeyondItsRangeAreStored) {
    namespace w = swi::swi_entry;
    for (const Session& s : kSessions) {
        SCOPED_TRACE(s.name);
        Entry(BlockListKind::SWI, 0, w::kFirstPress).Property->SetRawValue({0x05, 0xFF, 0x00, 0x00});
        Reload();
        model::CpEntry& entry = Entry(BlockListKind::SWI, 0, w::kFirstPress);
        Use(s);
        Click(QStringLiteral("SWI_0_0"));
        ASSERT_EQ(swi->txtSWIval[0]->text(), QStringLiteral("128"));
        Retype(swi->txtSWIval[1], QStringLiteral("4"));
        EXPECT_EQ(MessagesShown(), 0);
        EXPECT_EQ(swi->txtSWIval[0]->text(), QStringLiteral("100"));
        QTest::keyClicks(swi->txtSWIval[1], QStringLiteral("5"));
        EXPECT_EQ(MessagesShown(), 0);
        EXPECT_EQ(entry.RawValue, (Bytes{0x05, 0xC8, 0x08, 0xCA}));  // 100 %, 45 degrees
        EXPECT_EQ(ChangeCount(), 1);
        ASSERT_EQ(SaveDevice().Outcome, save::SaveOutcome::Saved);
        EXPECT_EQ(entry.Property->RawValue(), (Bytes{0x05, 0xC8, 0x08, 0xCA}));
    }
}

}  // namespace
}  // namespace tavex::editors::test
