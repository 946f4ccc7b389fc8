#include "mainwindow/language_menu_ui.h"
#include "support/program_states.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "language_ui_fixture.h"
#include "mainwindow/qt_translations.h"
#include "mainwindow/qt_ui_services.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "support/open_sim_network.h"

namespace tavex::mainwindow::test {
namespace {

class LanguageMenuTest : public LanguageUiTest {
  protected:
    // The recorders are assigned after InstallLanguageUi, so they are what a switch runs, whatever
    // that call has put there.
    void SetUp() override {
        LanguageUiTest::SetUp();
        InstallLanguageUi(window);
        // Besides recording itself, this step takes the device state from text 9000 in the
        // language current at that moment. A tree root reading "[en 9000]" thus proves that the
        // language had changed before the step ran and that the root was rewritten after it.
        window.State().SwitchSteps.InitDevice = [this](fMain&) {
            calls.push_back("InitDevice");
            tavex::test::Model().DeviceStateText = language::UiText(tavex::test::Language(), 9000);
        };
        window.State().SwitchSteps.ShowDeviceStatus = [this](fMain&) { calls.push_back("ShowDeviceStatus"); };
        window.State().SwitchSteps.NodeClick = [this](fMain&, QTreeWidgetItem* node) {
            calls.push_back("NodeClick");
            clicked = node;
        };
        window.State().SwitchSteps.EndProgram = [this] { calls.push_back("EndProgram"); };
    }

    // An open device "Room 1" with its tree root and one child, loaded in German.
    void OpenDevice() {
        // Only the server is kept in the fixture, because the test of the closing order needs it
        // after this method has returned.
        const auto [opened, network, system] = tavex::test::OpenSimNetwork("Net");
        server = opened;
        tavex::test::Model().CurrentAppDevice =
            system->Subsystems()->Add("Floor")->AppDevices()->Add("Room 1");
        tavex::test::Model().DeviceStateText = "Konfiguriert";
        root = window.AddTreeNode(nullptr, QStringLiteral("DEV"), QStringLiteral("Room 1  [Konfiguriert]"));
        child = window.AddTreeNode(root, QStringLiteral("DVC_0_0"), QStringLiteral("DVC"));
    }
    // A test that wants another start language must store its code before calling this; without
    // that the window starts in German.
    void Load() {
        LoadLanguage(window);
        window.InitStatusBar();
    }
    // One flag for each menu item, in menu order: index 0 is German and index 1 is English.
    std::vector<bool> Checked() const {
        std::vector<bool> checked;
        for (QAction* item : window.mnuDeutschEnglisch) checked.push_back(item->isChecked());
        return checked;
    }

    std::vector<std::string> calls;
    QTreeWidgetItem* clicked = nullptr;
    std::shared_ptr<lns::ObjectServer> server;
    QTreeWidgetItem* root = nullptr;
    QTreeWidgetItem* child = nullptr;
};

TEST_F(LanguageMenuTest, LoadShowsTheStoredLanguageAndItsMenu) {
    // The code is stored in lower case, yet the current language must come out as "EN".
    StoreLanguageCode("en");
    Load();
    EXPECT_EQ(tavex::test::Language().CurrentLanguage, "EN");
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(language::UiText(tavex::test::Language(), 5333), "The manual could not be opened.");
    EXPECT_EQ(window.mnuHilfeHandbuch->text(), QStringLiteral("Manual (PDF)"));
    EXPECT_EQ(Checked(),
              (std::vector<bool>{false, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(window.mnuDeutschEnglisch[0]->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(window.mnuDeutschEnglisch[1]->text(), QStringLiteral("English"));
    // Only the first two of the ten items have a language here; the others must be both hidden and
    // disabled.
    for (std::size_t i = 0; i < window.mnuDeutschEnglisch.size(); ++i) {
        EXPECT_EQ(window.mnuDeutschEnglisch[i]->isVisible(), i < 2) << i;
        EXPECT_EQ(window.mnuDeutschEnglisch[i]->isEnabled(), i < 2) << i;
    }
    // Loading at the start is not a switch, so none of the device steps may run.
    EXPECT_TRUE(calls.empty());
}

TEST_F(LanguageMenuTest, SwitchWhileShownRefreshesCaptionsDeviceAndPanel) {
    Load();
    OpenDevice();
    // A selected node together with NodeSelected at -1 is the state after a click in the tree,
    // which makes the switch click that node again and refill its panel.
    window.State().Globals.SelectedNode = child;
    window.State().Globals.NodeSelected = -1;
    window.show();

    window.mnuDeutschEnglisch[1]->trigger();

    EXPECT_EQ(StoredLanguageCode(), "EN");
    EXPECT_EQ(Checked(),
              (std::vector<bool>{false, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(window.mnuSprache->title(), QStringLiteral("&Language"));
    EXPECT_EQ(tavex::test::Language().DecimalSeparator, ".");
    // The order matters: the device state is renewed before it is shown, and the panel is refilled
    // last.
    EXPECT_EQ(calls, (std::vector<std::string>{"InitDevice", "ShowDeviceStatus", "NodeClick"}));
    EXPECT_EQ(clicked, child);
    EXPECT_EQ(root->text(0), QStringLiteral("Room 1  [en 9000]"));

    // And back: the German item is checked again and the captions are German.
    calls.clear();
    window.mnuDeutschEnglisch[0]->trigger();
    EXPECT_EQ(Checked()[0], true);
    EXPECT_EQ(Checked()[1], false);
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(root->text(0), QStringLiteral("Room 1  [de 9000]"));
    EXPECT_EQ(calls.back(), "NodeClick");
}

// A library that lacks one text number is used for all its other texts, at the start and at a
// switch with a device open: no box, the device state, the tree root and the status line in its
// language, and only the missing text empty.
TEST_F(LanguageMenuTest, ALibraryLackingOneTextShowsAllItsOtherTexts) {
    // The entry is removed altogether and not set to an empty text, so the lookup of 1203 finds no
    // row, while its neighbours stay.
    libraries["KRB_TAVEXenglishDLL.LanguageRes"].erase(1203);
    StoreLanguageCode("EN");
    Load();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(home.Ui().shown.empty()) << home.Ui().shown.front().text;
    EXPECT_EQ(language::UiText(tavex::test::Language(), 1203), "");
    EXPECT_EQ(language::UiText(tavex::test::Language(), 5333), "The manual could not be opened.");
    EXPECT_EQ(window.StatusText(), QStringLiteral("en 2001 Info"));
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&File"));

    OpenDevice();
    window.State().Globals.SelectedNode = child;
    window.State().Globals.NodeSelected = -1;
    // The program is already in English, so the way through German is needed to make the second
    // trigger a real switch into the library with the gap.
    window.mnuDeutschEnglisch[0]->trigger();
    EXPECT_EQ(root->text(0), QStringLiteral("Room 1  [de 9000]"));
    window.mnuDeutschEnglisch[1]->trigger();
    EXPECT_TRUE(home.Ui().shown.empty()) << home.Ui().shown.front().text;
    EXPECT_EQ(root->text(0), QStringLiteral("Room 1  [en 9000]"));
    EXPECT_EQ(window.mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(language::UiText(tavex::test::Language(), 9089), "en 9089");
    EXPECT_EQ(language::UiText(tavex::test::Language(), 1203), "");
}

// Qt's own buttons of a message box follow the language: Ja and Nein in German, Yes and No in
// English, also after a switch and back.
TEST_F(LanguageMenuTest, MessageBoxButtonsSpeakTheLanguage) {
    QtUiServices services{&window};
    auto buttonTexts = [&services] {
        QStringList texts;
        // ShowMessage blocks until the box is answered, so the reading has to be queued before it.
        // The zero timer fires once the box runs its event loop, and the box is then the active
        // modal widget.
        QTimer::singleShot(0, [&texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
                texts << box->button(b)->text().remove(u'&');
            // This click ends the box and gives the answer No expected below; without it the call
            // would keep waiting.
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(services.ShowMessage({"Save?", "", ui::Buttons::YesNo, ui::Icon::Question}),
                  ui::Answer::No);
        return texts;
    };
    Load();
    EXPECT_EQ(buttonTexts(), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    window.mnuDeutschEnglisch[1]->trigger();
    EXPECT_EQ(buttonTexts(), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    window.mnuDeutschEnglisch[0]->trigger();
    EXPECT_EQ(buttonTexts(), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    // Qt's translations belong to the application and not to this window, so the German ones
    // chosen last would otherwise stay in force after the test.
    UseQtTranslations("EN");
}

TEST_F(LanguageMenuTest, SwitchBeforeAnyNodeClickRefillsNoPanel) {
    Load();
    OpenDevice();
    // No node has been clicked yet. The device steps still run, but there is no panel to refill
    // and NodeClick must be missing from the list.
    window.State().Globals.SelectedNode = nullptr;
    window.State().Globals.NodeSelected = 0;
    window.mnuDeutschEnglisch[1]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"InitDevice", "ShowDeviceStatus"}));
    EXPECT_EQ(root->text(0), QStringLiteral("Room 1  [en 9000]"));
}

TEST_F(LanguageMenuTest, SwitchWithoutDeviceRewritesOnlyTheIdleStatus) {
    Load();
    EXPECT_EQ(window.StatusText(), QStringLiteral("de 2001 Info"));
    window.mnuDeutschEnglisch[1]->trigger();
    EXPECT_EQ(window.StatusText(), QStringLiteral("en 2001 Info"));
    // With no device open, the status line changes from "de 2001 Info" to "en 2001 Info" without a
    // single device step.
    EXPECT_TRUE(calls.empty());
}

TEST_F(LanguageMenuTest, DecliningTheGermanFallbackEndsTheProgram) {
    Load();
    OpenDevice();
    // OpenDevice sets only the model, so the open network is entered here by hand to give the
    // program something to close.
    network::NetworkState& net = tavex::test::Network();
    net.ObjectServer = server;
    net.CurrentNetwork = server->Networks()->Item("Net");
    net.CurrentSystem = net.CurrentNetwork->Systems()->Item(1);
    net.NetworkOpen = net.ServerOpen = true;
    bool lnsClosedAtTheEnd = false;
    // The state is captured at the moment the program is ended, since a check after the switch
    // could not tell whether the closing came before or after.
    window.State().SwitchSteps.EndProgram = [&] {
        calls.push_back("EndProgram");
        lnsClosedAtTheEnd =
            !net.CurrentSystem && !net.CurrentNetwork && !server->IsOpen() && !net.NetworkOpen;
    };
    libraries.erase("KRB_TAVEXenglishDLL.LanguageRes");
    // Ok answers the notice about the missing library, and No declines to go on in German.
    home.Ui().answers.assign({ui::Answer::Ok, ui::Answer::No});
    window.mnuDeutschEnglisch[1]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"EndProgram"}));
    EXPECT_TRUE(lnsClosedAtTheEnd) << "system, network and object server are closed first";
    // The network state outlives the test, so it is emptied here and no longer holds the server.
    tavex::test::Network() = network::NetworkState{};
}

TEST_F(LanguageMenuTest, ItemWithoutLanguageChangesNothing) {
    Load();
    // The mark set by hand imitates what a click does to a checkable item. The switch is then
    // called directly because item 5 is disabled, and it must move the mark back to German.
    window.mnuDeutschEnglisch[5]->setChecked(true);
    SwitchLanguageFromMenu(window, 5);
    EXPECT_EQ(StoredLanguageCode(), "DE");
    EXPECT_EQ(Checked(),
              (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tavex::mainwindow::test
