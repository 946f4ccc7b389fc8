/*
 * Sets up the main window for device tests, with a simulated LNS server, one open network, a
 * temporary installation and a scripted UI. SetUp resets the state shared between tests, builds
 * the folder, the registry value and the network, and loads the window last, so that it finds them
 * all in place. Tests then generate devices, open them and read the results back through the
 * helpers for the tree, the message boxes and the progress texts. Resource files reach the
 * catalogue only when a test asks for them.
 */
#pragma once
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>
#include <string>

#include "language/language_state.h"
#include "mainwindow/fmain.h"
#include "mainwindow/panel_editors.h"
#include "mainwindow/process_end_stub.h"
#include "mainwindow/tree_keys.h"
#include "mainwindow/window_globals.h"
#include "mainwindow/window_state.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/catalog/resource_set.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/base_module_responder.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/registry/c_registry.h"
#include "plugin/catalog_resources.h"
#include "support/library_texts.h"
#include "support/program_states.h"
#include "support/state_reset.h"
#include "support/temp_home.h"
#include "support/window_context.h"
#include "widgets/marking.h"

namespace tavex::mainwindow::test {

// A loaded main window over a fresh installation with one open network, English texts, the LonWorks
// folder in the registry and, on request, the maker's resource files in the catalogue.
class DeviceWindowTest : public ::testing::Test {
  protected:
    // The order matters: the registry value is written before the resource folder is derived from
    // it, and the system is open and current before the window loads.
    void SetUp() override {
        window.SetModuleInfoReader(&moduleInfo);
        tavex::test::UseEnglishLibraryTexts(tavex::test::Language());
        tavex::test::ResetServiceState();
        // The panel registry, the service state and the injected catalogue failures outlive a
        // test, so they are reset here and again in TearDown.
        tavex::test::Panels() = editors::PanelRegistry{};
        catalog::ClearCatalogFailures();
        lonWorks = home.Root() / "LonWorks";
        std::filesystem::create_directories(lonWorks);
        registry::CRegistry().SetMachineSetting("SOFTWARE\\LonWorks", "LonWorks Path", lonWorks.string());
        plugin::SetResourceFolder(tavex::test::CatalogResources());

        server = lns::ObjectServer::Create();
        server->Open();
        // Opening a device reads its modules, so the base module must answer as a real one does.
        server->SetMessageResponder(lns::sim::MakeBaseModuleResponder());
        network = server->CreateNetwork("Net");
        system = network->Systems()->Item(1);
        system->Open();
        tavex::test::Network().CurrentSystem = system;
        window.Load();
    }

    // Runs while the window and the temporary home still exist, as members are destroyed only
    // afterwards.
    void TearDown() override {
        catalog::ClearCatalogFailures();
        tavex::test::Panels() = editors::PanelRegistry{};
        tavex::test::ResetServiceState();
    }

    // The maker's resource-file set, with profiles for the given keys, registered in the catalogue.
    void RegisterResources(std::vector<int> keys = {23200, 23250, 21060, 23040, 20104, 20106, 20107, 20108}) {
        // The set must be on disk before it is registered. A failed assertion here or in
        // AddResourceSet returns from the helper only, and the test itself goes on.
        AddResourceSet("RFFB72KRB", "9FFB720000000000", 3, keys);
        ASSERT_TRUE(plugin::AddResourcesToCatalog(tavex::test::CatalogResources()));
    }
    // Only writes the files and leaves the catalogue alone. Each key becomes a profile named after
    // it, so 23200 gives "profile 23200".
    void AddResourceSet(const std::string& name, const std::string& programIdTemplate, int scope,
                        const std::vector<int>& keys) {
        catalog::ResourceSet set{programIdTemplate, scope, {}};
        for (int key : keys) set.profiles.push_back({key, "profile " + std::to_string(key)});
        ASSERT_TRUE(catalog::WriteResourceSet(lonWorks / "Types" / "User" / "Halvornwerk", name, set));
    }

    // Creates the device in the open system but neither opens it nor makes it the current one;
    // that is left to Open or to the test.
    std::shared_ptr<lns::AppDevice> Generate(const std::string& digits, const std::string& name = "Room",
                                             const lns::sim::DeviceOptions& options = {}) {
        return lns::sim::GenerateDevice(*system, "Floor", name, ProgramId(digits), options);
    }
    // The four digits form the middle of the sixteen-digit ID: "3000" gives 9FFB723000860400.
    static std::string ProgramId(const std::string& digits) { return "9FFB72" + digits + "860400"; }

    // Takes the same way as a device command sent to the window, with empty arguments.
    void Open(const std::shared_ptr<lns::AppDevice>& device) { window.ProcessDeviceCommand(device, {}); }

    // The tree as "key text" lines in tree order, children indented by two blanks.
    std::vector<std::string> TreeLines() const {
        std::vector<std::string> lines;
        // The function calls itself through its own variable, so it has to capture by reference:
        // the variable is still empty when the lambda is created. A node at depth 2 is indented by
        // four blanks.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + NodeKey(item).toStdString() +
                            " " + item->text(0).toStdString());
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < window.TreeView1->topLevelItemCount(); ++i)
            walk(window.TreeView1->topLevelItem(i), 0);
        return lines;
    }

    ui::ScriptedUiServices& Ui() { return home.Ui(); }
    std::vector<std::string> ShownTitles() const {
        std::vector<std::string> titles;
        // Ui() is not const, so the cast is needed to read the boxes from a const method; nothing
        // is changed through it.
        for (const auto& box : const_cast<DeviceWindowTest*>(this)->home.Ui().shown)
            titles.push_back(box.title);
        return titles;
    }
    // Compares the whole text, so part of a message does not count as a match.
    bool ShownText(const std::string& text) {
        for (const auto& box : Ui().shown)
            if (box.text == text) return true;
        return false;
    }
    // Looks through the progress events recorded since the list was last emptied; tests that call
    // InitDevice repeatedly clear it themselves.
    bool ProgressText(const std::string& text) {
        for (const auto& event : Ui().progress)
            if (event.text == text) return true;
        return false;
    }

    // Declared first so that it is built before the window and destroyed after it.
    tavex::test::TempHome home;
    std::filesystem::path lonWorks;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    ModuleInfoStub moduleInfo;
    // Has to stay the last member: it holds a pointer to moduleInfo, and members are destroyed in
    // reverse order, so the window goes before the reader and the network it uses.
    fMain window{tavex::test::TestWindowContext()};
};

}  // namespace tavex::mainwindow::test
