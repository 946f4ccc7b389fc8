#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "language/language_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/registry/c_registry.h"
#include "plugin/command_record.h"
#include "plugin/lns_plugin_api.h"
#include "plugin/main_window_host.h"
#include "plugin/plugin_context.h"
#include "support/fake_plugin_commands.h"
#include "support/library_texts.h"
#include "support/recording_main_window.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::plugin::test {

using tavex::test::RecordingMainWindow;

inline constexpr const char* kProgramId = "9FFB722220860400";
inline constexpr const char* kTemplateName = "HV222010";

// Runs `call`, which must raise an automation error, and gives that error.
inline com::AutomationError CatchError(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return com::AutomationError(0, "", "");
}

inline std::int64_t UserNumber(const std::function<void()>& call) {
    return CatchError(call).UserNumber();
}

// A fresh installation with a language table, fresh plug-in states and a recording main window.
class PluginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_shared<RecordingMainWindow>(net);
        mainWindow.SetFactory([this] { return window; });
        // What the main window's load leaves: the texts of the English library.
        tavex::test::UseEnglishLibraryTexts(languageState);
        WriteAppFile(
            "Languages.ini",
            "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\nLangNameDLL=KRB_TAVEXenglishDLL\n");
    }
    void TearDown() override {
        plugin_.reset();
        mainWindow.Unload();
    }

    // A file in the application folder, which Application_Path then names.
    std::filesystem::path WriteAppFile(const std::string& name, const std::string& contents) {
        const auto folder = home.Root() / "app";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << contents;
        EXPECT_TRUE(registry::CRegistry().SetMachineSetting(
            text::kAppRegistryKey, language::kApplicationPathValue, folder.string()));
        return folder / name;
    }

    // The network `name` with one system (its own name) through the plug-in's object server; the
    // server stays open, the returned system too.
    std::shared_ptr<lns::System> BuildNetwork(const std::string& name = "Net") {
        auto server = window->LcaOS();
        if (!server->IsOpen()) server->Open();
        auto network = server->CreateNetwork(name);
        network->Open();
        auto system = network->Systems()->Item(1);
        system->Open();
        return system;
    }

    // A network "Net" with the device "Sub/Dev" whose command is registered in the system.
    std::shared_ptr<lns::System> BuildDeviceNetwork() {
        auto system = BuildNetwork();
        lns::sim::GenerateDevice(*system, "Sub", "Dev", kProgramId);
        auto item = system->Extensions()->Add("HALVORN_KRB_TAVEX");
        item->SetValue(1, "1");
        item->SetValue(2, kTemplateName);
        item->SetValue(3, kProgramId);
        return system;
    }

    LNSPlugInAPI& Plugin() {
        if (!plugin_) plugin_ = std::make_shared<LNSPlugInAPI>(Context());
        return *plugin_;
    }
    void ReleasePlugin() { plugin_.reset(); }

    com::Variant Get(const std::string& member) {
        return Plugin().Invoke(member, com::InvokeKind::PropertyGet, {});
    }
    void Let(const std::string& member, com::Variant value) {
        Plugin().Invoke(member, com::InvokeKind::PropertyLet, {std::move(value)});
    }
    void Send(std::int64_t command, std::int64_t objectClass, const std::string& path) {
        Plugin().Invoke("SendCommand", com::InvokeKind::Method, {command, objectClass, path});
    }
    void OpenNet(const std::string& name = "Net") { Let("NetworkName", name); }

    tavex::test::TempHome home;
    network::NetworkState net;
    CommandTableData commandTable;
    language::LanguageState languageState;
    model::ModelState modelState;
    std::shared_ptr<RecordingMainWindow> window;
    MainWindowSlot mainWindow;

    // The program's side, as each test sets it.
    tavex::test::FakePlugInCommands commands;
    PlugInContext Context() { return {commands, net, commandTable, languageState, modelState, mainWindow}; }

  private:
    std::shared_ptr<LNSPlugInAPI> plugin_;
};

}  // namespace tavex::plugin::test
