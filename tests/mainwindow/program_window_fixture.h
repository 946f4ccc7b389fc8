#pragma once
#include <memory>

#include "app/editor_list.h"
#include "device_fixture.h"
#include "language/language_code.h"
#include "mainwindow/framework_window.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/window_ui_services.h"
#include "model/device_model.h"
#include "platform/ui/scripted_ui_services.h"
#include "plugin/main_window_host.h"
#include "save/save_view.h"

namespace tavex::mainwindow::test {

// The window as the program makes it, with every editor, on the fixture's network; its boxes are
// answered from the test's script and its end is recorded instead of ending the process.
class ProgramWindowTest : public DeviceWindowTest {
  protected:
    void MakeProgramWindow(ui::ScriptedUiServices& script) {
        app::RegisterEditors(tavex::test::Panels());
        host = MakeMainWindow(tavex::test::TestWindowContext());
        main = &static_cast<FrameworkWindow&>(*host).Window();
        // The program installs the unattended answers offscreen; these tests script their own, the
        // boxes still counted as the window's.
        InstallWindowUi(*main, std::shared_ptr<ui::UiServices>(std::shared_ptr<void>{}, &script));
        main->SetProcessEnd(&processEnd);
    }
    // The device fixture with its resources, the decimal mark the plug-in object's first construction
    // leaves before any language is known, and the window as the program makes it.
    void SetUpProgramWindow(ui::ScriptedUiServices& script) {
        DeviceWindowTest::SetUp();
        RegisterResources();
        language::SetDecimalSeparator(tavex::test::Language(), ",");
        MakeProgramWindow(script);
    }
    void CloseProgramWindow() {
        host->SetVisible(false);
        host.reset();
        save::InstallSaveView(tavex::test::Save(), tavex::test::Model(), nullptr);
    }

    // Entry k of a lamp-actuator block of the open device.
    static model::CpEntry& LmaEntry(int slot, int block, int k) {
        return tavex::test::Model()
            .Modules()
            .at(slot)
            .List(model::BlockListKind::LMA)
            .at(block)
            .Entries.at(static_cast<std::size_t>(k));
    }

    std::shared_ptr<plugin::MainWindowHost> host;
    fMain* main = nullptr;
    ProcessEndStub processEnd;
};

}  // namespace tavex::mainwindow::test
