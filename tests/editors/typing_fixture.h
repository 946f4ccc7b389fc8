#pragma once
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "mainwindow/panel_table.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/window_commands.h"
#include "panel_fixture.h"

namespace tavex::editors::test {

// A German session (decimal mark ",") and an English one (".").
struct Session {
    const char* name;
    char mark;
};
inline constexpr Session kSessions[] = {{"German", ','}, {"English", '.'}};

// `text` with every "." written as the session's mark.
inline std::string With(const char* text, char mark) {
    std::string out(text);
    for (char& ch : out)
        if (ch == '.') ch = mark;
    return out;
}

// Where a box's value lives: the block's entry, or the device's scene map row.
struct Place {
    BlockListKind kind;
    int slot;
    int k;  // -1: the scene map row `row` of the device
    int row = 0;
};

inline model::CpEntry& EntryAt(const Place& p) {
    model::ModelState& m = tavex::test::Model();
    if (p.k < 0) return m.Device.MapToScene.at(static_cast<std::size_t>(p.row));
    return m.Modules().at(static_cast<std::size_t>(p.slot)).List(p.kind).at(0).Entries.at(p.k);
}

// A device value in LNS, read by the next reload; an element where the entry is one.
struct DeviceValue {
    Place place;
    int element;  // -1: the whole value
    const char* text;
};

inline void SetOnDevice(const DeviceValue& v) {
    model::CpEntry& entry = EntryAt(v.place);
    ASSERT_TRUE(entry.Property);
    if (v.element < 0)
        entry.Property->SetValue(v.text);
    else
        entry.Property->SetElementValue(v.element, v.text);
}

// The panels of a shown, active window that take the user's keys one by one, with the window's
// commands on their keys.
class KeyTypingTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        if (HasFatalFailure()) return;
        mainwindow::InstallWindowCommands(*window);  // Ctrl+S is the save command's key
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static void Use(const Session& s) {
        tavex::test::Language().DecimalSeparator = std::string(1, s.mark);
        tavex::test::Language().CurrentLanguage = s.mark == ',' ? "DE" : "EN";
    }

    QLineEdit* Box(const char* name) const {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Opens the block anew from the device and puts the focus into the box.
    QLineEdit* Open(const Session& s, const DeviceValue& device, const char* node, const char* box) {
        SetOnDevice(device);
        Reload();
        Use(s);
        Click(QString::fromLatin1(node));
        QLineEdit* b = Box(box);
        if (b) ShowPageOf(node, b);
        if (b) b->setFocus();
        return b;
    }

    // Selects the tab page of the node's panel that holds `control`, as the user's click on the tab.
    void ShowPageOf(const char* node, QWidget* control) {
        const mainwindow::PanelId panel =
            mainwindow::PanelForKind(QString::fromLatin1(node).section(QLatin1Char('_'), 0, 0));
        mainwindow::TabStrip* tabs = window->PanelTabs(panel);
        for (int tab = 0; tab < tabs->Count(); ++tab)
            if (window->PanelPage(panel, tab)->isAncestorOf(control)) tabs->SelectTab(tab);
    }

    // The user's keys one by one: "select all" (Ctrl+A), "End", "Backspace", "Tab", "Enter", "paste"
    // (Ctrl+V), "save" (Ctrl+S), "reload" (Ctrl+R), or one character typed; "." types the session's mark.
    // Without a control each key goes to the widget that holds the focus, as a user's keys do.
    static void Press(QWidget* control, const std::vector<const char*>& keys, char mark) {
        for (const std::string key : keys) {
            if (key == "select all")
                QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            else if (key == "End")
                QTest::keyClick(control, Qt::Key_End);
            else if (key == "Backspace")
                QTest::keyClick(control, Qt::Key_Backspace);
            else if (key == "Tab")
                QTest::keyClick(control, Qt::Key_Tab);
            else if (key == "Enter")
                QTest::keyClick(control, Qt::Key_Return);
            else if (key == "paste")
                QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            else if (key == "save")
                QTest::keyClick(control, Qt::Key_S, Qt::ControlModifier);
            else if (key == "reload")
                QTest::keyClick(control, Qt::Key_R, Qt::ControlModifier);
            else
                QTest::keyClicks(control, QString::fromStdString(With(key.c_str(), mark)));
        }
    }
};

}  // namespace tavex::editors::test
