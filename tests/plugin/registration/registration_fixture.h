/*
 * Builds the surroundings the registration tests share: a temporary installation on disk, the
 * registry settings that point to it, and an open simulated network set as the plug-in's current
 * one. SetUp creates the folders before it fills them and opens the network last. The helpers then
 * write interface files, the application list or the command table, and States() bundles the
 * fixture's state objects for the call under test. A derived fixture that overrides SetUp or
 * TearDown has to call the one here as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "language/language_state.h"
#include "network/network_state.h"
#include "platform/com/object_factory.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/registry/c_registry.h"
#include "plugin/catalog_resources.h"
#include "plugin/command_record.h"
#include "plugin/command_table.h"
#include "plugin/main_window_host.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/registration_context.h"
#include "plugin/registration/xif_files.h"
#include "support/library_texts.h"
#include "support/open_sim_network.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::plugin::registration::test {

// An interface file's text with the program ID in the colon form on its fourth line.
inline std::string XifText(const std::string& programId) {
    std::string groups;
    // Takes the ID two characters at a time with a colon before each pair but the first:
    // "9FFB722220860400" becomes "9F:FB:72:22:20:86:04:00". The ID needs its full 16 characters,
    // as substr throws once the start lies past the end.
    for (std::size_t i = 0; i < 16; i += 2) groups += (i ? ":" : "") + programId.substr(i, 2);
    return "File: test.xif\r\nGenerated\r\n\r\n" + groups + "\r\n1 15 2\r\n";
}

// A fresh installation (LonWorks folder with the converter, the application folder, a catalogue
// holding the maker's resource set), fresh plug-in states and an open network "Net" that is the
// plug-in's current one.
class RegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        // What the host's main window leaves: the texts of the English library. And the libraries
        // registered by name, as an installation leaves them for the programs the tests start.
        tavex::test::UseEnglishLibraryTexts(languageState);
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXgermanDLL.LanguageRes", TAVEX_GERMAN_LIBRARY));
        ASSERT_TRUE(com::RegisterInProcServer("KRB_TAVEXenglishDLL.LanguageRes", TAVEX_ENGLISH_LIBRARY));
        lonWorks = home.Root() / "LonWorks";
        importDir = lonWorks / "Import";
        std::filesystem::create_directories(lonWorks / "bin");
        std::filesystem::create_directories(importDir);
        // The converter is a program of its own, so it is copied to the bin folder below the path
        // that the registry setting names.
        std::filesystem::copy_file(TAVEX_XIF32BIN_PATH, lonWorks / "bin" / "XIF32BIN");
        registry::CRegistry reg;
        ASSERT_TRUE(reg.SetMachineSetting("SOFTWARE\\LonWorks", "LonWorks Path", lonWorks.string()));
        ASSERT_TRUE(reg.SetMachineSetting(text::kAppRegistryKey, language::kApplicationPathValue,
                                          (home.Root() / "app").string()));
        std::filesystem::create_directories(home.Root() / "app");
        // Needs lonWorks, which is empty until it is set above.
        WriteCatalogue();

        std::tie(server, network, system) = tavex::test::OpenSimNetwork("Net");
        // Imports must look in the same folder that WriteXif fills in the tests.
        system->SetImportFolder(importDir.string());
        // The plug-in state refers to the very objects the fixture holds, so a test sees the
        // registration's changes through system and Templates().
        net.ObjectServer = server;
        net.CurrentNetwork = network;
        net.CurrentSystem = system;
        net.CurrentNetworkName = "Net";
        net.NetworkOpen = true;
    }
    void TearDown() override { Reset(); }

    // The variable is inherited by programs started later, so it is removed before and after each
    // test to keep a fault set in one from reaching the next.
    static void Reset() { unsetenv("XIF32BIN_FAULT"); }

    void WriteCatalogue() {
        const auto types = lonWorks / "Types";
        const auto set = types / "User" / "Halvornwerk";
        std::filesystem::create_directories(set);
        std::ofstream(set / "RFFB72KRB.fpt") << "ProgramIdTemplate=9FFB720000000000\nScope=3\n";
        // The fields are separated by tabs. The set line repeats the program ID template and scope
        // of the .fpt file and names that file without its extension, so the two must be changed
        // together.
        std::ofstream(types / "catalog.idx") << "dir\t" << set.string() << "\nset\t9FFB720000000000\t3\t"
                                             << (set / "RFFB72KRB").string() << "\n";
    }

    std::filesystem::path WriteXif(const std::filesystem::path& path, const std::string& programId) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the \r\n line ends exactly as XifText made them.
        std::ofstream(path, std::ios::binary) << XifText(programId);
        return path;
    }

    // Replaces the whole file, including a list that a derived fixture has copied there.
    void WriteAppsIni(const std::string& text) { std::ofstream(home.Root() / "app" / kAppsIniFile) << text; }

    // Sets the count together with the records, so the two cannot drift apart when a test changes
    // the table.
    void SetTable(const std::vector<CommandRecord>& records) {
        commandTable.Records = records;
        commandTable.Count = static_cast<std::int32_t>(records.size());
    }

    std::shared_ptr<lns::DeviceTemplates> Templates() { return system->TemplateLibrary()->DeviceTemplates(); }

    // The order must match the members of RegistrationContext, as the braces fill them by
    // position.
    RegistrationContext States() {
        return {net, commandTable, catalogResources, xifImport, deregistration, languageState};
    }

    // Declared first and so destroyed last: the network objects below are released before the home
    // folder they use.
    tavex::test::TempHome home;
    network::NetworkState net;
    CommandTableData commandTable;
    CatalogResourceState catalogResources;
    XifImportState xifImport;
    DeregistrationState deregistration;
    language::LanguageState languageState;
    std::filesystem::path lonWorks, importDir;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

}  // namespace tavex::plugin::registration::test
