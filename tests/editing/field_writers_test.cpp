/*
 * Checks the way from a typed text to a marked box: the text is brought into its stored form,
 * compared with the device's value, written to the entry, and the outcome is shown on the control.
 * The first three tests call the conversions and the comparison without a ModelState. The
 * WriterTest ones run the writers on a small model and read the result from the entry's Changed,
 * the model's ChangeCount, the module's Unsaved and the mark on the box.
 */
#include "editing/field_writers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <array>

#include "editing/control_names.h"
#include "editing/marking.h"
#include "model/model_state.h"
#include "save/save_view.h"

namespace tavex::editing {
namespace {

using model::BlockListKind;
using model::CpEntry;

TEST(WorkingText, StoresAsTheWriterSays) {
    struct Case {
        const char* box;
        StoreAs store;
        char separator;
        const char* stored;
    };
    // Whole numbers round a tie to the even neighbour, 2.5 to 2 but 3,5 to 4, while one decimal
    // rounds 1,25 up to 1,3. AsTyped keeps "007" yet swaps in the given separator and adds a
    // missing leading zero. Text that is no number, or has too many digits for a whole number,
    // comes back unchanged.
    const Case cases[] = {
        {"5", StoreAs::WholeNumber, '.', "5"},
        {"05", StoreAs::WholeNumber, '.', "5"},
        {"2.5", StoreAs::WholeNumber, '.', "2"},
        {"3,5", StoreAs::WholeNumber, ',', "4"},
        {"30", StoreAs::OneDecimal, '.', "30.0"},
        {"1,25", StoreAs::OneDecimal, ',', "1,3"},
        {"0.05", StoreAs::OneDecimal, '.', "0.1"},
        {"2", StoreAs::AsTyped, '.', "2"},
        {"007", StoreAs::AsTyped, '.', "007"},
        {"2.5", StoreAs::AsTyped, ',', "2,5"},
        {",5", StoreAs::AsTyped, ',', "0,5"},
        {"abc", StoreAs::OneDecimal, '.', "abc"},
        {"", StoreAs::WholeNumber, '.', ""},
        {"99999999999999999999", StoreAs::WholeNumber, '.', "99999999999999999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(WorkingText(c.box, c.store, c.separator), c.stored) << c.box;
}

TEST(PositionSettingText, BuildsTheSetting) {
    // The position gets one decimal and the rotation two, so 12,34 becomes 12,3 and 7,5 becomes
    // 7,50; text that is no number counts as 0.
    EXPECT_EQ(PositionSettingText("50", "-180", '.'), "SET_STATE 50.0 -180.00");
    EXPECT_EQ(PositionSettingText("12,34", "7,5", ','), "SET_STATE 12,3 7,50");
    EXPECT_EQ(PositionSettingText("", "x", '.'), "SET_STATE 0.0 0.00");
}

TEST(SameAsDevice, TextOrNumber) {
    struct Case {
        const char* value;
        const char* device;
        CompareAs compare;
        bool same;
    };
    // Number accepts comma and point alike and allows a tiny difference, so 0.1 equals 0.100000001
    // but 2 is not 2.1. Equal texts that are no numbers still match. Text compares exactly,
    // including case.
    const Case cases[] = {
        {"30", "30.0", CompareAs::Number, true},
        {"30.0", "30", CompareAs::Text, false},
        {"2,0", "2.0", CompareAs::Number, true},
        {"2", "2.1", CompareAs::Number, false},
        {"abc", "abc", CompareAs::Number, true},
        {"2", "x", CompareAs::Number, false},
        {"On", "ON", CompareAs::Text, false},
        {"", "", CompareAs::Number, true},
        {"0.1", "0.100000001", CompareAs::Number, true},
    };
    for (const Case& c : cases) {
        CpEntry entry;
        entry.Value = c.value;
        entry.DeviceValue = c.device;
        EXPECT_EQ(SameAsDevice(entry, c.compare), c.same) << c.value << " / " << c.device;
    }
}

// The device's entries and one module with an SBC block, in the fixture's own device context.
class WriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Four modules with a block in module 1 only; the others are there to show that a write
        // leaves them alone.
        m.Device.Modules.resize(4);
        m.Device.Modules[1]
            .List(BlockListKind::SBC)
            .push_back(model::BlockRecord::ForKind(BlockListKind::SBC));
        panel.setObjectName("panel");
        for (int i : {0, 3, 4}) {
            auto* box = new QLineEdit(&panel);
            box->setObjectName(ControlName("txtSBC", i));
        }
    }
    // Refers into the model's own list, so take it anew after adding blocks or modules.
    model::BlockRecord& Sbc() { return m.Device.Modules[1].List(BlockListKind::SBC)[0]; }
    QLineEdit* Box(int i) { return panel.findChild<QLineEdit*>(ControlName("txtSBC", i)); }

    model::ModelState m;
    QWidget panel;
};

TEST_F(WriterTest, CountsOncePerChangeOfTheFlag) {
    m.CurrentModule = -1;  // a device-level value
    CpEntry& entry = m.Device.MaxRndmDly;
    entry.Value = entry.DeviceValue = "5";
    struct Step {
        const char* typed;
        std::int16_t mark;
        std::int32_t count;
    };
    // The count follows the flag, not the keystrokes: 7, 70 and 705 all differ from 5 and count
    // once. "5" takes the change back, "05" is stored as "5" and leaves the count at 0, and 6
    // raises it again.
    const Step steps[] = {{"7", -1, 1}, {"70", -1, 1}, {"705", -1, 1},
                          {"5", 0, 0},  {"05", 0, 0},  {"6", -1, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(
            StoreWorkingValue(m, entry, WorkingText(s.typed, StoreAs::WholeNumber, '.'), CompareAs::Text),
            s.mark)
            << s.typed;
        EXPECT_EQ(entry.Changed, s.mark);
        EXPECT_EQ(m.ChangeCount, s.count) << s.typed;
    }
    // With CurrentModule at -1 there is no module to flag.
    for (const auto& module : m.Device.Modules) EXPECT_EQ(module.Unsaved, 0);
}

TEST_F(WriterTest, ModuleStaysUnsavedWhenTheValueReturns) {
    m.CurrentModule = 1;
    CpEntry& entry = Sbc().Entries[3];
    entry.Value = entry.DeviceValue = "20";
    // 21 sets the flag and raises the count to 1; 20 equals the device again and takes both back,
    // but not the module's Unsaved.
    StoreWorkingValue(m, entry, "21", CompareAs::Text);
    StoreWorkingValue(m, entry, "20", CompareAs::Text);
    EXPECT_EQ(m.ChangeCount, 0);
    EXPECT_EQ(m.Device.Modules[1].Unsaved, -1);
}

TEST_F(WriterTest, BoxWritesByCompareMode) {
    m.CurrentModule = -1;
    struct Case {
        const char* device;
        const char* typed;
        StoreAs store;
        CompareAs compare;
        const char* stored;
        bool changed;
    };
    // The typed 30 is stored as 30.0 in the first two rows; only the text comparison with the
    // device's "30" makes that a change.
    const Case cases[] = {
        {"30.0", "30", StoreAs::OneDecimal, CompareAs::Number, "30.0", false},
        {"30", "30", StoreAs::OneDecimal, CompareAs::Text, "30.0", true},
        {"2.0", "2", StoreAs::AsTyped, CompareAs::Number, "2", false},
        {"5", "05", StoreAs::WholeNumber, CompareAs::Text, "5", false},
    };
    for (const Case& c : cases) {
        CpEntry& entry = m.Device.MinFbDly;
        entry = CpEntry{};
        entry.Value = entry.DeviceValue = c.device;
        QLineEdit box;
        box.setText(c.typed);
        WriteBoxField(m, entry, &box, c.store, c.compare, '.');
        EXPECT_EQ(entry.Value, c.stored) << c.typed;
        EXPECT_EQ(entry.Changed == -1, c.changed) << c.typed;
        EXPECT_EQ(IsMarkedChanged(&box), c.changed) << c.typed;
        // The next round replaces the entry without taking its change back through the writer, so
        // the count is reset by hand.
        m.ChangeCount = 0;
    }
}

TEST_F(WriterTest, TableWriterTouchesOnlyItsRow) {
    // Each row starts with the box number and the entry number, which need not agree: box 0 writes
    // entry 4, box 3 entry 3.
    static constexpr std::array<FieldRow, 3> kRows = {{
        {0, 4, StoreAs::WholeNumber, CompareAs::Text},
        {3, 3, StoreAs::WholeNumber, CompareAs::Text},
        {4, 99, StoreAs::WholeNumber, CompareAs::Text},  // beyond the record
    }};
    m.CurrentModule = 1;
    for (CpEntry& e : Sbc().Entries) e.Value = e.DeviceValue = "1";
    // Every box differs from its entry, so a write to a wrong row would show.
    for (int i : {0, 3, 4}) Box(i)->setText("7");

    EXPECT_FALSE(WriteTableField(m, &panel, "txtSBC", Sbc(), kRows, 2, '.'));  // no row
    EXPECT_FALSE(WriteTableField(m, &panel, "txtSBC", Sbc(), kRows, 4, '.'));  // entry outside the record
    EXPECT_FALSE(IsMarkedChanged(Box(4)));
    EXPECT_EQ(m.ChangeCount, 0);

    EXPECT_TRUE(WriteTableField(m, &panel, "txtSBC", Sbc(), kRows, 3, '.'));
    EXPECT_EQ(Sbc().Entries[3].Value, "7");
    EXPECT_EQ(Sbc().Entries[3].Changed, -1);
    // Entry 4 belongs to box 0, whose 7 must not be stored when box 3 is written.
    EXPECT_EQ(Sbc().Entries[4].Value, "1");
    EXPECT_TRUE(IsMarkedChanged(Box(3)));
    EXPECT_FALSE(IsMarkedChanged(Box(0)));
    EXPECT_EQ(m.ChangeCount, 1);
}

TEST_F(WriterTest, SeveralControlsShareOneMark) {
    m.CurrentModule = 1;
    CpEntry& entry = Sbc().Entries[0];
    entry.Value = entry.DeviceValue = "SET_STATE 10.0 0.00";
    QLineEdit value, rotation;
    QWidget combo;
    // Only the rotation differs, 5.00 against 0.00, yet all three controls are marked because they
    // edit one entry.
    StoreAndMark(m, entry, PositionSettingText("10", "5", '.'), CompareAs::Text, {&combo, &value, &rotation});
    EXPECT_EQ(entry.Value, "SET_STATE 10.0 5.00");
    // The casts give the list one element type, which the range-for needs to deduce it.
    for (QWidget* w : {&combo, static_cast<QWidget*>(&value), static_cast<QWidget*>(&rotation)})
        EXPECT_TRUE(IsMarkedChanged(w));
}

}  // namespace
}  // namespace tavex::editing
