#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "plugin/apps_extension.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/register_commands.h"
#include "registration_fixture.h"
#include "tools/run_program.h"

namespace tavex::plugin::registration::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kFamilyA = "9FFB722220860400";
constexpr const char* kFamilyA2 = "9FFB722220860403";
constexpr const char* kFamilyB = "9FFB724444060400";

int OwnApps(const lns::ComponentApps& apps) {
    int n = 0;
    for (const auto& app : apps.Items()) n += app->ProgId() == kProgId;
    return n;
}

class DeregisterTest : public RegistrationTest {
  protected:
    // The system registered as command 50 leaves it: templates of two families (one of them with a
    // second program ID of the first family), our applications on each, another plug-in's
    // application with the same command, the register command's application and the record.
    void Register(lns::System& sys) {
        for (const char* id : {kFamilyA, kFamilyA2, kFamilyB}) {
            auto tmpl = sys.TemplateLibrary()->DeviceTemplates()->Add(std::string("T") + id, std::string(id));
            auto own = tmpl->ComponentApps()->Add("Configure", kProgId, 7);
            own->SetCommand(13);
            auto other = tmpl->ComponentApps()->Add("Configure", "Other.PlugIn", 7);
            other->SetCommand(13);
        }
        auto registerApp = sys.ComponentApps()->Add("Register", kProgId, 3);
        registerApp->SetCommand(50);
        auto item = sys.Extensions()->Add(kAppsExtensionKey);
        item->SetValue(1, "2");
        item->SetValue(2, "HV222010;HV444410");
        item->SetValue(3, std::string(kFamilyA) + ";" + kFamilyB);
    }

    void ExpectClean(lns::System& sys) {
        for (const auto& tmpl : sys.TemplateLibrary()->DeviceTemplates()->Items()) {
            EXPECT_EQ(OwnApps(*tmpl->ComponentApps()), 0) << tmpl->Name();
            EXPECT_EQ(tmpl->ComponentApps()->Count(), 1) << "the other plug-in's stays on " << tmpl->Name();
        }
        EXPECT_EQ(OwnApps(*sys.ComponentApps()), 0);
    }
};

TEST_F(DeregisterTest, Command51RebuildsTheTableFromTheRecordAndServesEveryFamily) {
    Register(*system);
    ASSERT_EQ(commandTable.Count, 0) << "a fresh process";
    DeregisterCommandsCommand(States());
    ExpectClean(*system);
    EXPECT_TRUE(system->Extensions()->Contains(kAppsExtensionKey)) << "the record is the stand-alone run's";
}

TEST_F(DeregisterTest, Command51WithoutARecordUsesTheApplicationListAndCreatesNoRecord) {
    Register(*system);
    system->Extensions()->Remove(std::string_view(kAppsExtensionKey));
    DeregisterCommandsCommand(States());
    ExpectClean(*system);
    EXPECT_FALSE(system->Extensions()->Contains(kAppsExtensionKey));
    EXPECT_EQ(commandTable.Count, 6) << "the built-in applications";
}

TEST_F(DeregisterTest, CompleteModeCleansEveryNetworkAndRemovesTheRecords) {
    Register(*system);
    auto second = server->CreateNetwork("Second");
    second->Open();
    auto secondSystem = second->Systems()->Item(1);
    secondSystem->Open();
    Register(*secondSystem);
    secondSystem->Close();
    second->Close();
    system->Close();
    network->Close();
    deregistration.ObjectServerSource = [this] { return server; };
    ASSERT_TRUE(
        registry::CRegistry().SetMachineSetting("SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\KRB_TAVEX", "", kProgId));

    EXPECT_EQ(DeregisterPlugIn(States(), 0, false), RegistrationOutcome::Deregistered);
    EXPECT_TRUE(home.Ui().shown.empty()) << "silent";
    EXPECT_TRUE(home.Ui().progress.empty()) << "no status window";
    server = lns::ObjectServer::Create();
    server->Open();
    for (const char* name : {"Net", "Second"}) {
        auto net = server->Networks()->Item(name);
        net->Open();
        auto sys = net->Systems()->Item(1);
        sys->Open();
        SCOPED_TRACE(name);
        ExpectClean(*sys);
        EXPECT_FALSE(sys->Extensions()->Contains(kAppsExtensionKey));
    }
}

TEST_F(DeregisterTest, MinimalModeLeavesTheNetworksAlone) {
    Register(*system);
    deregistration.ObjectServerSource = [this] { return server; };
    EXPECT_EQ(DeregisterPlugIn(States(), -1, false), RegistrationOutcome::WasNotRegistered);
    EXPECT_EQ(OwnApps(*Templates()->ItemByProgramId(kFamilyA)->ComponentApps()), 1);
    EXPECT_TRUE(system->Extensions()->Contains(kAppsExtensionKey));
}

TEST_F(DeregisterTest, ExhaustiveModeWithMessagesOffersUnusedTemplates) {
    Register(*system);
    lns::sim::GenerateDevice(*system, "Sub", "Dev", kFamilyB);
    deregistration.ShowProgressUi = true;
    commandTable = DefaultCommandTable(languageState);
    home.Ui().answers = {tavex::ui::Answer::Yes, tavex::ui::Answer::No};
    DeregisterCommands(net, deregistration, commandTable, true, true);
    ASSERT_EQ(home.Ui().shown.size(), 2u) << "one question per unused template of the families";
    EXPECT_THAT(home.Ui().shown[0].text,
                HasSubstr("The device template 'T9FFB722220860400' is no longer referenced"));
    EXPECT_FALSE(Templates()->ContainsProgramId(kFamilyA));
    EXPECT_TRUE(Templates()->ContainsProgramId(kFamilyA2));
    EXPECT_TRUE(Templates()->ContainsProgramId(kFamilyB)) << "used by a device";
}

// Opens the network of this installation afresh, as the next program would.
struct Reopened {
    Reopened() : server(lns::ObjectServer::Create()) {
        server->Open();
        network = server->Networks()->Item("Net");
        network->Open();
        system = network->Systems()->Item(1);
        system->Open();
    }
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

TEST_F(DeregisterTest, EachSystemHasItsNetworkInterfaceBackAfterwards) {
    system->SetNetworkInterface(server->NetworkInterfaces()->Add("LON1"));
    Register(*system);
    system->Close();
    network->Close();
    deregistration.ObjectServerSource = [this] { return server; };
    EXPECT_EQ(DeregisterPlugIn(States(), 0, false), RegistrationOutcome::WasNotRegistered);
    Reopened after;
    ExpectClean(*after.system);
    ASSERT_TRUE(after.system->NetworkInterface());
    EXPECT_EQ(after.system->NetworkInterface()->Name(), "LON1");
}

// What two hosts registering at once could leave behind: a second record and a second template of
// one program ID with an application of its own. Command 51 and the deregistration find them all.
TEST_F(DeregisterTest, EveryRecordAndEveryTemplateOfTheFamiliesIsServed) {
    Register(*system);
    auto twin = Templates()->Add("TWIN", std::string(kFamilyA));
    twin->ComponentApps()->Add("Configure", kProgId, 7)->SetCommand(13);
    const auto file = network->DatabasePath();
    system->Close();
    network->Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* copyRecord =
        "INSERT INTO objects(parent, coll, kind, name) SELECT parent, coll, kind, name FROM objects "
        "WHERE kind = 'extension' AND name = 'HALVORN_KRB_TAVEX';"
        "INSERT INTO attrs(id, key, value) SELECT last_insert_rowid(), key, value FROM attrs WHERE id = "
        "(SELECT MIN(id) FROM objects WHERE kind = 'extension' AND name = 'HALVORN_KRB_TAVEX');";
    EXPECT_EQ(sqlite3_exec(db, copyRecord, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    network->Open();
    system = network->Systems()->Item(1);
    system->Open();
    net.CurrentNetwork = network;
    net.CurrentSystem = system;
    int records = 0;
    for (const auto& item : system->Extensions()->Items()) records += item->Key() == kAppsExtensionKey;
    ASSERT_EQ(records, 2);

    DeregisterCommandsCommand(States());
    for (const auto& tmpl : Templates()->Items())
        EXPECT_EQ(OwnApps(*tmpl->ComponentApps()), 0) << tmpl->Name();
    EXPECT_EQ(OwnApps(*system->ComponentApps()), 0);

    system->Close();
    network->Close();
    deregistration.ObjectServerSource = [this] { return server; };
    EXPECT_EQ(DeregisterPlugIn(States(), 0, false), RegistrationOutcome::WasNotRegistered);
    Reopened after;
    for (const auto& item : after.system->Extensions()->Items()) EXPECT_NE(item->Key(), kAppsExtensionKey);
}

// As a new user would: the plug-in registered, its commands registered by a host, then the
// plug-in deregistered from the command line; no trace stays in the registry or the network.
TEST_F(DeregisterTest, RegisterThenDeregisterFromTheCommandLineLeavesNoTrace) {
    server->Close();
    net = network::NetworkState();
    std::filesystem::copy_file(TAVEX_DEMO_APPS_INI, home.Root() / "app" / kAppsIniFile);
    std::ofstream(home.Root() / "app" / "Languages.ini")
        << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    for (const auto& entry : std::filesystem::directory_iterator(TAVEX_DEMO_XIF_DIR))
        std::filesystem::copy_file(entry.path(), importDir / entry.path().filename());
    using tavex::test::RunProgram;
    auto registered = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regplugin"});
    ASSERT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_THAT(registered.out, HasSubstr("registered as KRB_TAVEX.LNSPlugInAPI"));
    ASSERT_EQ(RunProgram(TAVEX_LNSDB_PATH, {"add", "Net", "Floor", "Room", kFamilyB}).exitCode, 0);
    auto host = RunProgram(TAVEX_LNSHOST_PATH,
                           {"--network", "Net", "--select-apps", "HV444410,HV222010", "50", "0", ""});
    ASSERT_EQ(host.exitCode, 0) << host.err;
    EXPECT_THAT(RunProgram(TAVEX_LNSDB_PATH, {"dump", "Net"}).out, HasSubstr("KRB_TAVEX.LNSPlugInAPI"));

    auto removed = RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Net", "51", "0", ""});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_THAT(RunProgram(TAVEX_LNSDB_PATH, {"dump", "Net"}).out, Not(HasSubstr("KRB_TAVEX.LNSPlugInAPI")));

    auto deregistered = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/deregplugin"});
    EXPECT_EQ(deregistered.exitCode, 0) << deregistered.err;
    EXPECT_THAT(deregistered.out, HasSubstr("deregistered"));
    const auto dump = RunProgram(TAVEX_LNSDB_PATH, {"dump", "Net"}).out;
    EXPECT_THAT(dump, Not(HasSubstr("KRB_TAVEX")));
    EXPECT_THAT(dump, Not(HasSubstr("HALVORN")));
    for (const char* root : {"HKLM", "HKCR"}) {
        const auto reg = RunProgram(TAVEX_TAVEXREG_PATH, {"dump", root}).out;
        EXPECT_THAT(reg, Not(HasSubstr("Plug-Ins\\KRB_TAVEX"))) << root;
        EXPECT_THAT(reg, Not(HasSubstr("KRB_TAVEX.LNSPlugInAPI"))) << root;
    }
    auto window = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/deregplugin", "/deregmode:2"});
    EXPECT_EQ(window.exitCode, 0);
    EXPECT_THAT(window.err, HasSubstr("registration window answered with \"exit\""));
}

}  // namespace
}  // namespace tavex::plugin::registration::test
