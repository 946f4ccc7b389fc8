// Numbers typed key by key and pasted into the panels' boxes of a shown, active window, in a German
// session (decimal mark ",") and an English one ("."), checked as the model stores them and as the
// save writes them.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "editors/sba/sba_panel.h"
#include "editors/sbc/sbc_panel.h"
#include "editors/sce/sce_panel.h"
#include "editors/swi/swi_panel.h"
#include "typing_fixture.h"

namespace tavex::editors::test {
namespace {

namespace a = sba::sba_entry;
namespace c = sbc::sbc_entry;

// A binary input module in slot 0 (push buttons, scenes), an AC blind module in slot 1 (actuator and
// controller).
class TypingTest : public KeyTypingTest {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }
};

struct TypedRow {
    const char* name;
    const char* node;
    const char* box;
    DeviceValue device;
    std::vector<const char*> keys;
    const char* typed;   // the box before the edit ends
    const char* stored;  // the entry's Value once it ended; "." stands for the mark
};

const std::vector<TypedRow>& TypedRows() {
    static const std::vector<TypedRow> rows = {
        // What the digits after an emptied box or a lone "-" make.
        {"SBA safe position rotation",
         "SBA_1_0",
         "txtSBA(1)",
         {{BlockListKind::SBA, 1, a::kSafePos}, -1, "SET_STATE 100.0 10.00"},
         {"select all", "-", "4", "5"},
         "-45",
         "SET_STATE 100.0 -45.00"},
        {"SBC temperature",
         "SBC_1_0",
         "txtSBC(3)",
         {{BlockListKind::SBC, 1, c::kHeatTemp}, -1, "20"},
         {"select all", "-", "5"},
         "-5",
         "-5"},
        {"SBA up drive time",
         "SBA_1_0",
         "txtSBA(10)",
         {{BlockListKind::SBA, 1, a::kUpDrvTimeSba}, -1, "60"},
         {"End", "Backspace", "Backspace", "3", "0"},
         "30",
         "30"},
        {"SCE input A",
         "SCE_0_0",
         "txtSCE(0)",
         {{BlockListKind::SCE, 0, sce::sce_entry::kInputScene}, 0, "12"},
         {"End", "Backspace", "Backspace", "1", "7"},
         "17",
         "17"},
        {"DVC row OC_UNOCCUPIED",
         "DVC_0_0",
         "txtDVCsce(2)",
         {{BlockListKind::SWI, 0, -1, 2}, 2, "1"},
         {"End", "Backspace", "1", "2"},
         "12",
         "12"},
        {"SWI dimming step delay",
         "SWI_0_0",
         "txtSWIval(60)",
         {{BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime}, -1, "2.0"},
         {"select all", "Backspace", "3", "5"},
         "35",
         "35.0"},
        {"SWI dimming step delay from its mark",
         "SWI_0_0",
         "txtSWIval(60)",
         {{BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime}, -1, "2.0"},
         {"select all", ".", "5"},
         ".5",
         "0.5"},
        // What is left unfinished takes the box's rule when the edit ends.
        {"SBA rotation left at a lone minus",
         "SBA_1_0",
         "txtSBA(1)",
         {{BlockListKind::SBA, 1, a::kSafePos}, -1, "SET_STATE 100.0 10.00"},
         {"select all", "-"},
         "-",
         "SET_STATE 100.0 1.00"},
        {"SBC temperature left at a lone minus",
         "SBC_1_0",
         "txtSBC(3)",
         {{BlockListKind::SBC, 1, c::kHeatTemp}, -1, "20"},
         {"select all", "-"},
         "-",
         "1"},
        {"SWI dimming step delay left empty",
         "SWI_0_0",
         "txtSWIval(60)",
         {{BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime}, -1, "2.0"},
         {"select all", "Backspace"},
         "",
         "1.0"},
        {"SWI short push left empty",
         "SWI_0_0",
         "txtSWIval(50)",
         {{BlockListKind::SWI, 0, swi::swi_entry::kShortPush}, -1, "2.0"},
         {"select all", "Backspace"},
         "",
         "1.0"},
        {"SWI minimum output left empty",
         "SWI_0_0",
         "txtSWIval(41)",
         {{BlockListKind::SWI, 0, swi::swi_entry::kMinOut}, -1, "5.0"},
         {"select all", "Backspace"},
         "",
         "1.0"},
    };
    return rows;
}

// Every row, ended with Tab and with Enter, in both languages: the box keeps what was typed while the
// edit lasts, and the entry holds the number meant once it ended.
TEST_F(TypingTest, DigitsAfterAnEmptiedBoxOrALoneMinusBuildTheNumberMeant) {
    for (const Session& s : kSessions)
        for (const TypedRow& row : TypedRows())
            for (const char* end : {"Tab", "Enter"}) {
                SCOPED_TRACE(std::string(s.name) + ": " + row.name + ", " + end);
                QLineEdit* box = Open(s, row.device, row.node, row.box);
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(box->isEnabled());
                Press(box, row.keys, s.mark);
                EXPECT_EQ(box->text().toStdString(), With(row.typed, s.mark));
                EXPECT_TRUE(window->TreeView1->isEnabled());
                Press(box, {end}, s.mark);
                EXPECT_EQ(EntryAt(row.device.place).Value, With(row.stored, s.mark));
            }
}

// The save command, by its key or from the File menu, while the focused box holds a digit just typed
// or has just been emptied: the save writes that digit, or the box's rule, never the empty text.
TEST_F(TypingTest, ASaveWhileABoxIsBeingEditedWritesWhatTheEditMeans) {
    const DeviceValue device{{BlockListKind::SBA, 1, a::kUpDrvTimeSba}, -1, "60"};
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool byMenu;
        const char* shown;
        const char* saved;
    };
    const Case cases[] = {
        {"a digit, Ctrl+S", {"End", "Backspace", "Backspace", "3", "save"}, false, "3", "3"},
        {"emptied, Ctrl+S", {"End", "Backspace", "Backspace", "save"}, false, "1", "1"},
        {"emptied, File menu", {"select all", "Backspace"}, true, "1", "1"},
    };
    for (const Session& s : kSessions)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ": " + c.name);
            QLineEdit* box = Open(s, device, "SBA_1_0", "txtSBA(10)");
            ASSERT_NE(box, nullptr);
            Press(box, c.keys, s.mark);
            if (c.byMenu) window->mnuDataCpWrite->trigger();
            EXPECT_EQ(box->text().toStdString(), c.shown);
            EXPECT_EQ(EntryAt(device.place).Property->Value(), c.saved);
            EXPECT_EQ(ChangeCount(), 0);
        }
}

// A click on another node of the tree ends the edit of the focused box: its block keeps the number
// typed, or the rule's value for a lone "-".
TEST_F(TypingTest, ATreeClickEndsTheEditOfTheFocusedBox) {
    const DeviceValue device{{BlockListKind::SBA, 1, a::kSafePos}, -1, "SET_STATE 100.0 10.00"};
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"select all", "-", "4", "5"}, "SET_STATE 100,0 -45,00"},
        {{"select all", "-"}, "SET_STATE 100,0 1,00"}};
    for (const auto& [keys, stored] : cases) {
        SCOPED_TRACE(stored);
        QLineEdit* box = Open(kSessions[0], device, "SBA_1_0", "txtSBA(1)");
        ASSERT_NE(box, nullptr);
        Press(box, keys, ',');
        QTreeWidgetItem* other = window->FindTreeNode(QStringLiteral("SWI_0_0"));
        ASSERT_NE(other, nullptr);
        window->TreeView1->scrollToItem(other);
        QTest::mouseClick(window->TreeView1->viewport(), Qt::LeftButton, {},
                          window->TreeView1->visualItemRect(other).center());
        EXPECT_EQ(EntryAt(device.place).Value, stored);
        EXPECT_EQ(ChangeCount(), 1);
    }
}

// A real paste (Ctrl+V from the clipboard) over the selected text: a number the box takes, written
// with either mark, is shown with the session's mark; anything else is refused whole and the box
// stays as it was.
TEST_F(TypingTest, APastedNumberKeepsItsDecimalMarkOrIsRefusedWhole) {
    struct Case {
        const char* node;
        const char* box;
        DeviceValue device;
        const char* pasted;
        const char* shown;   // "." stands for the mark; nullptr: refused, the device's text stays
        const char* stored;  // once the edit ended
    };
    const DeviceValue delay{{BlockListKind::SWI, 0, swi::swi_entry::kMinSendTime}, -1, "2.0"};
    const DeviceValue driveTime{{BlockListKind::SBA, 1, a::kUpDrvTimeSba}, -1, "60"};
    const DeviceValue position{{BlockListKind::SBA, 1, a::kSafePos}, -1, "SET_STATE 100.0 10.00"};
    const Case cases[] = {
        {"SWI_0_0", "txtSWIval(60)", delay, "1.5", "1.5", "1.5"},
        {"SWI_0_0", "txtSWIval(60)", delay, "1,5", "1.5", "1.5"},
        {"SWI_0_0", "txtSWIval(60)", delay, " 12.5\n", "12.5", "12.5"},
        {"SWI_0_0", "txtSWIval(60)", delay, "1.2.3", nullptr, "2.0"},
        {"SWI_0_0", "txtSWIval(60)", delay, "1.55", nullptr, "2.0"},
        {"SWI_0_0", "txtSWIval(60)", delay, "12a", nullptr, "2.0"},
        {"SWI_0_0", "txtSWIval(60)", delay, "-1.5", nullptr, "2.0"},
        {"SBA_1_0", "txtSBA(10)", driveTime, "1.5", nullptr, "60"},
        {"SBA_1_0", "txtSBA(10)", driveTime, "45", "45", "45"},
        {"SBA_1_0", "txtSBA(1)", position, "-45", "-45", "SET_STATE 100.0 -45.00"},
    };
    for (const Session& s : kSessions)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ": \"" + c.pasted + "\" into " + c.box);
            QLineEdit* box = Open(s, c.device, c.node, c.box);
            ASSERT_NE(box, nullptr);
            const QString before = box->text();
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            Press(box, {"select all", "paste"}, s.mark);
            if (c.shown) {
                EXPECT_EQ(box->text().toStdString(), With(c.shown, s.mark));
            } else {
                EXPECT_EQ(box->text(), before);
            }
            Press(box, {"Tab"}, s.mark);
            const std::string stored = EntryAt(c.device.place).Value;
            if (c.shown) {
                EXPECT_EQ(stored, With(c.stored, s.mark));
            } else {
                EXPECT_EQ(stored, c.stored);  // as the device wrote it
            }
        }
}

}  // namespace
}  // namespace tavex::editors::test
