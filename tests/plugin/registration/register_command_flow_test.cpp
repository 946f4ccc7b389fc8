/*
 * Runs command 50 from the choice of applications to the templates and component applications it
 * leaves in the network. The fixture adds the demo application list and interface files to the
 * shared installation, and its hooks lead into the registration code. The first two tests call
 * SendCommand in this process, script the choice through TAVEX_SELECT_APPS and read the result
 * from the simulated network. The other two close the fixture's server first and start separate
 * programs, so what they check has passed through the stored network. In the race test each host
 * writes a ready file after loading, and one go file releases both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/ui/scripted_ui_services.h"
#include "plugin/apps_extension.h"
#include "plugin/plugin_context.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/select_apps.h"
#include "plugin/registration/ui/registration_hooks.h"
#include "plugin/send_command.h"
#include "registration_fixture.h"
#include "support/fake_plugin_commands.h"
#include "support/other_program.h"
#include "tools/run_program.h"

namespace tavex::plugin::registration::test {
namespace {

using testing::HasSubstr;

// SetUp leaves the hooks in commands alone, so a test that sends command 50 in this process has to
// call UseProgramRegistration first.
class RegisterCommandFlowTest : public RegistrationTest {
  protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        // The base SetUp has to come first: it creates the app and Import folders that these
        // copies go into.
        std::filesystem::copy_file(TAVEX_DEMO_APPS_INI, home.Root() / "app" / kAppsIniFile);
        for (const auto& entry : std::filesystem::directory_iterator(TAVEX_DEMO_XIF_DIR))
            std::filesystem::copy_file(entry.path(), importDir / entry.path().filename());
    }
    // The program's registration, as the plug-in's own program plugs it in.
    void UseProgramRegistration() {
        // Both lambdas capture this and call States() only when the hook runs, so they work on the
        // fixture's states as they are at that moment.
        commands.registerCommands = [this] { return ui::RegisterSelectedCommands(States()); };
        commands.deregisterCommands = [this] { DeregisterCommandsCommand(States()); };
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a choice left set would also steer the
        // selection in the next test.
        unsetenv("TAVEX_SELECT_APPS");
        RegistrationTest::TearDown();
    }
    tavex::test::FakePlugInCommands commands;
    model::ModelState modelState;
    // No command here opens a device, so no window is made.
    MainWindowSlot mainWindow;
    PlugInContext Context() { return {commands, net, commandTable, languageState, modelState, mainWindow}; }
};

TEST_F(RegisterCommandFlowTest, Command50StoresTheChoiceAndRegistersItsCommands) {
    UseProgramRegistration();
    // The generated device brings the template for 9FFB722345860400 with it. HV222010 has no
    // device, so its template has to come from its interface file, and one run covers both cases.
    lns::sim::GenerateDevice(*system, "Sub", "Dev", "9FFB722345860400");
    // The names are given in the opposite order to the one expected in the record, where HV222010
    // comes first.
    setenv("TAVEX_SELECT_APPS", "HV234510,HV222010", 1);
    server->StartRecording();
    SendCommand(Context(), 50, 0, "");
    std::vector<std::string> stored;
    // Recorded elements count from 0 while Value() counts from 1, so the recorded "0=2" is the "2"
    // that Value(1) returns below.
    for (const auto& write : server->Recorded())
        if (write.member == "Extension.Value")
            stored.push_back(std::to_string(write.element) + "=" + write.value);
    // Comparing the whole list also checks the order of the writes and that no element is written
    // twice: count, then names, then program IDs, with both lists in the same order.
    EXPECT_EQ(stored,
              (std::vector<std::string>{"0=2", "1=HV222010;HV234510", "2=9FFB722220860400;9FFB722345860400"}))
        << "the record is written once, before the commands";
    auto item = system->Extensions()->Item(kAppsExtensionKey);
    EXPECT_EQ(item->Value(1), "2");
    EXPECT_EQ(item->Value(2), "HV222010;HV234510");
    EXPECT_EQ(item->Value(3), "9FFB722220860400;9FFB722345860400");
    ASSERT_EQ(Templates()->Count(), 2);
    for (const char* id : {"9FFB722220860400", "9FFB722345860400"})
        EXPECT_EQ(Templates()->ItemByProgramId(id)->ComponentApps()->Count(), 1) << id;
    EXPECT_FALSE(home.Ui().progressOpen);

    // The next command 50 offers the rest and, cancelled, leaves everything as it is.
    setenv("TAVEX_SELECT_APPS", "cancel", 1);
    // The writes of the first command are dropped here, otherwise the check for an empty list
    // would see them.
    server->ClearRecorded();
    SendCommand(Context(), 50, 0, "");
    EXPECT_TRUE(server->Recorded().empty()) << "Cancel writes nothing";
    EXPECT_EQ(item->Value(2), "HV222010;HV234510");
    EXPECT_EQ(Templates()->Count(), 2);
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(RegisterCommandFlowTest, AFailedRegistrationRaises20000) {
    UseProgramRegistration();
    // Without its interface file HV333310 can get no template, so the registration behind the hook
    // fails.
    std::filesystem::remove(importDir / "HV333310.XIF");
    setenv("TAVEX_SELECT_APPS", "HV333310", 1);
    // One scripted answer closes the message that the failed registration shows.
    home.Ui().answers = {tavex::ui::Answer::Ok};
    try {
        SendCommand(Context(), 50, 0, "");
        // Reached only if SendCommand returns normally; without it the test would pass when no
        // error is raised.
        ADD_FAILURE() << "no error";
    } catch (const com::AutomationError& e) {
        EXPECT_EQ(e.UserNumber(), 20000);
        EXPECT_EQ(e.Description(), "Unable to register supported commands");
    }
    EXPECT_FALSE(home.Ui().progressOpen);
}

// As a new user would: a network made with lnsdb, one device, command 50 through the host stand-in,
// then command 13 on the device.
TEST_F(RegisterCommandFlowTest, HostRegistersCommandsInAFreshNetworkAcrossProcesses) {
    // The fixture's references are dropped and its server closed before other programs work with
    // the stored data. From here on this test looks at the network only through the output of
    // those programs.
    net = network::NetworkState();
    server->Close();
    const std::string root = home.Root().string();
    // NumberOfLangs=1 goes with the single section [0]; another language would need a higher count
    // and a section [1].
    std::ofstream(home.Root() / "app" / "Languages.ini")
        << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    // The plug-in is registered before the host runs, because the host is a separate program and
    // cannot use the hooks set in this one.
    ASSERT_EQ(tavex::test::RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regserver"}).exitCode, 0);
    ASSERT_EQ(tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"create", "Fresh"}).exitCode, 0);
    ASSERT_EQ(
        tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"add", "Fresh", "Ground floor", "Lab", "9FFB722345860400"})
            .exitCode,
        0);
    // The last three arguments are the same command, object class and text that the tests above
    // hand to SendCommand: 50, 0 and an empty string.
    const auto registered = tavex::test::RunProgram(
        TAVEX_LNSHOST_PATH, {"--network", "Fresh", "--select-apps", "HV234510,HV444410", "50", "0", ""});
    ASSERT_EQ(registered.exitCode, 0) << registered.out << registered.err;

    const auto dump = tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"dump", "Fresh"});
    // Only HV234510 has a device in this network. HV444410 must therefore get its template from
    // the registration itself, which the template check below confirms.
    EXPECT_THAT(dump.out, HasSubstr("Extension \"HALVORN_KRB_TAVEX\": 1=\"2\" 2=\"HV234510;HV444410\" "
                                    "3=\"9FFB722345860400;9FFB724444060400\""));
    EXPECT_THAT(dump.out,
                HasSubstr("Template \"HV444410\": program ID 9FFB724444060400, 1 component application(s)"));
    EXPECT_THAT(dump.out,
                HasSubstr("Template \"HV234510\": program ID 9FFB722345860400, 1 component application(s)"));
    EXPECT_THAT(dump.out, HasSubstr("KRB_TAVEX.LNSPlugInAPI, command 13, object class 7"));

    // Command 13 with object class 7 is the pair just found in the dump, now sent for the device
    // by its subsystem and device name.
    const auto opened =
        tavex::test::RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Fresh", "13", "7", "Ground floor/Lab"});
    EXPECT_EQ(opened.exitCode, 0) << opened.out << opened.err;
    (void)root;
}

// A host's command 50 in another program, on the network named in `arg` ("network|choices|folder|n"):
// the selection window's load, then a wait until the test says go, so that both programs have read
// the record before either writes, then the choice, the record and the commands.
int RegisterInAnotherProgram(const std::string& role, const std::string& arg) {
    // Each way to fail has its own result, so a failed wait in the test shows the cause: 96 for an
    // unknown role, 95 for a malformed argument, 94 for a refused selection and 1 for a failed
    // registration.
    if (role != "command-50") return 96;
    std::vector<std::string> parts;
    std::stringstream in(arg);
    // "Race 1|HV234510,HV444410|folder|0" gives four parts. The choices are separated by commas so
    // that they stay together in this split.
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    if (parts.size() != 4) return 95;
    const std::filesystem::path folder = parts[2];
    // The fixture does not exist in this program, so the scripted user interface, the network
    // state and the texts are set up by hand here.
    tavex::ui::SetUi(std::make_shared<tavex::ui::ScriptedUiServices>());
    network::NetworkState net;
    net.ObjectServer = lns::ObjectServer::Create();
    net.ObjectServer->Open();
    net.CurrentNetwork = net.ObjectServer->Networks()->Item(parts[0]);
    net.CurrentNetwork->Open();
    net.CurrentSystem = net.CurrentNetwork->Systems()->Item(1);
    net.CurrentSystem->Open();
    net.CurrentNetworkName = parts[0];
    net.NetworkOpen = true;
    CommandTableData table;
    CatalogResourceState catalog;
    XifImportState xif;
    DeregistrationState dereg;
    language::LanguageState language;
    tavex::test::UseEnglishLibraryTexts(language);
    const RegistrationContext states{net, table, catalog, xif, dereg, language};

    SelectApps select(net, table, language);
    select.Load();
    // Written only after Load, so the file's presence proves that this host has read the record.
    // The temporary stream closes at the end of the statement.
    std::ofstream(folder / ("ready " + parts[3]));
    // Polls every 10 ms for at most 6000 rounds, about 60 seconds, so a test that stops early does
    // not leave this program waiting for ever.
    for (int i = 0; i < 6000 && !std::filesystem::exists(folder / "go"); ++i) usleep(10000);
    std::stringstream choices(parts[1]);
    for (std::string choice; std::getline(choices, choice, ',');) {
        // The list is fetched again for each choice, so the index fits the list as it stands after
        // the previous AddOne.
        const auto& available = select.Available();
        const auto it = std::find(available.begin(), available.end(), choice);
        // A name that is not on offer is passed over and the remaining choices are still made.
        if (it == available.end()) continue;
        select.ClickAvailable(static_cast<int>(it - available.begin()));
        select.AddOne();
    }
    // The selection, the record and the registration share one table, so Continue has to accept
    // the choice before the other two use it.
    if (!select.Continue()) return 94;
    WriteAppsExtension(net, table);
    return RegisterCommands(states) ? 0 : 1;
}

// Initialised before any test runs; the constant exists for this call, which hands over the
// function that carries out the role.
const bool kOtherProgram = tavex::test::OtherProgramRoles(&RegisterInAnotherProgram);

// Two hosts send command 50 to one network at the same moment, on many fresh networks: both have
// read the record before either writes. Each network ends with one record that lists every
// registered application, one template per program ID and one application of the plug-in on each.
TEST_F(RegisterCommandFlowTest, TwoHostsRegisteringAtOnceLeaveOneRecordAndNoDuplicates) {
    constexpr int kNetworks = 8;
    server->Close();
    net = network::NetworkState();
    // HV444410 is in both choices and the other two names in one each. The merged record must hold
    // three names, not four, and neither host may overwrite the other's own name.
    const char* const choices[2] = {"HV234510,HV444410", "HV444410,HV222010"};
    const std::vector<std::string> expected = {"HV222010", "HV234510", "HV444410"};
    for (int n = 1; n <= kNetworks; ++n) {
        const std::string name = "Race " + std::to_string(n);
        SCOPED_TRACE(name);
        // Closed at once, so that both hosts open the network themselves.
        lns::ObjectServer::Create()->CreateNetwork(name)->Close();
        const auto folder = home.Root() / name;
        std::filesystem::create_directories(folder);
        // Every round converts the interface files anew, so the template pass takes its time.
        for (const auto& entry : std::filesystem::directory_iterator(importDir))
            if (entry.path().extension() == ".XFB") std::filesystem::remove(entry.path());
        pid_t hosts[2];
        for (int h = 0; h < 2; ++h)
            hosts[h] = tavex::test::StartOtherProgram(
                "command-50", name + "|" + choices[h] + "|" + folder.string() + "|" + std::to_string(h));
        // Neither host may go on before both have read the record, otherwise the second could
        // simply read what the first wrote and nothing would collide.
        for (int i = 0; i < 6000; ++i) {
            if (std::filesystem::exists(folder / "ready 0") && std::filesystem::exists(folder / "ready 1"))
                break;
            usleep(10000);
        }
        std::ofstream(folder / "go");
        // Both hosts must have ended before the network is read, or the checks could see a
        // half-finished registration.
        for (int h = 0; h < 2; ++h) EXPECT_EQ(tavex::test::WaitForOtherProgram(hosts[h]), 0) << "host " << h;

        // A new server object reads what the two programs stored, independently of the server used
        // to create the network.
        auto reader = lns::ObjectServer::Create();
        reader->Open();
        auto network = reader->Networks()->Item(name);
        network->Open();
        auto sys = network->Systems()->Item(1);
        sys->Open();
        // All items are walked instead of looking one up by key, because a lookup returns a single
        // item and would hide a duplicate record.
        std::vector<std::shared_ptr<lns::ExtensionItem>> records;
        for (const auto& item : sys->Extensions()->Items())
            if (item->Key() == kAppsExtensionKey) records.push_back(item);
        ASSERT_EQ(records.size(), 1u);
        std::vector<std::string> listed;
        std::stringstream names(records[0]->Value(2));
        for (std::string entry; std::getline(names, entry, ';');) listed.push_back(entry);
        // Which host writes first is left to chance, so the names are sorted before the
        // comparison.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected) << records[0]->Value(2);
        EXPECT_EQ(records[0]->Value(1), std::to_string(listed.size()));
        std::map<std::string, int> templatesOf;
        for (const auto& tmpl : sys->TemplateLibrary()->DeviceTemplates()->Items()) {
            // Counts templates per program ID: a second template for the same ID would make its
            // count 2 and fail the check after the loop.
            ++templatesOf[tmpl->ProgramId()];
            int own = 0;
            // The comparison adds 1 for an application of this plug-in and 0 for any other, so
            // foreign applications do not matter.
            for (const auto& app : tmpl->ComponentApps()->Items()) own += app->ProgId() == kProgId;
            EXPECT_EQ(own, 1) << tmpl->Name();
        }
        EXPECT_EQ(templatesOf.size(), expected.size());
        for (const auto& [programId, count] : templatesOf) EXPECT_EQ(count, 1) << programId;
        reader->Close();
    }
}

}  // namespace
}  // namespace tavex::plugin::registration::test
