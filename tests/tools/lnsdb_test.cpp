// The lnsdb tool, run as a program in a fresh installation root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/lns/lns.h"
#include "run_program.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

// Waits for the tool to end and returns its exit code with both output streams, so a test can open
// the network right afterwards.
ProgramResult Lnsdb(const std::vector<std::string>& args) {
    return RunProgram(LNSDB_PATH, args);
}

// The network as the plug-in would see it, opened in this process after the tool has run.
class OpenedNetwork {
  public:
    // The order is fixed: the network is looked up on the opened server, and the system on the
    // opened network. If a step throws, the destructor does not run and just the shared pointers
    // are released.
    explicit OpenedNetwork(const std::string& name) : server_(lns::ObjectServer::Create()) {
        server_->Open();
        network_ = server_->Networks()->Item(name);
        network_->Open();
        system_ = network_->Systems()->Item(1);
        system_->Open();
    }
    // Closing here lets a test limit with a block how long this process holds the network open,
    // for instance before it runs lnsdb again.
    ~OpenedNetwork() { network_->Close(); }

    lns::System& System() { return *system_; }
    lns::Network& Network() { return *network_; }
    // Looks the device up afresh on each call. The result shares ownership of the device object
    // but does not keep the network open, so it should be used while this object lives.
    std::shared_ptr<lns::AppDevice> Device(const std::string& subsystem, const std::string& name) {
        return system_->Subsystems()->Item(subsystem)->AppDevices()->Item(name);
    }

  private:
    // Members are destroyed in reverse order: the system first, then the network, and the server
    // last.
    std::shared_ptr<lns::ObjectServer> server_;
    std::shared_ptr<lns::Network> network_;
    std::shared_ptr<lns::System> system_;
};

// GoogleTest builds a new fixture for each test, so networks made by one test are not there for
// the next and "Net" can be created again.
class LnsdbTool : public ::testing::Test {
  protected:
    // A network "Net" with one device "Floor/Room" of modules 2, 3, 4, 5.
    void MakeRoom() {
        ASSERT_EQ(Lnsdb({"create", "Net"}).exitCode, 0);
        // The program ID carries the module digits 2345 after "9FFB72", and the template name
        // HV234510 repeats them.
        auto added = Lnsdb({"add", "Net", "Floor", "Room", "9FFB722345860400"});
        ASSERT_EQ(added.exitCode, 0) << added.err;
    }

    // Has to exist before the first tool run, since it provides the root in which the tool and
    // this process both find the networks.
    TempHome home;
};

TEST_F(LnsdbTool, DemoThenDumpShowsTheDevicesAndTheRegisteredApplications) {
    auto demo = Lnsdb({"demo"});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;

    auto dump = Lnsdb({"dump", "Demo"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The extension's three values belong together: the count 6, six template names, and six
    // program IDs in the same order. The first name, HV222010, goes with the first ID,
    // 9FFB722220860400.
    for (const char* expected :
         {"\"Ground floor/Office 1\": program ID 9FFB722345860400, template HV234510",
          "\"Ground floor/Office 2\": program ID 9FFB722233860400",
          "\"Ground floor/Meeting room\": program ID 9FFB72248A860400",
          "\"First floor/Corridor\": program ID 9FFB723456860400", "template FF222010",
          "state 12 (soft-offline)", "not reachable",
          "Extension \"HALVORN_KRB_TAVEX\": 1=\"6\" "
          "2=\"HV222010;HV234510;HV245510;HV333310;HV334410;HV444410\" "
          "3=\"9FFB722220860400;9FFB722345860400;9FFB722455860400;9FFB723333060400;9FFB723344060400;"
          "9FFB724444060400\""})
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected << "\n" << dump.out;

    // A second demo must not overwrite the network silently: it ends with status 1 unless
    // --replace is given.
    auto again = Lnsdb({"demo"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
    EXPECT_EQ(Lnsdb({"demo", "--replace"}).exitCode, 0);
    // The replaced network must again carry the registration, not just exist.
    OpenedNetwork network("Demo");
    EXPECT_EQ(network.System().Extensions()->Item("HALVORN_KRB_TAVEX")->Value(1), "6");
}

TEST_F(LnsdbTool, DumpOfADeviceListsObjectsVariablesAndValues) {
    MakeRoom();
    auto dump = Lnsdb({"dump", "Net", "Floor/Room"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Some fragments stop before a value or begin after one: the Neuron ID itself and the folder
    // in front of the XIF name are not compared.
    for (const char* expected :
         {"LonMark object 3 \"M1_SWI_1\", type 23200", "UCPTmapInput = \"1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0\"",
          "UCPTstPshCmd = \"01 00 00 00\"", "LonMark object 21 \"M3_WET_1\", type 20108",
          "UCPTpwrUpState = \"SET_OFF 0.0 0.00\"", "subnet 1, node 1, pending Neuron ID ",
          "self-documentation \"tavex LON QZ-CPU, modules 2345\"", "HV234510.XIF\""})
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected;
}

// One lnsdb command on "Net", together with a check of what it left in the network.
struct ChangeCase {
    std::vector<std::string> args;
    // Gets the network freshly opened after the tool has ended, so it can use the object interface
    // instead of parsing a dump.
    std::function<void(OpenedNetwork&)> check;
};

// LnsdbTool already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class LnsdbChange : public LnsdbTool, public ::testing::WithParamInterface<ChangeCase> {};

// The device is made anew for each parameter, so the cases do not depend on each other or on their
// order.
TEST_P(LnsdbChange, IsStoredInTheNetwork) {
    MakeRoom();
    auto result = Lnsdb(GetParam().args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    OpenedNetwork network("Net");
    GetParam().check(network);
}

// Finds a LonMark object of "Floor/Room" by name. It stands before the table because the lambdas
// there call it.
std::shared_ptr<lns::LonMarkObject> Object(OpenedNetwork& n, const std::string& name) {
    return n.Device("Floor", "Room")->Interface()->LonMarkObjects()->Item(name);
}

// Each entry changes one thing and reads that same thing back. The values differ from what a new
// device starts with, or the check would pass without the change.
INSTANTIATE_TEST_SUITE_P(
    Commands, LnsdbChange,
    ::testing::Values(
        ChangeCase{{"state", "Net", "Floor/Room", "soft-offline"},
                   [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->State(), 12); }},
        ChangeCase{{"reachable", "Net", "Floor/Room", "no"},
                   [](OpenedNetwork& n) { EXPECT_FALSE(n.Device("Floor", "Room")->Reachable()); }},
        ChangeCase{{"commission", "Net", "Floor/Room", "no"},
                   [](OpenedNetwork& n) { EXPECT_FALSE(n.Device("Floor", "Room")->Commissioned()); }},
        ChangeCase{
            {"neuron-id", "Net", "Floor/Room", "000000000000"},
            [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->NeuronId(), "000000000000"); }},
        ChangeCase{{"node", "Net", "Floor/Room", "subnet", "12"},
                   [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->SubnetId(), 12); }},
        ChangeCase{{"node", "Net", "Floor/Room", "node", "127"},
                   [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->NodeId(), 127); }},
        ChangeCase{{"node", "Net", "Floor/Room", "pending-neuron-id", "0123456789AB"},
                   [](OpenedNetwork& n) {
                       EXPECT_EQ(n.Device("Floor", "Room")->PendingNeuronId(), "0123456789AB");
                   }},
        ChangeCase{{"node", "Net", "Floor/Room", "description", "<b>East</b> wing"},
                   [](OpenedNetwork& n) {
                       // The angle brackets must come back unchanged, neither escaped nor
                       // stripped.
                       EXPECT_EQ(n.Device("Floor", "Room")->Description(), "<b>East</b> wing");
                   }},
        ChangeCase{{"node", "Net", "Floor/Room", "location", "48656"},
                   [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->Location(), "48656"); }},
        ChangeCase{
            {"node", "Net", "Floor/Room", "self-doc", "&doc"},
            [](OpenedNetwork& n) { EXPECT_EQ(n.Device("Floor", "Room")->SelfDocumentation(), "&doc"); }},
        ChangeCase{{"node", "Net", "Floor/Room", "xif-path", "/x/HV234510.XIF"},
                   [](OpenedNetwork& n) {
                       // The path is set through the device but held by its device template, so it
                       // is read from there.
                       EXPECT_EQ(n.Device("Floor", "Room")->DeviceTemplate()->XifPath(), "/x/HV234510.XIF");
                   }},
        ChangeCase{{"set", "Net", "Floor/Room", "M2_LMA_1", "UCPTpwrUpState", "SET_ON 0.0 0.00"},
                   [](OpenedNetwork& n) {
                       EXPECT_EQ(Object(n, "M2_LMA_1")->ConfigProperties()->Item("UCPTpwrUpState")->Value(),
                                 "SET_ON 0.0 0.00");
                   }},
        ChangeCase{{"set", "Net", "Floor/Room", "M2_LMA_1", "UCPTdevScene[2]", "SET_ON 0.0 0.00"},
                   [](OpenedNetwork& n) {
                       // The index in "UCPTdevScene[2]" selects one element, and ElementValue
                       // takes the same index.
                       EXPECT_EQ(
                           Object(n, "M2_LMA_1")->ConfigProperties()->Item("UCPTdevScene")->ElementValue(2),
                           "SET_ON 0.0 0.00");
                   }},
        ChangeCase{{"set", "Net", "Floor/Room", "3", "1/SCPTmaxOut", "50.0"},
                   [](OpenedNetwork& n) {
                       // The command names the object by its number 3, which is M1_SWI_1 in the
                       // dump test. "1/" in front of the property selects network variable 1 of
                       // that object, so the value is not looked for among the object's own
                       // properties.
                       auto nv = Object(n, "M1_SWI_1")->NetworkVariables()->Item(1);
                       EXPECT_EQ(nv->ConfigProperties()->Item("SCPTmaxOut")->Value(), "50.0");
                   }},
        ChangeCase{{"set", "Net", "Floor/Room", "M1_SWI_1", "UCPTstPshCmd", "05 64 00 00"},
                   [](OpenedNetwork& n) {
                       // The text is read as hexadecimal bytes: "64" is stored as 0x64, not as
                       // decimal 64.
                       auto property = Object(n, "M1_SWI_1")->ConfigProperties()->Item("UCPTstPshCmd");
                       EXPECT_EQ(property->RawValue(), (std::vector<std::uint8_t>{0x05, 0x64, 0x00, 0x00}));
                   }},
        ChangeCase{{"bind", "Net", "Floor/Room", "M1_SWI_1", "1"},
                   [](OpenedNetwork& n) {
                       EXPECT_TRUE(Object(n, "M1_SWI_1")->NetworkVariables()->Item(1)->IsBound());
                   }},
        ChangeCase{{"fault", "add", "Net", "state write", "Net/Net/Floor/Room", "1026", "--times", "2"},
                   [](OpenedNetwork& n) {
                       auto faults = n.Network().StoredFaults();
                       // Guards the index 0 below: the fatal assertion leaves the lambda if no
                       // rule was stored.
                       ASSERT_EQ(faults.size(), 1u);
                       EXPECT_EQ(faults[0].operation, lns::FaultOperation::StateWrite);
                       EXPECT_EQ(faults[0].path, "Net/Net/Floor/Room");
                       // The number was given as 1026, which is 0x402, and is stored as the full
                       // error code 0x80040402.
                       EXPECT_EQ(faults[0].number, 0x80040402u);
                       // Storing the rule and opening the network must not use up either of its
                       // two firings.
                       EXPECT_EQ(faults[0].remaining, 2);
                   }},
        ChangeCase{{"add", "Net", "Floor", "Hall", "9FFB722220860401", "--template", "FF222010",
                    "--unreachable", "--state", "6"},
                   [](OpenedNetwork& n) {
                       // No other device in "Net" has this program ID, so the template named on
                       // the command line is accepted. With an ID that already has another
                       // template the command fails, as the Usage table shows.
                       auto device = n.Device("Floor", "Hall");
                       EXPECT_EQ(device->DeviceTemplate()->Name(), "FF222010");
                       EXPECT_FALSE(device->Reachable());
                       EXPECT_EQ(device->State(), 6);
                   }}));

TEST_F(LnsdbTool, FaultClearRemovesTheStoredRules) {
    MakeRoom();
    // This rule names no path, and its number is given in hexadecimal, so both are accepted forms
    // of the command.
    ASSERT_EQ(Lnsdb({"fault", "add", "Net", "read", "0x8004426E"}).exitCode, 0);
    ASSERT_EQ(Lnsdb({"fault", "clear", "Net"}).exitCode, 0);
    OpenedNetwork network("Net");
    EXPECT_TRUE(network.Network().StoredFaults().empty());
}

TEST_F(LnsdbTool, RemovedDeviceIsGoneFromTheDump) {
    ASSERT_EQ(Lnsdb({"demo"}).exitCode, 0);
    auto removed = Lnsdb({"remove", "Demo", "Ground floor/Office 2"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_NE(removed.out.find("Removed device \"Ground floor/Office 2\""), std::string::npos);

    // The dump is searched for the bare name, so a leftover mention in any form would fail the
    // test, while the neighbouring device must still be listed.
    auto dump = Lnsdb({"dump", "Demo"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out.find("Office 2"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"Ground floor/Office 1\""), std::string::npos);
    // Removing the device a second time is an error with status 1, not a silent success.
    auto again = Lnsdb({"remove", "Demo", "Ground floor/Office 2"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("There is no device \"Ground floor/Office 2\""), std::string::npos);
    OpenedNetwork network("Demo");
    // The subsystem itself remains, since Office 1 is still in it, so this lookup finds it.
    EXPECT_FALSE(network.System().Subsystems()->Item("Ground floor")->AppDevices()->Contains("Office 2"));
}

// The program ID is taken in upper case: "248A" builds six switch blocks per input module.
TEST_F(LnsdbTool, LowerCaseProgramIdBuildsTheSixSwitchDevice) {
    ASSERT_EQ(Lnsdb({"create", "Net"}).exitCode, 0);
    auto added = Lnsdb({"add", "Net", "Floor", "Room", "9ffb72248a860400"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // The letter A of "248a" must reach the template name in upper case, as it does in the stored
    // program ID.
    EXPECT_NE(added.out.find("template HV248A10, 25 LonMark objects"), std::string::npos) << added.out;
    OpenedNetwork network("Net");
    auto device = network.Device("Floor", "Room");
    EXPECT_EQ(device->ProgramId(), "9FFB72248A860400");
    auto objects = device->Interface()->LonMarkObjects();
    // Six is checked from both sides on module 1: block 6 exists and block 7 does not. Module 3
    // has no seventh block either.
    EXPECT_TRUE(objects->Contains("M1_SWI_6"));
    EXPECT_FALSE(objects->Contains("M1_SWI_7"));
    EXPECT_FALSE(objects->Contains("M3_SRC_7"));
}

// A rule with a count fires that often in all, across programs; lnsdb itself, dump included, neither
// fails on it nor uses it up, and dump shows what is left.
TEST_F(LnsdbTool, CountedFaultIsUsedUpAcrossPrograms) {
    MakeRoom();
    // With a count of 1, a single use by lnsdb itself would already show as "used up" below.
    ASSERT_EQ(Lnsdb({"fault", "add", "Net", "read", "Net/Net/Floor/Room", "1026", "--times", "1"}).exitCode,
              0);
    // Both dumps read the very device the rule names and must still succeed.
    for (int run = 0; run < 2; ++run) {
        auto dump = Lnsdb({"dump", "Net", "Floor/Room"});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
    }
    EXPECT_NE(Lnsdb({"dump", "Net"}).out.find("fails with 0x80040402 (1 more time(s))"), std::string::npos);
    {
        // The block closes the network before lnsdb runs again.
        OpenedNetwork network("Net");
        // The first read takes the one firing and throws, so the second identical read must pass.
        EXPECT_THROW(network.Device("Floor", "Room")->State(), lns::LnsError);
        EXPECT_NO_THROW(network.Device("Floor", "Room")->State());
    }
    auto dump = Lnsdb({"dump", "Net"});
    // A used-up rule stays stored and is listed as such, until it is cleared.
    EXPECT_NE(dump.out.find("fails with 0x80040402 (used up)"), std::string::npos) << dump.out;
    // Opening the network again must not refill the count.
    OpenedNetwork again("Net");
    EXPECT_NO_THROW(again.Device("Floor", "Room")->State());
}

// A value that lnsdb changes on a network the plug-in holds open raises the object server's
// notification event there.
TEST_F(LnsdbTool, SetOnAnOpenNetworkRaisesTheNotification) {
    MakeRoom();
    // Works on the server directly, because the handler is set before Open and the server is
    // polled afterwards, neither of which OpenedNetwork offers.
    auto server = lns::ObjectServer::Create();
    int raised = 0;
    server->SetNotificationHandler([&] { ++raised; });
    server->Open();
    server->Networks()->Item("Net")->Open();
    // Opening the network is no change, so the first poll has nothing to report.
    EXPECT_FALSE(server->PollNotifications());
    // Each change is followed by its own poll, so the handler is called once for each: first for a
    // property value, then for a device state. That makes the two calls counted at the end.
    ASSERT_EQ(Lnsdb({"set", "Net", "Floor/Room", "M2_LMA_1", "UCPTonDelay", "2.5"}).exitCode, 0);
    EXPECT_TRUE(server->PollNotifications());
    ASSERT_EQ(Lnsdb({"state", "Net", "Floor/Room", "offline"}).exitCode, 0);
    EXPECT_TRUE(server->PollNotifications());
    EXPECT_EQ(raised, 2);
    server->Close();
}

TEST_F(LnsdbTool, DeviceExtensionsAreListedAddedAndRemoved) {
    MakeRoom();
    // The key contains # characters and must pass through the command line and the store as one
    // name.
    const std::string key = "ECHELON#FORMATTYPESPECIFIER#NV#12";
    auto added = Lnsdb({"extension", "add", "Net", "Floor/Room", key, "SNVT_switch#US"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    auto list = Lnsdb({"extension", "list", "Net", "Floor/Room"});
    // The list shows three values. Only the first was given, so the others must appear as unset
    // rather than as empty text.
    EXPECT_NE(list.out.find("Extension \"" + key + "\": 1=\"SNVT_switch#US\" 2=(unset) 3=(unset)"),
              std::string::npos)
        << list.out;
    EXPECT_NE(Lnsdb({"dump", "Net", "Floor/Room"}).out.find("Extension \"" + key + "\""), std::string::npos);
    // An existing key is refused with status 1, and the value read back below is still the first
    // one.
    EXPECT_EQ(Lnsdb({"extension", "add", "Net", "Floor/Room", key}).exitCode, 1);
    {
        OpenedNetwork network("Net");
        auto extensions = network.Device("Floor", "Room")->Extensions();
        ASSERT_TRUE(extensions->Contains(key));
        EXPECT_EQ(extensions->Item(key)->Value(1), "SNVT_switch#US");
    }
    // After the removal the list says that there are no extensions, and removing the key again
    // fails instead of passing unnoticed.
    ASSERT_EQ(Lnsdb({"extension", "remove", "Net", "Floor/Room", key}).exitCode, 0);
    EXPECT_NE(Lnsdb({"extension", "list", "Net", "Floor/Room"}).out.find("has no extensions"),
              std::string::npos);
    EXPECT_EQ(Lnsdb({"extension", "remove", "Net", "Floor/Room", key}).exitCode, 1);
}

TEST_F(LnsdbTool, RefusedValueFailsAndKeepsTheOldOne) {
    MakeRoom();
    auto result = Lnsdb({"set", "Net", "Floor/Room", "M2_LMA_1", "UCPTpwrUpState", "SET_BRIGHT 0.0 0.00"});
    // Status 1, not 2: the command line is well formed, and it is the value that is refused.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("lnsdb: "), std::string::npos);
    OpenedNetwork network("Net");
    // This is the value a new device starts with, as the dump test shows, so nothing of the
    // refused one was stored.
    EXPECT_EQ(Object(network, "M2_LMA_1")->ConfigProperties()->Item("UCPTpwrUpState")->Value(),
              "SET_OFF 0.0 0.00");
}

// A command that must fail, with its exit code and a part of its message.
struct FailureCase {
    std::vector<std::string> args;
    // In this table 2 stands for a command line that is itself wrong, such as an unknown word,
    // option or key or a number out of range. 1 stands for a well-formed command that the stored
    // networks do not allow.
    int exitCode;
    const char* message;
};

class LnsdbFailure : public LnsdbTool, public ::testing::WithParamInterface<FailureCase> {};

// The room is made first, so the cases that name "Net" fail for the reason they test and not for
// want of a network.
TEST_P(LnsdbFailure, ExitsWithAClearMessage) {
    MakeRoom();
    auto result = Lnsdb(GetParam().args);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    // The failure must leave standard output empty, so the message goes to standard error alone.
    EXPECT_TRUE(result.out.empty()) << result.out;
}

// Node 128 lies just above the 127 that the change table accepts. Adding "Room" again fails
// although its program ID differs, because the name is what is taken.
INSTANTIATE_TEST_SUITE_P(
    Usage, LnsdbFailure,
    ::testing::Values(
        FailureCase{{}, 2, "no command given"},
        FailureCase{{"frobnicate"}, 2, "unknown command \"frobnicate\""},
        FailureCase{{"add", "Net", "Floor", "Other", "9FFB7223"}, 2, "not sixteen hexadecimal digits"},
        FailureCase{{"add", "Net", "Floor", "Other", "9FFB722345860400", "--colour", "red"},
                    2,
                    "Unknown option --colour"},
        FailureCase{{"state", "Net", "Floor/Room"}, 2, "usage: lnsdb state NETWORK SUBSYSTEM/DEVICE STATE"},
        FailureCase{{"state", "Net", "Floor/Room", "sleepy"}, 2, "Unknown device state \"sleepy\""},
        FailureCase{{"state", "Net", "Room", "online"}, 2, "SUBSYSTEM/DEVICE"},
        FailureCase{{"reachable", "Net", "Floor/Room", "maybe"}, 2, "Expected yes or no"},
        FailureCase{{"fault", "add", "Net", "explode", "1026"}, 2, "Unknown operation \"explode\""},
        FailureCase{{"fault", "add", "Net", "read", "lots"}, 2, "is not a number"},
        FailureCase{
            {"set", "Net", "Floor/Room", "M1_SWI_1", "UCPTdevScene[x]", "1"}, 2, "not a number from 0"},
        FailureCase{{"demo", "--fast"}, 2, "Unknown option --fast"},
        FailureCase{{"node", "Net", "Floor/Room", "node", "128"}, 2, "The node is a number from 1 to 127"},
        FailureCase{{"node", "Net", "Floor/Room", "colour", "red"}, 2, "Unknown key \"colour\""},
        FailureCase{{"node", "Net", "Floor/Room", "subnet"}, 2, "usage: lnsdb node NETWORK"},
        FailureCase{{"dump", "Nowhere"}, 1, "There is no network \"Nowhere\""},
        FailureCase{{"dump", "Net", "Floor/Nobody"}, 1, "There is no device \"Floor/Nobody\""},
        FailureCase{
            {"set", "Net", "Floor/Room", "M9_XXX_1", "UCPTx", "1"}, 1, "no LonMark object \"M9_XXX_1\""},
        FailureCase{{"add", "Net", "Floor", "Room", "9FFB723333060400"}, 1, "already exists"},
        FailureCase{{"add", "Net", "Floor", "Hall", "9FFB722345860400", "--template", "FF222010"},
                    1,
                    "already has the device template \"HV234510\"; it cannot get the template \"FF222010\""},
        FailureCase{{"extension", "frob", "Net"}, 2, "usage: lnsdb extension list"},
        FailureCase{{"extension", "remove", "Net", "Floor/Room", "NOPE"}, 1, "has no extension \"NOPE\""},
        FailureCase{{"create", "Net"}, 1, "already exists"}));

// Reading never writes the network: neither a sound one nor a file that is none.
TEST_F(LnsdbTool, DumpLeavesTheFilesAsTheyAre) {
    MakeRoom();
    const auto folder = home.Root() / "lns";
    const auto file = folder / "Net.db";
    // Size and time are taken after the tool runs of MakeRoom have ended, so a later difference
    // can come only from the dump.
    const auto size = std::filesystem::file_size(file);
    const auto time = std::filesystem::last_write_time(file);
    auto dump = Lnsdb({"dump", "Net", "Floor/Room"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(std::filesystem::file_size(file), size);
    // The time also catches a rewrite that leaves the size as it was.
    EXPECT_EQ(std::filesystem::last_write_time(file), time);

    const auto empty = folder / "Empty.db";
    { std::ofstream touch(empty); }
    // The empty file must be refused as it stands. Its size is checked again below, since setting
    // it up as a new database would make it grow.
    auto refused = Lnsdb({"dump", "Empty"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(empty.string() + " is not a network database"), std::string::npos)
        << refused.err;
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
    // No side file may be left next to the refused one either.
    EXPECT_FALSE(std::filesystem::exists(empty.string() + "-wal"));
}

TEST_F(LnsdbTool, HelpExplainsEveryCommand) {
    auto help = Lnsdb({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Each name is searched with two spaces before and one after it, so it has to stand as an
    // entry of the list. A bare "set" or "add" could also match inside another word.
    for (const char* command : {"create", "add", "remove", "state", "reachable", "commission", "neuron-id",
                                "node", "set", "bind", "fault add", "fault clear", "extension list",
                                "extension add", "extension remove", "server-version", "dump", "demo"})
        EXPECT_NE(help.out.find("  " + std::string(command) + " "), std::string::npos) << command;
}

}  // namespace
}  // namespace tavex::test
