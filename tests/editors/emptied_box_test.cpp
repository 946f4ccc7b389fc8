// What an emptied box, a lone "-" and a limit typed out of range become, typed key by key on the
// push-button, radio input, dimmer and sunblind panels, with either decimal mark: the box keeps what
// was typed while the edit lasts, and what the box's rule says once it ends, with no yellow hold and
// no lock.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/lmd/dimmer_kinds.h"
#include "editors/sba/sba_panel.h"
#include "model/kind_schema.h"
#include "panel_fixture.h"
#include "platform/ui/scripted_ui_services.h"
#include "support/program_states.h"
#include "widgets/marking.h"

namespace tavex::editors::test {
namespace {

using model::schema::K;

// Push buttons in slot 0, sunblinds in 2, an LMD dimmer in 3.
constexpr const char* kSwitchesAndDimmer = "9FFB722345860400";
// Radio inputs in slot 0, heating in 1, DALI in 3.
constexpr const char* kRadioAndDali = "9FFB72869A860400";

// A pick in a list, or keys typed into a box after its text was selected.
struct Before {
    const char* control;
    int pick = -1;
    const char* keys = nullptr;
};

struct Row {
    const char* device;
    const char* node;  // tree key: kind, slot, block
    std::vector<Before> setup;
    const char* box;
    // Typed after the box's text was selected; "\b" is Backspace.
    const char* keys;
    // "." stands for the decimal mark of the language.
    const char* shown;
    int entry;
    const char* stored;  // the entry's Value; nullptr: the command bytes below
    std::vector<std::uint8_t> bytes = {};
};

const std::vector<Row>& Rows() {
    using L = model::BlockListKind;
    static const std::vector<Row> rows = {
        // The push-button panel: an emptied percent box leaves 0 and encodes 0 %, a lone minus in a
        // degrees box shows 1; a limit keeps what was typed, also an empty text, while the stored
        // value is in range; an empty box 50 or 51 shows 1, box 60 1.0, box 61 1.
        {kSwitchesAndDimmer,
         "SWI_0_0",
         {{"cbxSWIstCmd(0)", 7}, {"txtSWIval(1)", -1, "20"}},
         "txtSWIval(0)",
         "\b",
         "0",
         K(L::SWI, "UCPTstPshCmd"),
         nullptr,
         {0x05, 0x00, 0x03, 0xE8}},
        {kSwitchesAndDimmer,
         "SWI_0_0",
         {{"cbxSWIstCmd(0)", 7}, {"txtSWIval(0)", -1, "40"}},
         "txtSWIval(1)",
         "-",
         "1",
         K(L::SWI, "UCPTstPshCmd"),
         nullptr,
         {0x05, 0x50, 0x00, 0x32}},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(40)", "\b", "", K(L::SWI, "SCPTmaxOut"), "1.0"},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(40)", "150", "150", K(L::SWI, "SCPTmaxOut"), "100.0"},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(41)", "0", "0", K(L::SWI, "UCPTminOut"), "0.5"},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(50)", "\b", "1", K(L::SWI, "UCPTshrtPshTm"), "1.0"},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(51)", "\b", "1", K(L::SWI, "UCPTlongPshTm"), "1"},
        {kSwitchesAndDimmer,
         "SWI_0_0",
         {},
         "txtSWIval(60)",
         "\b",
         "1.0",
         K(L::SWI, "SCPTminSendTime"),
         "1.0"},
        {kSwitchesAndDimmer, "SWI_0_0", {}, "txtSWIval(61)", "\b", "1", K(L::SWI, "SCPTmaxSendTime"), "1.0"},
        // The radio input block on the same panel.
        {kRadioAndDali,
         "SRC_0_0",
         {{"cbxSWIndCmd(2)", 7}, {"txtSWIval(15)", -1, "90"}},
         "txtSWIval(14)",
         "\b",
         "0",
         K(L::SRC, "UCPTndHldCmd"),
         nullptr,
         {0x05, 0x00, 0x11, 0x94}},
        {kRadioAndDali,
         "SRC_0_0",
         {{"cbxSWIdfltBhv", 7}, {"txtSWIval(20)", -1, "0"}},
         "txtSWIval(21)",
         "-",
         "1",
         K(L::SRC, "UCPTdefltBhvSet"),
         nullptr,
         {0x05, 0x00, 0x00, 0x32}},
        {kRadioAndDali, "SRC_0_0", {}, "txtSWIval(42)", "\b", "", K(L::SRC, "SCPTstepValue"), "1.0"},
        {kRadioAndDali, "SRC_0_0", {}, "txtSWIval(50)", "\b", "1", K(L::SRC, "UCPTshrtPshTm"), "1.0"},
        // The dimmer panel: whole times and state values show 1, tenths 1.0; an emptied limit keeps
        // its empty box and stores the other limit (LMD maximum) or the range's minimum (LDA
        // minimum); a limit out of range is shown as typed and stored in range; the PWM period
        // shows 1.
        {kSwitchesAndDimmer, "LMD_3_0", {}, "txtLMD(10)", "\b", "1", lmd::EntriesOf(L::LMD).onDelay, "1"},
        {kSwitchesAndDimmer,
         "LMD_3_0",
         {},
         "txtLMD(61)",
         "\b",
         "1.0",
         lmd::EntriesOf(L::LMD).feedbackDelay,
         "1.0"},
        {kSwitchesAndDimmer, "LMD_3_0", {}, "txtLMD(42)", "\b", "1.0", lmd::EntriesOf(L::LMD).upDim, "1.0"},
        {kSwitchesAndDimmer,
         "LMD_3_0",
         {{"cbxLMDpower(1)", 3}},
         "txtLMD(1)",
         "\b",
         "1",
         lmd::EntriesOf(L::LMD).comDown,
         "SET_STATE 1.0 0.00"},
        {kSwitchesAndDimmer,
         "LMD_3_0",
         {{"cbxLMDdevSce(2)", 3}},
         "txtLMDsce(2)",
         "\b",
         "1",
         lmd::EntriesOf(L::LMD).scene1 + 2,
         "SET_STATE 1.0 0.00"},
        {kSwitchesAndDimmer,
         "LMD_3_0",
         {{"txtLMD(31)", -1, "4"}},
         "txtLMD(30)",
         "\b",
         "",
         lmd::EntriesOf(L::LMD).upper,
         "4.0"},
        {kSwitchesAndDimmer, "LMD_3_0", {}, "txtLMD(30)", "15", "15", lmd::EntriesOf(L::LMD).upper, "10.0"},
        {kRadioAndDali, "LDA_3_0", {}, "txtLMD(31)", "\b", "", lmd::EntriesOf(L::LDA).lower, "10.0"},
        {kRadioAndDali, "LDA_3_0", {}, "txtLMD(31)", "5", "5", lmd::EntriesOf(L::LDA).lower, "10.0"},
        {kRadioAndDali, "HEA_1_0", {}, "txtHEApwm", "\b", "1", lmd::EntriesOf(L::HEA).pwmPeriod, "1"},
        // The sunblind actuator: a lone minus in an angle box shows 1, an emptied tenths box 1.0.
        {kSwitchesAndDimmer, "SBA_2_0", {}, "txtSBA(21)", "-", "1", sba::sba_entry::kUpDrvTimeSba + 4, "1"},
        {kSwitchesAndDimmer, "SBA_2_0", {}, "txtSBA(42)", "\b", "1.0", sba::sba_entry::kMinTrnRndTm, "1.0"},
    };
    return rows;
}

class EmptiedBoxTest : public PanelTest, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string ProgramId() const override { return GetParam(); }

    void SetUp() override {
        PanelTest::SetUp();
        ui = std::make_shared<ui::ScriptedUiServices>();
        ui::SetUi(ui);
    }
    void TearDown() override {
        ui::SetUi(nullptr);
        PanelTest::TearDown();
    }

    QLineEdit* Box(const char* name) const {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static void TypeKeys(QLineEdit* box, const char* keys) {
        box->setFocus();
        box->selectAll();
        for (const char* key = keys; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(QChar::fromLatin1(*key)));
        }
    }

    static model::CpEntry& ShownEntry(const QString& node, int k) {
        const model::schema::KindFacts* facts = model::schema::FactsNamed(node.left(3).toStdString());
        const int slot = node.at(4).digitValue();
        const int block = node.at(6).digitValue();
        return tavex::test::Model().Modules().at(slot).List(facts->list).at(block).Entries.at(k);
    }

    std::shared_ptr<ui::ScriptedUiServices> ui;
};

TEST_P(EmptiedBoxTest, BecomesWhatItsRuleSaysWhenTheEditEnds) {
    int rows = 0;
    for (const char* mark : {",", "."}) {
        tavex::test::Language().DecimalSeparator = mark;
        tavex::test::Language().CurrentLanguage = *mark == ',' ? "DE" : "EN";
        auto marked = [mark](const char* text) {
            QString t = QString::fromLatin1(text);
            return t.replace(u'.', QChar::fromLatin1(*mark)).toStdString();
        };
        for (const Row& row : Rows()) {
            if (std::string(row.device) != GetParam()) continue;
            SCOPED_TRACE(std::string(row.node) + " " + row.box + " keys \"" + row.keys + "\" mark " + mark);
            Reload();
            const QString node = QString::fromLatin1(row.node);
            Click(node);
            for (const Before& s : row.setup) {
                if (s.pick >= 0) {
                    auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(s.control));
                    ASSERT_NE(combo, nullptr) << s.control;
                    combo->setCurrentIndex(s.pick);
                    emit combo->activated(s.pick);
                } else {
                    ASSERT_NE(Box(s.control), nullptr) << s.control;
                    TypeKeys(Box(s.control), s.keys);
                }
            }
            QLineEdit* box = Box(row.box);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            TypeKeys(box, row.keys);
            EXPECT_EQ(box->text().toStdString(), std::string(row.keys) == "\b" ? "" : row.keys);
            EXPECT_FALSE(Locked());
            Leave(box);

            EXPECT_EQ(box->text().toStdString(), marked(row.shown));
            const model::CpEntry& entry = ShownEntry(node, row.entry);
            if (row.stored)
                EXPECT_EQ(entry.Value, marked(row.stored));
            else
                EXPECT_EQ(entry.RawValue, row.bytes);
            EXPECT_FALSE(widgets::IsMarkedInvalid(box));
            EXPECT_FALSE(Locked());
            EXPECT_TRUE(window->TreeView1->isEnabled());
            ++rows;
        }
    }
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_GT(rows, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, EmptiedBoxTest, ::testing::Values(kSwitchesAndDimmer, kRadioAndDali));

}  // namespace
}  // namespace tavex::editors::test
