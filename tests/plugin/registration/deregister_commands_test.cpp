#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/com/automation_error.h"
#include "platform/registry/registry.h"
#include "plugin/apps_extension.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/register_commands.h"
#include "plugin/registration/registration_texts.h"
#include "plugin/registration/ui/f_register_plugin.h"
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
    // Templates that an earlier deregistration left are registered again.
    void Register(lns::System& sys) {
        auto templates = sys.TemplateLibrary()->DeviceTemplates();
        for (const char* id : {kFamilyA, kFamilyA2, kFamilyB}) {
            std::shared_ptr<lns::DeviceTemplate> tmpl;
            if (templates->ContainsProgramId(id)) {
                tmpl = templates->ItemByProgramId(id);
            } else {
                tmpl = templates->Add(std::string("T") + id, std::string(id));
                auto other = tmpl->ComponentApps()->Add("Configure", "Other.PlugIn", 7);
                other->SetCommand(13);
            }
            auto own = tmpl->ComponentApps()->Add("Configure", kProgId, 7);
            own->SetCommand(13);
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

// Where our applications are left in the system: the templates' program IDs, and "system".
std::vector<std::string> OwnAppsLeft(lns::System& sys) {
    std::vector<std::string> left;
    for (const auto& tmpl : sys.TemplateLibrary()->DeviceTemplates()->Items())
        for (int i = 0; i < OwnApps(*tmpl->ComponentApps()); ++i) left.push_back(tmpl->ProgramId());
    for (int i = 0; i < OwnApps(*sys.ComponentApps()); ++i) left.push_back("system");
    std::sort(left.begin(), left.end());
    return left;
}

// The applications a failure names as kept, listed as OwnAppsLeft lists them.
std::vector<std::string> NamedAsKept(const std::string& failure) {
    std::vector<std::string> named;
    for (const std::string where : {kFamilyA, kFamilyA2, kFamilyB, "system"}) {
        const std::string text = where == "system"
                                     ? "\"Register\" (command 50) of the system"
                                     : "\"Configure\" (command 13) of the device template " + where;
        for (auto at = failure.find(text); at != std::string::npos; at = failure.find(text, at + 1))
            named.push_back(where);
    }
    std::sort(named.begin(), named.end());
    return named;
}

constexpr std::uint32_t kRemovalRefused = lns::MakeLnsErrorNumber(lns::err::kValueRejected);

// The k-th removal of the deregistration fails. What stays is reported as a failure naming the
// network and each application, and the network keeps its record of registered commands; what
// is reported removed is gone. The next run, without the fault, removes the rest and succeeds.
TEST_F(DeregisterTest, AnApplicationThatCouldNotBeRemovedIsNamedAndTheNextRunRemovesTheRest) {
    deregistration.ObjectServerSource = [this] { return server; };
    bool faultMet = false;
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE("removal " + std::to_string(k) + " fails");
        {
            Reopened before;
            Register(*before.system);
        }
        system->Close();
        network->Close();
        server->AddFault({lns::FaultOperation::Remove, "", kRemovalRefused, 1, k - 1});
        std::string failure;
        const RegistrationOutcome first = DeregisterPlugIn(States(), 0, false, &failure);
        server->ClearFaults();
        {
            Reopened after;
            const auto left = OwnAppsLeft(*after.system);
            const bool recordKept = after.system->Extensions()->Contains(kAppsExtensionKey);
            if (!left.empty()) {
                EXPECT_TRUE(recordKept) << "the record names what the next run removes";
            }
            EXPECT_EQ(NamedAsKept(failure), left) << failure;
            if (left.empty() && !recordKept) {
                EXPECT_NE(first, RegistrationOutcome::Failed) << failure;
                EXPECT_EQ(failure, "");
            } else {
                EXPECT_EQ(first, RegistrationOutcome::Failed);
                EXPECT_THAT(failure, HasSubstr("the network \"Net\""));
            }
        }
        if (first != RegistrationOutcome::Failed) break;
        faultMet = true;
        failure.clear();
        EXPECT_NE(DeregisterPlugIn(States(), 0, false, &failure), RegistrationOutcome::Failed) << failure;
        Reopened after;
        ExpectClean(*after.system);
        EXPECT_FALSE(after.system->Extensions()->Contains(kAppsExtensionKey));
    }
    EXPECT_TRUE(faultMet);
}

// The host's command 51 with a removal that fails: the rest is removed, and the host gets the
// failure naming the network and the application.
TEST_F(DeregisterTest, Command51ReturnsTheFailureOfARemovalToTheHost) {
    Register(*system);
    server->AddFault({lns::FaultOperation::Remove, "Net/Net/TemplateLibrary", kRemovalRefused, 1, 0});
    try {
        DeregisterCommandsCommand(States());
        ADD_FAILURE() << "reported as removed";
    } catch (const com::AutomationError& e) {
        EXPECT_EQ(e.UserNumber(), plugin_error::kDeregisterFailed);
        EXPECT_THAT(e.Description(), HasSubstr("the network \"Net\" keeps the component application "
                                               "\"Configure\" (command 13) of the device template"));
    }
    server->ClearFaults();
    EXPECT_EQ(OwnAppsLeft(*system).size(), 1u) << "the rest is removed";
    DeregisterCommandsCommand(States());
    ExpectClean(*system);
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

// As a user meets it: a removal that the network refuses once. The deregistration says so on
// standard error, naming the network and the application, ends with 1 and keeps the network's
// record; the next run removes the rest and ends with 0. The host's command 51 gets the failure.
TEST_F(DeregisterTest, ADeregistrationThatCouldNotRemoveFailsAndTheNextRunEndsItAcrossProcesses) {
    Register(*system);
    system->Close();
    network->Close();
    server->Close();
    net = network::NetworkState();
    std::ofstream(home.Root() / "app" / "Languages.ini")
        << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    using tavex::test::RunProgram;
    ASSERT_EQ(RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regplugin"}).exitCode, 0);
    const auto refuseOneRemoval = [] {
        const auto added = RunProgram(
            TAVEX_LNSDB_PATH, {"fault", "add", "Net", "remove",
                               "Net/Net/TemplateLibrary/T" + std::string(kFamilyB), "4002", "--times", "1"});
        ASSERT_EQ(added.exitCode, 0) << added.err;
    };
    const auto dump = [] { return RunProgram(TAVEX_LNSDB_PATH, {"dump", "Net"}).out; };

    refuseOneRemoval();
    auto host = RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Net", "51", "0", ""});
    EXPECT_EQ(host.exitCode, 1);
    EXPECT_THAT(host.err, HasSubstr("error 20001"));
    EXPECT_THAT(host.err, HasSubstr("the network \"Net\" keeps the component application \"Configure\" "
                                    "(command 13) of the device template " +
                                    std::string(kFamilyB)));
    EXPECT_THAT(dump(), HasSubstr("KRB_TAVEX.LNSPlugInAPI")) << "the refused one stays";

    refuseOneRemoval();
    auto failed = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/deregplugin"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.out, Not(HasSubstr("deregistered")));
    EXPECT_THAT(failed.err, HasSubstr("the network \"Net\" keeps the component application \"Configure\" "
                                      "(command 13) of the device template " +
                                      std::string(kFamilyB)));
    auto left = dump();
    EXPECT_THAT(left, HasSubstr("KRB_TAVEX.LNSPlugInAPI"));
    EXPECT_THAT(left, HasSubstr(kAppsExtensionKey)) << "the record stays while an application does";

    auto rest = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/deregplugin"});
    EXPECT_EQ(rest.exitCode, 0) << rest.err;
    left = dump();
    EXPECT_THAT(left, Not(HasSubstr("KRB_TAVEX")));
    EXPECT_THAT(left, Not(HasSubstr(kAppsExtensionKey)));
}

// The template that the device of kFamilyB brings, named as a host's import names it.
constexpr const char* kFamilyBTemplate = "HV444410";

// The registration window of a stand-alone start, answering from TAVEX_REGISTER_WINDOW as it does
// offscreen, with the language table of an installation and the stored language.
class DeregisterWindowTest : public DeregisterTest {
  protected:
    void SetUp() override {
        DeregisterTest::SetUp();
        std::ifstream table(TAVEX_DEMO_LANGUAGES_INI);
        ASSERT_TRUE(table);
        std::ofstream(home.Root() / "app" / "Languages.ini") << table.rdbuf();
        deregistration.ObjectServerSource = [this] { return server; };
        // A device keeps its template out of the exhaustive mode's offer, so that what stays on it
        // stays.
        lns::sim::GenerateDevice(*system, "Sub", "Dev", kFamilyB);
        Templates()
            ->ItemByProgramId(kFamilyB)
            ->ComponentApps()
            ->Add("Configure", "Other.PlugIn", 7)
            ->SetCommand(13);
        system->Close();
        network->Close();
    }
    void TearDown() override {
        unsetenv("TAVEX_REGISTER_WINDOW");
        DeregisterTest::TearDown();
    }

    void RegisterEverything(const char* language) {
        {
            Reopened before;
            Register(*before.system);
        }
        ASSERT_NE(RegisterPlugIn(languageState, false), RegistrationOutcome::Failed);
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey,
                                                            language::kProgramLanguageValue, language));
    }

    // The window's "Plug-In deregistrieren" with list entry `index`; the exhaustive mode's offers of
    // the two unused templates are declined. Returns the program's exit code.
    int Deregister(int index) {
        setenv("TAVEX_REGISTER_WINDOW", ("deregister:" + std::to_string(index)).c_str(), 1);
        languageState = language::LanguageState();
        home.Ui().shown.clear();
        home.Ui().answers.clear();
        if (index == 2) home.Ui().answers = {tavex::ui::Answer::No, tavex::ui::Answer::No};
        home.Ui().answers.push_back(tavex::ui::Answer::Ok);
        return ui::RunRegistrationWindow(States());
    }

    bool PlugInKeyExists() {
        return registry::Registry().KeyExists(registry::Root::LocalMachine, language::kPlugInRegistryKey);
    }
};

// The network refuses to remove one application while the window deregisters in the complete or
// the exhaustive mode: the window does what the command line does (the rest removed, the record
// kept, the key gone, exit 1), and where the closing message would call the plug-in deregistered,
// a box in the stored language names the network and the application. The next run removes the
// rest and ends with 0. The minimal mode leaves the networks alone and ends as before.
TEST_F(DeregisterWindowTest, ARemovalThatFailedIsShownInsteadOfDeregisteredAndTheNextRunEndsIt) {
    struct Case {
        int index;
        const char* language;
    };
    const Case cases[] = {{1, "DE"}, {1, "EN"}, {2, "DE"}, {2, "EN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("deregister:" + std::to_string(c.index) + " in " + c.language);
        RegisterEverything(c.language);
        const auto Text = [&c](int number) {
            const auto& row = tavex::test::LibraryTexts().at(number);
            return std::string(c.language) == "EN" ? row.english : row.german;
        };
        server->AddFault({lns::FaultOperation::Remove,
                          "Net/Net/TemplateLibrary/" + std::string(kFamilyBTemplate), kRemovalRefused, 1, 0});
        EXPECT_EQ(Deregister(c.index), 1);
        server->ClearFaults();

        const auto& shown = home.Ui().shown;
        ASSERT_FALSE(shown.empty());
        const auto& box = shown.back();
        EXPECT_EQ(box.title, "KRB_TAVEX");
        EXPECT_EQ(box.icon, tavex::ui::Icon::Critical);
        EXPECT_EQ(box.text.rfind(Text(9082) + " KRB_TAVEX " + Text(9090) + ":\r\n", 0), 0u) << box.text;
        EXPECT_THAT(box.text, HasSubstr("the network \"Net\" keeps the component application \"Configure\" "
                                        "(command 13) of the device template " +
                                        std::string(kFamilyB)));
        EXPECT_THAT(box.text, testing::EndsWith("\r\n" + Text(9091)));
        for (const auto& other : shown) {
            EXPECT_NE(other.text, Text(9082) + " KRB_TAVEX " + Text(9088)) << "called deregistered";
            EXPECT_NE(other.text, Text(9082) + " KRB_TAVEX" + Text(9089));
        }
        EXPECT_FALSE(PlugInKeyExists()) << "the rest of the deregistration is done";
        {
            Reopened after;
            EXPECT_EQ(OwnAppsLeft(*after.system), std::vector<std::string>{kFamilyB});
            EXPECT_TRUE(after.system->Extensions()->Contains(kAppsExtensionKey));
        }

        EXPECT_EQ(Deregister(c.index), 0);
        ASSERT_FALSE(shown.empty());
        for (const auto& other : shown) EXPECT_NE(other.icon, tavex::ui::Icon::Critical) << other.text;
        Reopened after;
        ExpectClean(*after.system);
        EXPECT_FALSE(after.system->Extensions()->Contains(kAppsExtensionKey));
    }

    SCOPED_TRACE("deregister:0");
    RegisterEverything("DE");
    server->AddFault({lns::FaultOperation::Remove, "", kRemovalRefused, -1, 0});
    EXPECT_EQ(Deregister(0), 0);
    server->ClearFaults();
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, tavex::ui::Icon::Information);
    EXPECT_EQ(home.Ui().shown[0].text, "Plug-In KRB_TAVEX deregistriert");
    EXPECT_FALSE(PlugInKeyExists());
    Reopened after;
    EXPECT_EQ(OwnAppsLeft(*after.system).size(), 4u) << "the networks are left alone";
    EXPECT_TRUE(after.system->Extensions()->Contains(kAppsExtensionKey));
}

// The files of the installation root's registry, by name, with their texts.
std::map<std::string, std::string> RegistryFiles(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root / "registry")) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// An answer that begins with "deregister" but names no entry of the list exactly: the window ends
// with 2, names the answer, and neither the registry nor the networks change.
TEST_F(DeregisterWindowTest, AnAnswerThatNamesNoModeExactlyEndsWithTwoAndChangesNothing) {
    RegisterEverything("EN");
    const auto registryBefore = RegistryFiles(home.Root());
    std::vector<std::string> appsBefore;
    {
        Reopened before;
        appsBefore = OwnAppsLeft(*before.system);
    }
    ASSERT_FALSE(appsBefore.empty());
    for (const char* answer :
         {"deregister:abc", "deregister:1x", "deregister:1.9", "deregister: 2", "deregister:", "deregisterX",
          "deregister:3", "deregister:-1", "deregister:01", "deregister:+1", "deregister::1"}) {
        SCOPED_TRACE(answer);
        setenv("TAVEX_REGISTER_WINDOW", answer, 1);
        languageState = language::LanguageState();
        home.Ui().shown.clear();
        home.Ui().answers.clear();
        testing::internal::CaptureStderr();
        const int code = ui::RunRegistrationWindow(States());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_THAT(err, HasSubstr("answer \"" + std::string(answer) + "\" is not understood"));
        EXPECT_TRUE(home.Ui().shown.empty()) << home.Ui().shown.front().text;
        EXPECT_EQ(RegistryFiles(home.Root()), registryBefore);
        EXPECT_TRUE(PlugInKeyExists());
        Reopened after;
        EXPECT_EQ(OwnAppsLeft(*after.system), appsBefore);
    }
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// As a user meets it in the window of the program itself, offscreen: the box line names the network
// and the application, the program ends with 1 and the network keeps its record; the next run ends
// with 0 and leaves nothing of ours.
TEST_F(DeregisterWindowTest, TheProgramsWindowReportsARemovalThatFailedAcrossProcesses) {
    server->Close();
    net = network::NetworkState();
    using tavex::test::RunProgram;
    const auto dump = [] { return RunProgram(TAVEX_LNSDB_PATH, {"dump", "Net"}).out; };
    for (const char* answer : {"deregister:1", "deregister:2"}) {
        SCOPED_TRACE(answer);
        RegisterEverything("EN");
        const auto added =
            RunProgram(TAVEX_LNSDB_PATH,
                       {"fault", "add", "Net", "remove",
                        "Net/Net/TemplateLibrary/" + std::string(kFamilyBTemplate), "4002", "--times", "1"});
        ASSERT_EQ(added.exitCode, 0) << added.err;
        setenv("TAVEX_REGISTER_WINDOW", answer, 1);

        const auto failed = RunProgram(TAVEX_KRB_TAVEX_PATH, {});
        EXPECT_EQ(failed.exitCode, 1) << failed.err;
        EXPECT_THAT(failed.err,
                    HasSubstr("message box \"KRB_TAVEX\": Plug-in KRB_TAVEX deregistration failed:"));
        EXPECT_THAT(failed.err, HasSubstr("the network \"Net\" keeps the component application \"Configure\" "
                                          "(command 13) of the device template " +
                                          std::string(kFamilyB)));
        EXPECT_THAT(failed.err, Not(HasSubstr("KRB_TAVEX deregistered")));
        auto left = dump();
        EXPECT_EQ(Occurrences(left, "KRB_TAVEX.LNSPlugInAPI"), 1) << "the rest is removed\n" << left;
        EXPECT_THAT(left, HasSubstr(kAppsExtensionKey)) << "the record stays while an application does";

        const auto rest = RunProgram(TAVEX_KRB_TAVEX_PATH, {});
        EXPECT_EQ(rest.exitCode, 0) << rest.err;
        left = dump();
        EXPECT_THAT(left, Not(HasSubstr("KRB_TAVEX.LNSPlugInAPI")));
        EXPECT_THAT(left, Not(HasSubstr(kAppsExtensionKey)));
    }
}

}  // namespace
}  // namespace tavex::plugin::registration::test
