// The host's device command while the user is still typing in a box of the open device: the edit
// ends before the window asks whether to save, so the answer Yes writes what the box means; where the
// device stays open, the box keeps the focus for the user's next keys.
#include <QAction>
#include <QApplication>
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

constexpr std::uint32_t kWriteError = 0x80040000u | 4097u;

class EditEndTest : public ProgramWindowTest {
  protected:
    void SetUp() override { SetUpProgramWindow(ui); }
    void TearDown() override {
        CloseProgramWindow();
        ui::SetUi(nullptr);
        DeviceWindowTest::TearDown();
    }

    // Opens a device with relays in slot 0, shows the window active and the first lamp block's panel.
    void ShowFirstLampBlock(editors::lma::LmaPanel*& lma) {
        host->ProcessDeviceCommand(Generate("3456", "Lamps"), {});
        host->SetVisible(true);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        QTreeWidgetItem* node = main->FindTreeNode(QStringLiteral("LMA_0_1"));
        ASSERT_NE(node, nullptr);
        emit main->TreeView1->itemClicked(node, 0);
        lma = editors::lma::LmaPanel::Of(main);
        ASSERT_NE(lma, nullptr);
    }

    ui::ScriptedUiServices ui;
};

TEST_F(EditEndTest, AHostDeviceCommandSavesWhatTheFocusedEditMeans) {
    editors::lma::LmaPanel* lma = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowFirstLampBlock(lma));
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

// The command ends the edit of the emptied on-delay box, and LNS refuses its value: the device stays
// open, the box keeps the focus with its rule's "1" selected, and the digits typed next replace it
// instead of landing in the off delay after it.
TEST_F(EditEndTest, TheBoxAHostCommandRewroteKeepsTheFocusWhenTheDeviceStays) {
    editors::lma::LmaPanel* lma = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowFirstLampBlock(lma));
    QLineEdit* box = lma->txtLMAtime[0];
    const model::CpEntry& onDelay = LmaEntry(0, 1, lma_entry::kOnDelay);
    const model::CpEntry& offDelay = LmaEntry(0, 1, lma_entry::kOffDelay);
    ASSERT_TRUE(onDelay.Property && offDelay.Property);
    const std::string offBefore = offDelay.Property->Value();
    server->AddFault({lns::FaultOperation::Write, onDelay.Property->Path(), kWriteError, -1});

    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    ui.answers.assign({Answer::Yes, Answer::Ok});  // save now; the report of the refused value
    EXPECT_THROW(host->ProcessDeviceCommand(Generate("3333", "Other"), {}), std::runtime_error);
    EXPECT_TRUE(ui.answers.empty());
    // The save's wait window took the activation; the window gets it back once that has closed.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClicks(nullptr, QStringLiteral("45"));
    EXPECT_EQ(box->text(), QStringLiteral("45"));
    EXPECT_EQ(onDelay.Value, "45");
    EXPECT_EQ(offDelay.Value, offBefore);
    EXPECT_EQ(lma->txtLMAtime[1]->text().toStdString(), offBefore);
}

}  // namespace
}  // namespace tavex::mainwindow::test::edit_end
