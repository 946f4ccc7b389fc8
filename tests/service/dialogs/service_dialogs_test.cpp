/*
 * Drives the service dialogs through their widgets and click handlers and checks what they leave
 * in the shared service state, in the messages shown and on the simulated device. The dialogs take
 * their starting values from that state when they are built, so a test fills it first. The
 * password prompt sets ServiceUnlocked, and the menu looks at it before it opens the download. The
 * exchange dialog turns its grid of boxes into a module order and writes it to the device.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/secret/service_password.h"
#include "service/dialogs/dlg_modul_tausch.h"
#include "service/dialogs/frm_download_password.h"
#include "service/dialogs/frm_special_functions.h"
#include "service/service_fixture.h"
#include "support/program_states.h"

namespace tavex::service::test {
namespace {

class ServiceDialogs : public ServiceTest {
  protected:
    // Pictures are written only when the environment variable names a folder, so a normal run
    // leaves no files. The result of save() is ignored, and a missing folder does not fail a test.
    static void Snapshot(QWidget& w, const char* name) {
        if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
            w.grab().save(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/" + name + ".png");
    }
};

TEST_F(ServiceDialogs, ThePasswordPromptTakesOnlyTheExactPassword) {
    ASSERT_TRUE(secret::StoreServicePassword("servicepwd", 1000));
    // Set to true beforehand so that the check after construction shows that building the prompt
    // locks the service again.
    tavex::test::Service().ServiceUnlocked = true;
    struct Case {
        const char* entered;
        // The wrong entries differ by case, by a trailing blank and by being empty, so neither
        // folding nor trimming may happen. The right one comes last because it accepts the dialog.
        bool unlocks;
    } cases[] = {{"Servicepwd", false}, {"servicepwd ", false}, {"", false}, {"servicepwd", true}};
    dialogs::frmDownloadPassword prompt(tavex::test::Service(), language);
    EXPECT_FALSE(tavex::test::Service().ServiceUnlocked) << "locked from the prompt's load";
    EXPECT_EQ(prompt.txtUserName->text(), "Halvornwerk");
    EXPECT_FALSE(prompt.txtUserName->isEnabled());
    EXPECT_EQ(prompt.txtPassword->echoMode(), QLineEdit::Password);
    prompt.txtPassword->setText("secret");
    Snapshot(prompt, "password");
    for (const auto& c : cases) {
        home.Ui().shown.clear();
        // A reply is queued only where a message is expected. The list of messages was cleared
        // just before, so the count of one below belongs to this attempt alone.
        if (!c.unlocks) AnswerOk(1);
        prompt.txtPassword->setText(QString::fromLatin1(c.entered));
        prompt.cmdOK_Click();
        EXPECT_EQ(tavex::test::Service().ServiceUnlocked, c.unlocks) << c.entered;
        if (c.unlocks) {
            EXPECT_EQ(prompt.result(), QDialog::Accepted);
            EXPECT_TRUE(home.Ui().shown.empty());
        } else {
            ASSERT_EQ(home.Ui().shown.size(), 1u);
            EXPECT_EQ(home.Ui().shown[0].text, "Unvalid password. Please enter valid password.");
            EXPECT_EQ(home.Ui().shown[0].title, "Service account");
            // The wrong text stays in the field fully selected, so the next typing replaces it.
            // For the empty entry both sides are empty.
            EXPECT_EQ(prompt.txtPassword->selectedText(), QString::fromLatin1(c.entered));
        }
    }
    // A later prompt cancelled leaves the menu locked.
    dialogs::frmDownloadPassword again(tavex::test::Service(), language);
    // The right password is typed but not confirmed. The first prompt ended unlocked, so the lock
    // checked below comes from building this second prompt, and Cancel must not lift it.
    again.txtPassword->setText("servicepwd");
    again.cmdCancel_Click();
    EXPECT_FALSE(tavex::test::Service().ServiceUnlocked);
}

TEST_F(ServiceDialogs, SavingTheGridWritesTheNewOrderAndCloses) {
    tavex::test::Service().PluggedModules = "2345";
    tavex::test::Service().ModuleOrder = "FFFF";
    AnswerOk();
    dialogs::dlgModulTausch dialog(tavex::test::Service(), tavex::test::Model(), language);
    // OK stays disabled until the boxes give a new order.
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.chkSlot[0]->isChecked());
    // click() does nothing on a disabled box, so the swap first clears boxes 0 and 5 and then sets
    // 4 and 1.
    EXPECT_FALSE(dialog.chkSlot[1]->isEnabled());
    // Slots 1 and 2 swapped: positions 2 and 1.
    for (int box : {0, 5, 4, 1}) dialog.chkSlot[box]->click();
    EXPECT_EQ(tavex::test::Service().NewModuleOrder, "1023");
    ASSERT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.txtChangeString->font().bold());
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "1023");
    // Each digit of the order is stored as one byte, shown as two hex digits: "1023" becomes 01 00
    // 02 03.
    EXPECT_EQ(lns::sim::ReadBaseModule(*device).OrderBytes, "01000203");
    EXPECT_EQ(dialog.txtChangeString->text(), "1023");

    // The next opening shows what the device now holds; Cancel sends nothing.
    responder->requests.clear();
    dialogs::dlgModulTausch next(tavex::test::Service(), tavex::test::Model(), language);
    // Built from the stored order "1023", the grid opens with the swapped boxes 4 and 1 already
    // set.
    EXPECT_TRUE(next.chkSlot[4]->isChecked());
    EXPECT_TRUE(next.chkSlot[1]->isChecked());
    next.cmdCancel->click();
    // The requests were cleared before this dialog was built, so the check covers its opening as
    // well as Cancel.
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(ServiceDialogs, TheMenuActsOnlyForAnOnlineDeviceAndKeepsTheDownloadForLater) {
    int state = 6;
    int modal = 0;
    dialogs::ServiceMenuContext context;
    // The menu gets a function, not a value, and the lambda captures by reference, so the test can
    // change the state while the menu is open.
    context.DeviceStateCode = [&] { return state; };
    context.DeviceName = "Room";
    // Counts the dialog instead of running it; a real modal loop would block the test.
    context.ShowModal = [&](QDialog&) { ++modal; };
    dialogs::frmSpecialFunctions menu(tavex::test::Service(), tavex::test::Model(), language, context);
    EXPECT_EQ(menu.windowTitle(), "Service functions");
    EXPECT_EQ(menu.cmdSpecialFunctions[1]->text(), "&Module switch ");
    // This context sets no OpenDownload. In the next test, where it is set, the same button
    // responds.
    EXPECT_FALSE(menu.cmdSpecialFunctions[2]->isEnabled());
    Snapshot(menu, "menu");

    // With state 6 the click opens nothing; after the change to 4 the same click opens the dialog.
    menu.cmdSpecialFunctions_Click(1);
    EXPECT_EQ(modal, 0);
    state = 4;
    menu.cmdSpecialFunctions_Click(1);
    EXPECT_EQ(modal, 1);

    tavex::test::Service().MainFirmwareVersion = "00";
    tavex::test::Service().BootFirmwareVersion = "13";
    AnswerOk(1);
    menu.cmdSpecialFunctions_Click(0);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    // The two digits of the version are shown with a dot between them, "00" as "V0.0".
    EXPECT_NE(home.Ui().shown[0].text.find("Firmware (main):  V0.0"), std::string::npos);
}

// The menu stands behind the password prompt: its download button opens the dialog without a second
// one. A menu reached without the password still asks.
TEST_F(ServiceDialogs, TheMenusDownloadButtonAsksNoSecondPassword) {
    ASSERT_TRUE(secret::StoreServicePassword("servicepwd", 1000));
    int opened = 0, prompts = 0;
    dialogs::ServiceMenuContext context;
    context.DeviceStateCode = [] { return 4; };
    context.DeviceName = "Room";
    context.OpenDownload = [&](QWidget*) { ++opened; };
    // Any prompt that appears is counted and cancelled.
    QTimer watcher;
    // A modal prompt runs its own event loop inside click(), and the timer still fires there.
    // Without this handler the click on the locked menu would wait for input and not return. Ticks
    // with no prompt open are ignored, as the cast then gives null.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* prompt = qobject_cast<dialogs::frmDownloadPassword*>(QApplication::activeModalWidget())) {
            ++prompts;
            prompt->cmdCancel_Click();
        }
    });
    watcher.start(10);

    tavex::test::Service().ServiceUnlocked = true;  // as the prompt before the menu leaves it
    dialogs::frmSpecialFunctions menu(tavex::test::Service(), tavex::test::Model(), language, context);
    menu.cmdSpecialFunctions[2]->click();
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(opened, 1);

    tavex::test::Service().ServiceUnlocked = false;
    menu.cmdSpecialFunctions[2]->click();
    EXPECT_EQ(prompts, 1);
    // The prompt was cancelled, so the count stays at the one opening from the unlocked click.
    EXPECT_EQ(opened, 1);
}

// What the prompt and the exchange dialog show: the password as stars, whole labels in German, the
// grid's lines and the pictures the window gives for every plugged code.
TEST_F(ServiceDialogs, ThePromptAndTheExchangeDialogShowEverything) {
    dialogs::frmDownloadPassword prompt(tavex::test::Service(), language);
    prompt.txtPassword->setFocus();
    QTest::keyClicks(prompt.txtPassword, QStringLiteral("abc"));
    EXPECT_EQ(prompt.txtPassword->text(), QStringLiteral("abc"));
    EXPECT_EQ(prompt.txtPassword->displayText(), QStringLiteral("***"));
    for (const char* name : {"lblLabels_0", "lblLabels_1"}) {
        auto* label = prompt.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        // A label narrower than its size hint would cut off its text; the next check keeps it from
        // running into the input field.
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), prompt.txtUserName->geometry().left()) << name;
    }

    tavex::test::Service().PluggedModules = "BC10";
    tavex::test::Service().ModuleOrder = "FFFF";
    std::vector<int> asked;
    dialogs::dlgModulTausch dialog(tavex::test::Service(), tavex::test::Model(), language, [&](int role) {
        asked.push_back(role);
        QPixmap picture(100, 132);
        picture.fill(Qt::gray);
        return picture;
    });
    // After one request for 100, the codes ask for 100 plus their hex value in slot order: B gives
    // 111, C 112 and 1 gives 101. The 0 in the last slot brings no further request, and its
    // picture stays empty.
    EXPECT_EQ(asked, (std::vector<int>{100, 111, 112, 101}));
    for (int p = 0; p < 3; ++p) EXPECT_FALSE(dialog.imgModul[p]->pixmap().isNull()) << p;
    EXPECT_TRUE(dialog.imgModul[3]->pixmap().isNull());
    // The first and last box span the whole grid, so each line must be at least as long as this
    // rectangle.
    const QRect grid = dialog.chkSlot[0]->geometry().united(dialog.chkSlot[15]->geometry());
    for (int i = 0; i <= 4; ++i) {
        auto* line = dialog.findChild<QFrame*>(QStringLiteral("linHor_%1").arg(i));
        ASSERT_NE(line, nullptr) << i;
        // isHidden() is used because the dialog is not shown here, and isVisible() would be false
        // for all its children.
        EXPECT_FALSE(line->isHidden());
        EXPECT_GE(line->width(), grid.width()) << i;
    }
    for (int i = 0; i <= 6; ++i) {
        auto* line = dialog.findChild<QFrame*>(QStringLiteral("linVert_%1").arg(i));
        ASSERT_NE(line, nullptr) << i;
        EXPECT_FALSE(line->isHidden());
        EXPECT_GE(line->height(), grid.height()) << i;
    }
    Snapshot(dialog, "exchange-lines");
}

}  // namespace
}  // namespace tavex::service::test
