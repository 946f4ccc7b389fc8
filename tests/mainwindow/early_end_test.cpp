// An opening that ends early leaves the window with no device open, the device panel included: what
// the panel showed of the previous device (module pictures, model names, order numbers, detected
// modules, firmware versions) is gone.
#include <QLabel>
#include <QPixmap>

#include "app/editor_list.h"
#include "language/language_code.h"
#include "mainwindow/device_panel.h"
#include "mainwindow/framework_window.h"
#include "program_window_fixture.h"
#include "save/save_view.h"
#include "service/module_detection.h"
#include "support/program_states.h"
#include "support/window_context.h"
#include "widgets/control_names.h"

namespace tavex::mainwindow::test {
namespace {

using ui::Answer;
using widgets::ControlName;

// The real window, whose device panel the service functions' module detection writes. The maker's
// resource files are not in the catalogue, so every opening first asks whether to go on.
class EarlyEndTest : public ProgramWindowTest {
  protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        language::SetDecimalSeparator(tavex::test::Language(), ",");
        MakeProgramWindow(Ui());
    }
    void TearDown() override {
        CloseProgramWindow();
        DeviceWindowTest::TearDown();
    }

    QLabel* Label(const QString& name) const { return main->findChild<QLabel*>(name); }
    QString LabelText(int index) const {
        QLabel* label = Label(ControlName("lblDEV", index));
        return label ? label->text() : QStringLiteral("(missing)");
    }
    bool PictureShown(int slot) const {
        QLabel* picture = ModulePictureLabel(main, slot);
        return picture && !picture->pixmap().isNull();
    }
    bool DetectedFrameShown() const {
        QWidget* frame = main->findChild<QWidget*>(ControlName("fraDEV", 2));
        return frame && !frame->isHidden();
    }
};

TEST_F(EarlyEndTest, AnOpeningThatEndsEarlyLeavesNoTextOfThePreviousDeviceOnTheDevicePanel) {
    struct Case {
        const char* name;
        std::function<void(lns::AppDevice&)> arrange;
        std::deque<Answer> answers;  // of the second opening
    };
    const Case cases[] = {
        {"resources missing, No", [](lns::AppDevice&) {}, {Answer::No}},
        {"device test aborted",
         [this](lns::AppDevice& d) {
             server->AddFault(
                 {lns::FaultOperation::Read, d.Path(), lns::MakeLnsErrorNumber(lns::err::kDatabase)});
         },
         {Answer::Yes, Answer::Abort}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui().answers = {Answer::Yes};  // go on without the resource files
        host->ProcessDeviceCommand(Generate("3456", std::string("Before ") + c.name), {});
        host->SetVisible(true);
        ASSERT_TRUE(Ui().answers.empty());
        // What the previous device left on the panel: its modules, detected and configured.
        ASSERT_TRUE(PictureShown(-1));
        ASSERT_TRUE(PictureShown(0));
        ASSERT_EQ(LabelText(1), "tavex QZ-SR4");
        ASSERT_EQ(LabelText(21), "47.310.1000.x");
        ASSERT_TRUE(DetectedFrameShown());
        ASSERT_FALSE(LabelText(9).isEmpty());
        ASSERT_TRUE(service::ModuleInfoDone(tavex::test::Service()));

        auto next = Generate("3333", c.name);
        c.arrange(*next);
        Ui().answers = c.answers;
        host->ProcessDeviceCommand(next, {});
        EXPECT_TRUE(Ui().answers.empty());

        EXPECT_EQ(main->TreeView1->topLevelItemCount(), 0);
        for (int slot = -1; slot < 4; ++slot) EXPECT_FALSE(PictureShown(slot)) << "picture of slot " << slot;
        for (int slot = -1; slot < 4; ++slot)
            EXPECT_TRUE(ModulePictureLabel(main, slot)->toolTip().isEmpty()) << "tooltip of slot " << slot;
        for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21})
            EXPECT_TRUE(LabelText(index).isEmpty())
                << "lblDEV(" << index << "): " << LabelText(index).toStdString();
        for (int index : {9, 10, 11, 12})
            EXPECT_TRUE(LabelText(index).isEmpty())
                << "lblDEV(" << index << "): " << LabelText(index).toStdString();
        EXPECT_FALSE(DetectedFrameShown());
        EXPECT_FALSE(service::ModuleInfoDone(tavex::test::Service()))
            << "the next device's modules are read anew";
        server->ClearFaults();
    }
}

}  // namespace
}  // namespace tavex::mainwindow::test
