/*
 * Checks the two up/down tables by applying each to a panel of real controls and reading the
 * results back. Panel builds one control for each name that Names expands from the tables and
 * gives it a marker range and tag. A test then calls InitUpDownControls or
 * ApplyUpDownCreationRanges on the panel's root and looks controls up by object name. A marker
 * that is still there means the call left that control alone; a changed one means the row was
 * applied.
 */
#include "widgets/up_down_setup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <set>

#include "widgets/control_names.h"
#include "widgets/up_down_control.h"

namespace tavex::widgets {
namespace {

// The values one control must report after a call. The tag is null in rows for the creation
// ranges, where the test compares with the marker tag and doesn't read this field.
struct Expected {
    const char* name;
    int min, max, increment;
    const char* tag;
};

// Rows picked from the set-up table, written out control by control.
const Expected kSetUp[] = {
    {"updnDVC(0)", 0, 120, 1, "1"},       {"updnDVC(1)", 0, 120, 1, "1"},
    {"updnDVC(2)", 0, 6553, 1, "1"},      {"updnHEApwm", 0, 6553, 1, "1"},
    {"updnLMAtime(0)", 0, 6553, 1, "1"},  {"updnLMAtime(4)", 0, 6553, 1, "1"},
    {"updnLMD(12)", 0, 6553, 1, "1"},     {"updnLMD(30)", 1, 10, 1, "10"},
    {"updnLMD(31)", 1, 10, 1, "10"},      {"updnLMD(43)", 0, 60, 1, "10"},
    {"updnLMD(50)", 0, 100, 1, "1"},      {"updnLMD(60)", 0, 6553, 1, "10"},
    {"updnLMD(61)", 0, 6553, 1, "1"},     {"updnLMD(80)", 0, 6553, 1, "1"},
    {"updnOCCtime", 0, 6553, 1, "1"},     {"updnSBA(0)", 0, 100, 1, "1"},
    {"updnSBA(2)", 0, 100, 1, "1"},       {"updnSBA(1)", -180, 180, 1, "1"},
    {"updnSBA(3)", -180, 180, 1, "1"},    {"updnSBA(11)", 0, 6553, 1, "1"},
    {"updnSBA(20)", 0, 6553, 1, "10"},    {"updnSBA(30)", 0, 6553, 1, "10"},
    {"updnSBA(31)", 0, 6553, 1, "1"},     {"updnSBA(33)", 0, 1023, 1, "1"},
    {"updnSBA(41)", 0, 6553, 1, "1"},     {"updnSBA(42)", 0, 10, 1, "10"},
    {"updnSBC(1)", 0, 6553, 1, "1"},      {"updnSBC(2)", 0, 1023, 1, "1"},
    {"updnSBC(3)", -40, 100, 1, "10"},    {"updnSBC(4)", 0, 65534, 1, "1"},
    {"updnSCE(8)", 0, 10, 1, "10"},       {"updnSWIval(0)", 0, 100, 1, "1"},
    {"updnSWIval(18)", 0, 100, 1, "1"},   {"updnSWIval(20)", 0, 100, 1, "1"},
    {"updnSWIval(1)", -180, 180, 1, "1"}, {"updnSWIval(21)", -180, 180, 1, "1"},
    {"updnSWIval(40)", 0, 100, 5, "10"},  {"updnSWIval(42)", 0, 100, 5, "10"},
    {"updnSWIval(50)", 0, 10, 1, "10"},   {"updnSWIval(51)", 0, 120, 1, "1"},
    {"updnSWIval(60)", 0, 6553, 1, "10"}, {"updnSWIval(61)", 0, 6553, 1, "1"},
    {"updnWET", 0, 6553, 1, "1"},
};

// Turns table rows into full object names. A row with an index range gives one name per step:
// first 1, last 5 and stride 2 give indexes 1, 3 and 5. The stride has to be positive, or the loop
// would not end.
std::vector<QString> Names(std::span<const UpDownRange> table) {
    std::vector<QString> names;
    for (const UpDownRange& row : table) {
        // A row without an index stands for a single control, so its name is used as it is.
        if (row.first == UpDownRange::kNoIndex) {
            names.push_back(QString::fromLatin1(row.control));
            continue;
        }
        for (int i = row.first; i <= row.last; i += row.stride) names.push_back(ControlName(row.control, i));
    }
    return names;
}

// A panel area holding an up/down control under every name of both tables, each created with a
// range no table uses.
struct Panel {
    // Parent of all the controls and the line edit, which are deleted with it; the pointers handed
    // out by Panel are valid only while the panel lives.
    QWidget root;
    Panel() {
        for (const auto& table : {UpDownSetupTable(), UpDownCreationTable()})
            for (const QString& name : Names(table)) {
                auto* c = new UpDownControl(&root);
                c->setObjectName(name);
                // The minimum of -7 appears in no expected row, so a test can tell an untouched
                // control from one that was set up.
                c->SetRange(-7, -7, 7);
                c->SetTag(QStringLiteral("created"));
            }
        txtWET = new QLineEdit(&root);
        // The buddy check for updnWET expects to get this edit back, so it has to exist before the
        // set-up call.
        txtWET->setObjectName(QStringLiteral("txtWET"));
    }
    // Gives null for a name that is in neither table.
    UpDownControl* Get(const QString& name) { return root.findChild<UpDownControl*>(name); }
    QLineEdit* txtWET;
};

TEST(InitUpDownControls, GivesEveryControlOfTheTableItsRangeStepAndTag) {
    Panel panel;
    const int applied = InitUpDownControls(&panel.root);
    // Since kSetUp is only a sample, this count also catches a row that is added to or lost from
    // the table.
    EXPECT_EQ(applied, 74);  // every control of the table, each once

    for (const Expected& e : kSetUp) {
        SCOPED_TRACE(e.name);
        UpDownControl* c = panel.Get(QString::fromLatin1(e.name));
        // An assertion rather than an expectation, so that a missing name ends the test before the
        // pointer is used.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Min(), e.min);
        EXPECT_EQ(c->Max(), e.max);
        EXPECT_EQ(c->Increment(), e.increment);
        EXPECT_EQ(c->Tag(), QString::fromLatin1(e.tag));
    }
    std::set<QString> setUp;
    for (const QString& name : Names(UpDownSetupTable())) {
        SCOPED_TRACE(name.toStdString());
        // The insertion reports false for a name already in the set, which exposes two rows that
        // overlap.
        EXPECT_TRUE(setUp.insert(name).second) << "listed twice";
        // Reaches the controls that kSetUp doesn't list: losing the marker tag shows that the
        // set-up touched them.
        EXPECT_NE(panel.Get(name)->Tag(), QStringLiteral("created"));
    }
    EXPECT_EQ(panel.Get(QStringLiteral("updnWET"))->BuddyControl(), panel.txtWET);
}

TEST(InitUpDownControls, LeavesTheControlsOutsideItsTableAsCreated) {
    Panel panel;
    InitUpDownControls(&panel.root);
    // Panel must hold these names, as the pointers are used below without a null check.
    for (const char* name : {"updnLMD(0)", "updnLMD(1)", "updnLMDsce(4)", "updnSBA(21)", "updnSBC(10)",
                             "updnSBC(15)", "updnSBC(29)"}) {
        SCOPED_TRACE(name);
        UpDownControl* c = panel.Get(QString::fromLatin1(name));
        EXPECT_EQ(c->Min(), -7);
        EXPECT_EQ(c->Tag(), QStringLiteral("created"));
    }
}

TEST(InitUpDownControls, SkipsControlsThatDoNotExist) {
    QWidget root;
    // No Panel here: a single control exists, so a result of 1 shows that absent names are passed
    // over and not counted.
    auto* only = new UpDownControl(&root);
    only->setObjectName(QStringLiteral("updnSBC(4)"));
    EXPECT_EQ(InitUpDownControls(&root), 1);
    EXPECT_EQ(only->Max(), 65534);
    // A null root is accepted and counts as nothing applied.
    EXPECT_EQ(InitUpDownControls(nullptr), 0);
}

TEST(ApplyUpDownCreationRanges, SetsRangesButNoTag) {
    Panel panel;
    ApplyUpDownCreationRanges(&panel.root);
    const Expected created[] = {
        {"updnLMD(1)", 0, 100, 1, nullptr},     {"updnLMDsce(0)", 0, 100, 1, nullptr},
        {"updnSBA(23)", -180, 180, 1, nullptr}, {"updnSBC(14)", 0, 100, 1, nullptr},
        {"updnSBC(13)", -180, 180, 1, nullptr}, {"updnSBC(28)", 0, 100, 1, nullptr},
        {"updnSBC(27)", -180, 180, 1, nullptr},
    };
    for (const Expected& e : created) {
        SCOPED_TRACE(e.name);
        UpDownControl* c = panel.Get(QString::fromLatin1(e.name));
        EXPECT_EQ(c->Min(), e.min);
        EXPECT_EQ(c->Max(), e.max);
        EXPECT_EQ(c->Increment(), e.increment);
        // The marker tag must survive, unlike after InitUpDownControls, which replaces it.
        EXPECT_EQ(c->Tag(), QStringLiteral("created"));
    }
    EXPECT_EQ(panel.Get(QStringLiteral("updnSBC(4)"))->Min(), -7);  // a set-up control, untouched
}

}  // namespace
}  // namespace tavex::widgets
