#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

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
    static void Snapshot(QWidget& w, const char* name) {
        if (qEnvironmentVariableIsSet("TAVEX_SNAPSHOT_DIR"))
            w.grab().save(qEnvironmentVariable("TAVEX_SNAPSHOT_DIR") + "/" + name + ".png");
    }
};

TEST_F(ServiceDialogs, ThePasswordPromptTakesOnlyTheExactPassword) {
    ASSERT_TRUE(platform::StoreServicePassword("servicepwd", 1000));
    tavex::test::Service().ServiceUnlocked = true;
    struct Case {
        const char* entered;
        bool unlocks;
    } cases[] = {{"Servicepwd", false}, {"servicepwd ", false}, {"", false}, {"servicepwd", true}};
    frmDownloadPassword prompt(tavex::test::Service(), language);
    EXPECT_FALSE(tavex::test::Service().ServiceUnlocked) << "locked from the prompt's load";
    EXPECT_EQ(prompt.txtUserName->text(), "Halvornwerk");
    EXPECT_FALSE(prompt.txtUserName->isEnabled());
    EXPECT_EQ(prompt.txtPassword->echoMode(), QLineEdit::Password);
    prompt.txtPassword->setText("secret");
    Snapshot(prompt, "password");
    for (const auto& c : cases) {
        home.Ui().shown.clear();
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
            EXPECT_EQ(prompt.txtPassword->selectedText(), QString::fromLatin1(c.entered));
        }
    }
    // A later prompt cancelled leaves the menu locked.
    frmDownloadPassword again(tavex::test::Service(), language);
    again.txtPassword->setText("servicepwd");
    again.cmdCancel_Click();
    EXPECT_FALSE(tavex::test::Service().ServiceUnlocked);
}

TEST_F(ServiceDialogs, SavingTheGridWritesTheNewOrderAndCloses) {
    tavex::test::Service().PluggedModules = "2345";
    tavex::test::Service().ModuleOrder = "FFFF";
    AnswerOk();
    dlgModulTausch dialog(tavex::test::Service(), tavex::test::Model(), language);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.chkSlot[0]->isChecked());
    EXPECT_FALSE(dialog.chkSlot[1]->isEnabled());
    // Slots 1 and 2 swapped: positions 2 and 1.
    for (int box : {0, 5, 4, 1}) dialog.chkSlot[box]->click();
    EXPECT_EQ(tavex::test::Service().NewModuleOrder, "1023");
    ASSERT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.txtChangeString->font().bold());
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tavex::test::Service().ModuleOrder, "1023");
    EXPECT_EQ(sim::ReadBaseModule(*device).OrderBytes, "01000203");
    EXPECT_EQ(dialog.txtChangeString->text(), "1023");

    // The next opening shows what the device now holds; Cancel sends nothing.
    responder->requests.clear();
    dlgModulTausch next(tavex::test::Service(), tavex::test::Model(), language);
    EXPECT_TRUE(next.chkSlot[4]->isChecked());
    EXPECT_TRUE(next.chkSlot[1]->isChecked());
    next.cmdCancel->click();
    EXPECT_TRUE(responder->requests.empty());
}

TEST_F(ServiceDialogs, TheMenuActsOnlyForAnOnlineDeviceAndKeepsTheDownloadForLater) {
    int state = 6;
    int modal = 0;
    ServiceMenuContext context;
    context.DeviceStateCode = [&] { return state; };
    context.DeviceName = "Room";
    context.ShowModal = [&](QDialog&) { ++modal; };
    frmSpecialFunctions menu(tavex::test::Service(), tavex::test::Model(), language, context);
    EXPECT_EQ(menu.windowTitle(), "Service functions");
    EXPECT_EQ(menu.cmdSpecialFunctions[1]->text(), "&Module switch ");
    EXPECT_FALSE(menu.cmdSpecialFunctions[2]->isEnabled());
    Snapshot(menu, "menu");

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
    EXPECT_NE(home.Ui().shown[0].text.find("Firmware (main):  V0.0"), std::string::npos);
}

}  // namespace
}  // namespace tavex::service::test
