/*
 * Exercises the Qt implementation of the user interface services on a real window: refusing input
 * while busy, pumping events, message boxes, the progress window and file dialogs. Simulated mouse
 * and keyboard input goes to test widgets on a panel page, and counters show whether it arrived.
 * Boxes and file dialogs block their caller in an event loop of their own, so a test must start
 * the timer that answers them before it makes the call.
 */
#include "mainwindow/qt_ui_services.h"
#include "support/window_context.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "mainwindow/fmain.h"

using tavex::mainwindow::QtUiServices;
namespace ui = tavex::ui;

namespace {

// Shares a shown main window with a button, an input box and the save action, whose effects are
// counted.
class BusyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        QWidget* page = window.PanelPage(PanelId::DEV, 0);
        // The page owns both widgets, so they are deleted with the window.
        button = new QPushButton(QStringLiteral("Go"), page);
        button->setGeometry(10, 10, 80, 24);
        box = new QLineEdit(page);
        box->setGeometry(10, 40, 80, 24);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(window.mnuDataCpWrite, &QAction::triggered, [this] { ++saves; });
        window.Load();
        window.show();
        window.activateWindow();
        // Simulated input needs a window that is really on screen; the test stops here if it never
        // appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Clicks the button, types into the box and presses Ctrl+S.
    void Interact() {
        QTest::mouseClick(button, Qt::LeftButton);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    }

    using PanelId = fMain::PanelId;
    // Declared before the services, which hold a pointer to it, so the window is destroyed after
    // them.
    fMain window{tavex::test::TestWindowContext()};
    QtUiServices services{&window};
    QPushButton* button = nullptr;
    QLineEdit* box = nullptr;
    int clicks = 0;
    int saves = 0;
};

// The baseline for the busy tests: it proves that Interact reaches the button, the box and the
// save shortcut, so that a zero there means refusal.
TEST_F(BusyWindow, TakesInputWhenNotBusy) {
    Interact();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(saves, 1);
}

TEST_F(BusyWindow, RefusesInputWhileBusyAndShowsTheWaitPointer) {
    services.SetBusy(true);
    EXPECT_TRUE(services.IsBusy());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    Interact();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(button->isEnabled());  // nothing is disabled: the panels keep their own states

    services.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Interact();
    // Exactly one click: the one made while busy was dropped, not kept for later delivery.
    EXPECT_EQ(clicks, 1);
}

// Input returns only when the outermost busy section ends. The stray end at the start must not
// count as -1, or two begins and one end would add up to 0 and the window would look idle inside
// the outer section.
TEST_F(BusyWindow, BusyNestsAndAnUnbalancedEndChangesNothing) {
    services.SetBusy(false);
    EXPECT_FALSE(services.IsBusy());
    services.SetBusy(true);
    services.SetBusy(true);
    services.SetBusy(false);
    EXPECT_TRUE(services.IsBusy());
    Interact();
    EXPECT_EQ(clicks, 0);
    services.SetBusy(false);
    EXPECT_FALSE(services.IsBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BusyWindow, OtherWindowsTakeInputWhileBusy) {
    // Has no parent, so it is a top-level window of its own and outside the refusal.
    QWidget other;
    auto* otherButton = new QPushButton(QStringLiteral("OK"), &other);
    int otherClicks = 0;
    QObject::connect(otherButton, &QPushButton::clicked, [&] { ++otherClicks; });
    other.show();
    services.SetBusy(true);
    QTest::mouseClick(otherButton, Qt::LeftButton);
    services.SetBusy(false);
    EXPECT_EQ(otherClicks, 1);
}

// A queued call runs within one pump, and a timer that is due fires during a wait, so neither call
// may simply block the thread.
TEST_F(BusyWindow, PumpingAndWaitingRunPendingEvents) {
    int ran = 0;
    QMetaObject::invokeMethod(
        qApp, [&] { ++ran; }, Qt::QueuedConnection);
    services.PumpEvents();
    EXPECT_EQ(ran, 1);
    QTimer::singleShot(0, [&] { ++ran; });
    services.Wait(20);
    EXPECT_EQ(ran, 2);
}

// Answers the next message box from inside its own loop and reports what it showed.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Also the recorded value when a box has no default button.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Must be called before the box is shown: the timer fires inside the box's event loop. The record
// is held by reference and has to outlive that moment. Pressing NoButton stands for closing the
// box without choosing a button.
void AnswerNextBox(BoxSeen& seen, QMessageBox::StandardButton press) {
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no box is open when the timer fires, the record stays as it was.
        if (!box) return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.defaultButton =
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        if (press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(press)->click();
    });
}

TEST_F(BusyWindow, MessageBoxShowsTheRequestAndReturnsTheAnswer) {
    BoxSeen seen;
    AnswerNextBox(seen, QMessageBox::No);
    ui::MessageBoxRequest request{"3 directors are using this plug-in.", "KRB_TAVEX", ui::Buttons::YesNo,
                                  ui::Icon::None, ui::Answer::No};
    EXPECT_EQ(services.ShowMessage(request), ui::Answer::No);
    EXPECT_EQ(seen.title, QStringLiteral("KRB_TAVEX"));
    EXPECT_EQ(seen.text, QStringLiteral("3 directors are using this plug-in."));
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);

    AnswerNextBox(seen, QMessageBox::Retry);
    EXPECT_EQ(
        services.ShowMessage({"<b>Device</b> failed", "", ui::Buttons::AbortRetryIgnore, ui::Icon::Critical}),
        ui::Answer::Retry);
    EXPECT_EQ(seen.title, QStringLiteral("KRB_TAVEX - LNS-Plug-In"));  // no title of its own
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // The tags arrive in the box as they were given, neither stripped nor escaped.
    EXPECT_EQ(seen.text, QStringLiteral("<b>Device</b> failed"));
}

// A box raised by a busy window must stay usable, or the program would wait for an answer that
// nobody can give.
TEST_F(BusyWindow, MessageBoxOfABusyWindowTakesInput) {
    services.SetBusy(true);
    BoxSeen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A simulated mouse click passes through event delivery, where busy input is refused;
        // calling click() on the button would bypass that and prove nothing.
        if (box) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QObject guard;                         // ends the fallback with the test
    QTimer::singleShot(2000, &guard, [] {  // a refused click would otherwise leave the box open
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    EXPECT_EQ(services.ShowMessage({"Save?", "", ui::Buttons::YesNo, ui::Icon::Warning}), ui::Answer::Yes);
    services.SetBusy(false);
}

// For a Yes and No box, closing it counts as No.
TEST_F(BusyWindow, ClosingABoxWithoutAButtonIsItsWayOut) {
    BoxSeen seen;
    AnswerNextBox(seen, QMessageBox::NoButton);
    EXPECT_EQ(services.ShowMessage({"Continue?", "", ui::Buttons::YesNo, ui::Icon::Question}),
              ui::Answer::No);
}

TEST_F(BusyWindow, ProgressWindowFollowsShowSetAndClose) {
    services.ShowProgress("Loading", 40);
    // Found as a child of the main window, so the services must give the dialog that parent.
    auto* progress = window.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Loading"));
    services.SetProgress(12, "UCPTdimTime");
    EXPECT_EQ(progress->value(), 12);
    EXPECT_EQ(progress->labelText(), QStringLiteral("UCPTdimTime"));
    services.SetProgress(99, "");
    // 99 lies beyond the maximum of 40 given to ShowProgress and is held at 40.
    EXPECT_EQ(progress->value(), 40);
    services.CloseProgress();
    // Reads the dialog through the old pointer, so CloseProgress may hide it but not delete it on
    // the spot.
    EXPECT_FALSE(progress->isVisible());
    services.SetProgress(1, "after close");  // no window: nothing happens
}

// A box or file dialog asked for while a dialog that stays on top is open belongs to that dialog and
// stays on top too, so no stacking window manager can put it behind the dialog that waits for it.
TEST_F(BusyWindow, BoxesAndFileDialogsOfAStayOnTopDialogOpenAboveIt) {
    QDialog onTop(&window);
    onTop.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Opens the dialog without blocking, so the test can go on and ask for boxes above it.
    onTop.open();
    ASSERT_EQ(QApplication::activeModalWidget(), &onTop);
    struct Seen {
        QWidget* parent = nullptr;
        bool onTop = false;
    };
    // Notes the next dialog that opens above `below` and closes it.
    QTimer poll;
    // The stay-on-top dialog is itself the active modal widget while nothing lies above it; the
    // poll must not take it for the box it is waiting for.
    QWidget* below = &onTop;
    Seen* pending = nullptr;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!pending || !shown || shown == below) return;
        pending->parent = shown->parentWidget();
        pending->onTop = shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Cleared before the dialog is closed, so each request records one dialog and later ticks
        // do nothing.
        pending = nullptr;
        // Ends the blocking call in the test body, which otherwise would not return.
        if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
    });
    poll.start(5);
    // Arms the poll for the next dialog and therefore has to come before the call that opens it.
    auto look = [&](Seen& seen) { pending = &seen; };

    Seen box, open, save;
    look(box);
    services.ShowMessage({"Erase the flash?", "", ui::Buttons::YesNo, ui::Icon::Question});
    look(open);
    services.AskOpenFile({"Please select Hex-File (.a43) ...", "Hex-Files (*.a43)", ""});
    look(save);
    services.AskSaveFile({"", "Text files (*.txt)", ""});
    for (const Seen* seen : {&box, &open, &save}) {
        EXPECT_EQ(seen->parent, &onTop);
        EXPECT_TRUE(seen->onTop);
    }
    onTop.reject();
    // The stay-on-top dialog is closed, so there is no longer a dialog to skip.
    below = nullptr;

    // Without such a dialog a box is the main window's, as before.
    Seen plain;
    look(plain);
    services.ShowMessage({"Saved.", "", ui::Buttons::Ok, ui::Icon::None});
    EXPECT_EQ(plain.parent, &window);
    EXPECT_FALSE(plain.onTop);
}

// Needs no window: the services are created without a parent, and the failure is reported as a
// return value.
TEST(QtUiServices, OpeningAMissingDocumentFails) {
    QtUiServices services;
    EXPECT_FALSE(services.OpenDocument("/nonexistent/tavex/manual.pdf"));
}

}  // namespace
