// Where the user's next keys go once the edit of a box has ended, typed key by key into the widget
// that holds the focus: a box whose text the end rewrites (Enter, Ctrl+S, the File menu's save) keeps
// the focus with its new text selected, so the next digits replace the rule's text and never land in
// the box after it; Tab and a click still send the focus on, and a box left as typed takes the next
// digit after its own.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "editors/lma/lma_panel.h"
#include "editors/sba/sba_panel.h"
#include "editors/swi/swi_panel.h"
#include "mainwindow/panel_table.h"
#include "mainwindow/tab_strip.h"
#include "model/kind_schema.h"
#include "typing_fixture.h"

namespace tavex::editors::test {
namespace {

namespace a = sba::sba_entry;
namespace l = lma::lma_entry;
namespace w = swi::swi_entry;

// Push buttons in slot 0, a relay module in slot 1, sunblinds in slot 2.
class EditEndFocusTest : public KeyTypingTest {
  protected:
    std::string ProgramId() const override { return "9FFB722345860400"; }

    // How the edit ends: "Enter", "save" (Ctrl+S), "menu" (the File menu's save), "Tab", or "click"
    // (on `next`).
    void End(const char* end, QLineEdit* box, QLineEdit* next, char mark) {
        const std::string how = end;
        if (how == "menu")
            window->mnuDataCpWrite->trigger();
        else if (how == "click")
            QTest::mouseClick(next, Qt::LeftButton);
        else
            Press(box, {end}, mark);
        Reactivate();
    }

    // The save's wait window takes the activation; the window gets it back, and its focused control
    // the focus, once that window has closed.
    void Reactivate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// A whole-number box and the box after it in the tab order, of one block.
struct Neighbours {
    const char* name;
    const char* node;
    const char* box;
    DeviceValue device;
    const char* next;
    DeviceValue nextDevice;
};

const Neighbours kNeighbours[] = {
    {"SBA drive time down, then the drive time offset",
     "SBA_2_0",
     "txtSBA(11)",
     {{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 1}, -1, "60"},
     "txtSBA(12)",
     {{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 2}, -1, "0"}},
    {"LMA on delay, then the off delay",
     "LMA_1_0",
     "txtLMAtime(0)",
     {{BlockListKind::LMA, 1, l::kOnDelay}, -1, "60"},
     "txtLMAtime(1)",
     {{BlockListKind::LMA, 1, l::kOffDelay}, -1, "0"}},
    // On the panel's second page, which the refill after a save keeps shown.
    {"LMA receive timeout, then the feedback delay",
     "LMA_1_0",
     "txtLMAtime(3)",
     {{BlockListKind::LMA, 1, l::kReceiveTimeout}, -1, "60"},
     "txtLMAtime(4)",
     {{BlockListKind::LMA, 1, l::kFeedbackDelay}, -1, "0"}},
};

// A stored number read with either decimal mark: the boxes of tenths store "30,0" for the 30 typed.
double Number(std::string text) {
    for (char& ch : text)
        if (ch == ',') ch = '.';
    return std::stod(text);
}

enum class Focus { OnTheBox, OnTheNext };

struct Case {
    const char* name;
    std::vector<const char*> keys;  // typed into the box
    const char* end;
    Focus focus;                    // once the edit ended
    const char* shown;              // the box once the edit ended
    bool selected;                  // with its whole text selected
    std::vector<const char*> then;  // typed next into the widget with the focus
    const char* saved;              // the box's value in LNS after Ctrl+S
    const char* nextSaved;          // the next box's; nullptr: as the device held it
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"emptied, Enter",
         {"select all", "Backspace"},
         "Enter",
         Focus::OnTheBox,
         "1",
         true,
         {"3", "0", "save"},
         "30",
         nullptr},
        {"emptied, Ctrl+S",
         {"select all", "Backspace"},
         "save",
         Focus::OnTheBox,
         "1",
         true,
         {"3", "0", "save"},
         "30",
         nullptr},
        {"emptied, File menu",
         {"select all", "Backspace"},
         "menu",
         Focus::OnTheBox,
         "1",
         true,
         {"3", "0", "save"},
         "30",
         nullptr},
        {"typed, Enter",
         {"select all", "4", "5"},
         "Enter",
         Focus::OnTheBox,
         "45",
         false,
         {"7", "save"},
         "457",
         nullptr},
        {"emptied, Tab",
         {"select all", "Backspace"},
         "Tab",
         Focus::OnTheNext,
         "1",
         false,
         {"3", "0", "save"},
         "1",
         "30"},
        {"emptied, a click on the next box",
         {"select all", "Backspace"},
         "click",
         Focus::OnTheNext,
         "1",
         false,
         {"select all", "3", "0", "save"},
         "1",
         "30"},
    };
    return cases;
}

TEST_F(EditEndFocusTest, TheNextKeysGoWhereTheUserLeftTheFocus) {
    for (const Session& s : kSessions)
        for (const Neighbours& n : kNeighbours)
            for (const Case& c : Cases()) {
                SCOPED_TRACE(std::string(s.name) + ": " + n.name + ", " + c.name);
                SetOnDevice(n.nextDevice);
                QLineEdit* box = Open(s, n.device, n.node, n.box);
                QLineEdit* next = Box(n.next);
                ASSERT_NE(box, nullptr);
                ASSERT_NE(next, nullptr);
                Reactivate();
                ASSERT_EQ(QApplication::focusWidget(), box);
                Press(box, c.keys, s.mark);
                End(c.end, box, next, s.mark);

                EXPECT_EQ(box->text().toStdString(), c.shown);
                EXPECT_EQ(QApplication::focusWidget(), c.focus == Focus::OnTheBox ? box : next);
                if (c.selected) {
                    EXPECT_EQ(box->selectedText(), box->text());
                    EXPECT_EQ(box->selectionStart(), 0);
                } else if (c.focus == Focus::OnTheBox) {
                    EXPECT_FALSE(box->hasSelectedText());
                    EXPECT_EQ(box->cursorPosition(), box->text().size());
                }

                Press(nullptr, c.then, s.mark);
                EXPECT_EQ(box->text().toStdString(), c.saved);
                const char* nextSaved = c.nextSaved ? c.nextSaved : n.nextDevice.text;
                EXPECT_EQ(next->text().toStdString(), nextSaved);
                EXPECT_EQ(Number(EntryAt(n.device.place).Property->Value()), Number(c.saved));
                EXPECT_EQ(Number(EntryAt(n.nextDevice.place).Property->Value()), Number(nextSaved));
                EXPECT_EQ(ChangeCount(), 0);
            }
}

// A box whose text the refill after a save or a reload changes: the limit kept empty by the end of
// its edit, a box of tenths given a whole number, the device's value read again over an emptied box.
struct Refill {
    const char* name;
    const char* node;
    const char* box;
    DeviceValue device;
    std::vector<const char*> keys;  // typed into the box, then the command that refills it
    const char* shown;              // "." is the session's mark
    std::vector<const char*> then;  // typed next, then saved
    const char* saved;
};

const Refill kRefills[] = {
    {"SWI minimum emptied, Ctrl+S",
     "SWI_0_0",
     "txtSWIval(41)",
     {{BlockListKind::SWI, 0, w::kMinOut}, -1, "0.5"},
     {"select all", "Backspace", "save"},
     "1.0",
     {"7", "save"},
     "7"},
    {"SWI step value emptied, Ctrl+S",
     "SWI_0_0",
     "txtSWIval(42)",
     {{BlockListKind::SWI, 0, w::kStepValue}, -1, "2.5"},
     {"select all", "Backspace", "save"},
     "1.0",
     {"3", "save"},
     "3"},
    {"SWI short push emptied, Ctrl+S",
     "SWI_0_0",
     "txtSWIval(50)",
     {{BlockListKind::SWI, 0, w::kShortPush}, -1, "0.5"},
     {"select all", "Backspace", "save"},
     "1.0",
     {"7", "save"},
     "7"},
    {"SBA lamella turn time typed whole, Ctrl+S",
     "SBA_2_0",
     "txtSBA(20)",
     {{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 3}, -1, "1.5"},
     {"select all", "2", "save"},
     "2.0",
     {"3", "save"},
     "3"},
    {"SBA drive time down emptied, Ctrl+R and Yes",
     "SBA_2_0",
     "txtSBA(11)",
     {{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 1}, -1, "60"},
     {"select all", "Backspace", "reload"},
     "60",
     {"3", "0", "save"},
     "30"},
};

TEST_F(EditEndFocusTest, ABoxTheRefillRewritesKeepsTheFocusWithItsNewTextSelected) {
    for (const Session& s : kSessions)
        for (const Refill& r : kRefills) {
            SCOPED_TRACE(std::string(s.name) + ": " + r.name);
            QLineEdit* box = Open(s, r.device, r.node, r.box);
            ASSERT_NE(box, nullptr);
            Reactivate();
            ASSERT_TRUE(box->isVisible());
            ASSERT_EQ(QApplication::focusWidget(), box);
            home.Ui().answers.assign({ui::Answer::Yes});  // the reload's question
            Press(box, r.keys, s.mark);
            Reactivate();

            EXPECT_EQ(box->text().toStdString(), With(r.shown, s.mark));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->selectedText(), box->text());
            EXPECT_EQ(box->selectionStart(), 0);

            Press(nullptr, r.then, s.mark);
            Reactivate();
            EXPECT_EQ(Number(EntryAt(r.device.place).Property->Value()), Number(r.saved));
            EXPECT_EQ(ChangeCount(), 0);
        }
}

// The percent box of a command's value shares its entry with the degrees box after it: the percent
// typed after Enter on the emptied box is the percent stored, and the degrees stay.
TEST_F(EditEndFocusTest, ACommandsPercentTypedAfterEnterStaysInThePercentBox) {
    using model::schema::K;
    const Place command{BlockListKind::SWI, 0, K(BlockListKind::SWI, "UCPTstPshCmd")};
    for (const Session& s : kSessions) {
        SCOPED_TRACE(s.name);
        Reload();
        Use(s);
        Click(QStringLiteral("SWI_0_0"));
        auto* code = window->findChild<QComboBox*>(QStringLiteral("cbxSWIstCmd(0)"));
        QLineEdit* percent = Box("txtSWIval(0)");
        QLineEdit* degrees = Box("txtSWIval(1)");
        ASSERT_NE(code, nullptr);
        ASSERT_NE(percent, nullptr);
        ASSERT_NE(degrees, nullptr);
        ShowPageOf("SWI_0_0", percent);
        Reactivate();
        code->setCurrentIndex(7);  // Value
        ASSERT_TRUE(percent->isVisible());
        degrees->setFocus();
        Press(nullptr, {"select all", "2", "0"}, s.mark);
        percent->setFocus();
        Press(nullptr, {"select all", "Backspace", "Enter"}, s.mark);

        EXPECT_EQ(percent->text(), QStringLiteral("0"));
        EXPECT_EQ(QApplication::focusWidget(), percent);
        EXPECT_EQ(percent->selectedText(), percent->text());
        Press(nullptr, {"3", "0"}, s.mark);
        EXPECT_EQ(percent->text(), QStringLiteral("30"));
        EXPECT_EQ(degrees->text(), QStringLiteral("20"));
        // 30 % (twice the percent) and 20 degrees (fifty times the degrees).
        EXPECT_EQ(EntryAt(command).RawValue, (std::vector<std::uint8_t>{0x05, 0x3C, 0x03, 0xE8}));
    }
}

// The window is destroyed while a box of tenths holds the focus: the box's last focus-out, which asks
// for the language's decimal mark, finds its window whole.
TEST_F(EditEndFocusTest, TheWindowCloseWhileABoxOfTenthsHoldsTheFocusReachesNoPartGone) {
    const DeviceValue turnTime{{BlockListKind::SBA, 2, a::kUpDrvTimeSba + 3}, -1, "2.5"};
    QLineEdit* box = Open(kSessions[0], turnTime, "SBA_2_0", "txtSBA(20)");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), box);
    window.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
}  // namespace tavex::editors::test
