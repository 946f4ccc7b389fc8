// The host's device command while the user is still typing in a box of the open device: the edit
// ends before the window asks whether to save, so the answer Yes writes what the box means.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "editors/lma/lma_panel.h"
#include "program_window_fixture.h"
#include "support/program_states.h"

namespace tavex::mainwindow::test::edit_end {
namespace {

using ui::Answer;
namespace lma_entry = editors::lma::lma_entry;

class EditEndTest : public ProgramWindowTest {
  protected:
    void SetUp() override { SetUpProgramWindow(ui); }
    void TearDown() override {
        CloseProgramWindow();
        ui::SetUi(nullptr);
        DeviceWindowTest::TearDown();
    }

    ui::ScriptedUiServices ui;
};

TEST_F(EditEndTest, AHostDeviceCommandSavesWhatTheFocusedEditMeans) {
    host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
    host->SetVisible(true);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTreeWidgetItem* node = main->FindTreeNode(QStringLiteral("LMA_0_1"));
    ASSERT_NE(node, nullptr);
    emit main->TreeView1->itemClicked(node, 0);
    auto* lma = editors::lma::LmaPanel::Of(main);
    ASSERT_NE(lma, nullptr);
    QLineEdit* box = lma->txtLMAtime[0];
    const std::shared_ptr<lns::ConfigProperty> onDelay = LmaEntry(0, 1, lma_entry::kOnDelay).Property;
    ASSERT_TRUE(onDelay);
    ASSERT_NE(onDelay->Value(), "1");

    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->text(), QString());

    ui.answers.assign({Answer::Yes});  // save the changes of the open device now?
    host->ProcessDeviceCommand(Generate("3333", "Other"), {});
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_EQ(onDelay->Value(), "1");
}

}  // namespace
}  // namespace tavex::mainwindow::test::edit_end
