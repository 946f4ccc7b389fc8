/*
 * Drives the whole program window as a user would: a generated device is opened, its lamp-actuator
 * node clicked, a power-up state picked or changed from outside, and the device saved or read
 * again through the menu. The checks follow the value through the combo box, the change counter,
 * the model entry and the LNS property. A click on the tree must come first, because ShownPowerUp
 * looks up the module and block that are current in the shared model. Questions are answered from
 * a script, and a second program run by the test plays the outside writer.
 */
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>
#include <QTreeWidgetItemIterator>

#include "app/editor_list.h"
#include "editors/lma/lma_panel.h"
#include "language/language_code.h"
#include "language/language_state.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/window_lifecycle.h"
#include "model/device_model.h"
#include "program_window_fixture.h"
#include "save/save_view.h"
#include "support/other_program.h"
#include "support/program_states.h"
#include "support/window_context.h"

namespace tavex::mainwindow::test {
namespace {

using ui::Answer;
namespace lma_entry = editors::lma::lma_entry;

// The window as the program makes it, on the fixture's network, answering from the test's script.
class UserFlowTest : public ProgramWindowTest {
  protected:
    void SetUp() override { SetUpProgramWindow(Ui()); }
    // Closes the program window before the device fixture beneath it is taken down.
    void TearDown() override {
        CloseProgramWindow();
        DeviceWindowTest::TearDown();
    }

    // The first lamp-actuator node of the tree, in tree order.
    QTreeWidgetItem* FirstLmaNode() const {
        // Walks the tree from the top and stops at the first key with the prefix. A tree without
        // such a node gives nullptr, which the tests check before they click.
        for (QTreeWidgetItemIterator it(main->TreeView1); *it; ++it)
            if (NodeKey(*it).startsWith(QStringLiteral("LMA_"))) return *it;
        return nullptr;
    }

    // The power-up entry of the shown lamp-actuator block.
    static model::CpEntry& ShownPowerUp() {
        // Finds the entry through the current module and block, so it is valid only once a node
        // has been clicked. Callers fetch it anew after a read instead of keeping the reference,
        // as a read may rebuild the lists it points into.
        model::ModelState& m = tavex::test::Model();
        return m.Modules()
            .at(m.CurrentModule)
            .List(model::BlockListKind::LMA)
            .at(m.CurrentBlock)
            .Entries.at(lma_entry::kPowerUp);
    }
};

TEST_F(UserFlowTest, APowerUpStatePickedSavedAndReadBackStaysPicked) {
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    QTreeWidgetItem* node = FirstLmaNode();
    ASSERT_NE(node, nullptr) << DescribeDeviceTree(*main->TreeView1).toStdString();
    // Emitting the signal runs the window's click handling directly, without a mouse event or a
    // position on the screen.
    emit main->TreeView1->itemClicked(node, 0);

    TabStrip* tabs = main->PanelTabs(PanelId::LMA);
    EXPECT_FALSE(tabs->Caption(0).isEmpty());
    EXPECT_GE(tabs->Tabs()->width(), tabs->Tabs()->sizeHint().width()) << "the captions are shown whole";

    auto* panel = editors::lma::LmaPanel::Of(main);
    ASSERT_NE(panel, nullptr);
    QComboBox* powerUp = panel->cbxLMApower[0];
    ASSERT_TRUE(powerUp->isVisible());
    ASSERT_TRUE(powerUp->isEnabled());
    ASSERT_GE(powerUp->count(), 2);
    // The generated device powers up Off; the user picks On.
    const std::shared_ptr<lns::ConfigProperty> property = ShownPowerUp().Property;
    // The property is held apart from the model entry, so the stored value can be checked on its
    // own and not only through what the window believes.
    ASSERT_TRUE(property);
    ASSERT_EQ(property->Value(), "SET_OFF 0.0 0.00");
    ASSERT_EQ(powerUp->currentText(), "Off");

    // Changing the index in code raises the same index signal as a user's pick. A missing text
    // would give index -1 and clear the box, and the count below would not prove a pick of On.
    powerUp->setCurrentIndex(powerUp->findText(QStringLiteral("On")));
    EXPECT_EQ(main->lblChangeCount[1]->text(), "1");
    EXPECT_TRUE(widgets::IsMarkedChanged(powerUp));
    QCoreApplication::processEvents();  // the picture as the user sees it, laid out
    EXPECT_TRUE(main->SaveScreenshot(QString::fromStdString((home.Root() / "lma-panel.png").string())));

    main->mnuDataCpWrite->trigger();
    // The streamed message is evaluated only when the assertion fails, so front is never called on
    // an empty list.
    ASSERT_TRUE(Ui().shown.empty()) << Ui().shown.front().text;
    EXPECT_EQ(main->lblChangeCount[1]->text(), "0");
    EXPECT_FALSE(widgets::IsMarkedChanged(powerUp));
    // One-decimal texts carry the language's separator.
    EXPECT_EQ(property->Value(), "SET_ON 0,0 0,00");

    // One answer is scripted for one question. An empty script after the read proves that the
    // question was asked.
    Ui().answers.assign({Answer::Yes});
    main->mnuDataCpRead->trigger();
    EXPECT_TRUE(Ui().answers.empty()) << "the read asks first";
    EXPECT_EQ(powerUp->currentText(), "On");
    EXPECT_FALSE(widgets::IsMarkedChanged(powerUp));
    EXPECT_EQ(main->lblChangeCount[1]->text(), "0");
    EXPECT_EQ(ShownPowerUp().DeviceValue, "SET_ON 0,0 0,00");
}

// The other program of these tests: sets the power-up property "OBJECT/PROPERTY" of Floor/Lamps.
int OtherProgramMain(const std::string& role, const std::string& arg) {
    // A role this function does not know ends with 96, which the test tells apart from the 0 of a
    // finished write.
    if (role != "write-power-up") return 96;
    // Splits at the first slash: for A/B the object is A and the property is B. An object name
    // must therefore hold no slash itself.
    const auto slash = arg.find('/');
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->Networks()->Item("Net");
    network->Open();
    network->Systems()
        ->Item(1)
        ->Subsystems()
        ->Item("Floor")
        ->AppDevices()
        ->Item("Lamps")
        ->Interface()
        ->LonMarkObjects()
        ->Item(arg.substr(0, slash))
        ->ConfigProperties()
        ->Item(arg.substr(slash + 1))
        ->SetValue("SET_ON 0.0 0.00");
    network->Close();
    return 0;
}

// The constant exists for its initialiser, which hands over the function during static
// initialisation, before a test can start the other program.
const bool kOtherProgram = tavex::test::OtherProgramRoles(&OtherProgramMain);

// Another program changes a value while the device is open; reading the device again shows it.
TEST_F(UserFlowTest, AValueAnotherProgramWroteShowsAfterTheDeviceIsReadAgain) {
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    QTreeWidgetItem* node = FirstLmaNode();
    ASSERT_NE(node, nullptr);
    emit main->TreeView1->itemClicked(node, 0);
    QComboBox* powerUp = editors::lma::LmaPanel::Of(main)->cbxLMApower[0];
    ASSERT_EQ(powerUp->currentText(), "Off");
    const std::shared_ptr<lns::ConfigProperty> property = ShownPowerUp().Property;
    // The property's parent is its collection, and the parent of that is the object which owns it,
    // hence two steps up.
    const std::string objectName = property->Parent()->Parent()->Name();
    const std::string propertyName = property->Name();

    ASSERT_EQ(tavex::test::RunOtherProgram("write-power-up", objectName + "/" + propertyName), 0);

    Ui().answers.assign({Answer::Yes});
    main->mnuDataCpRead->trigger();
    EXPECT_EQ(powerUp->currentText(), "On");
    EXPECT_FALSE(widgets::IsMarkedChanged(powerUp));
    // The points show whose value this is: the other program wrote 0.0 0.00, while a save from
    // this window would have written commas.
    EXPECT_EQ(ShownPowerUp().DeviceValue, "SET_ON 0.0 0.00");
}

}  // namespace
}  // namespace tavex::mainwindow::test
