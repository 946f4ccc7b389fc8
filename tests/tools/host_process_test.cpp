// The host stand-in lnshost as a process of its own against the plug-in's server with a user at its
// window (stub/plugin_with_user.cpp): what the host does while the user has a question or the service
// menu open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/object_factory.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/base_module_state.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/registry/c_registry.h"
#include "run_program.h"
#include "support/open_sim_network.h"
#include "support/temp_home.h"
#include "text/app_registry_key.h"

namespace tavex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kModules3456 = "9FFB723456860400";

class HostAndUser : public ::testing::Test {
  protected:
    void SetUp() override {
        auto [server, network, system] = OpenSimNetwork("Demo");
        lns::sim::GenerateDevice(*system, "Floor", "Lamps", kModules3456);
        lns::sim::GenerateDevice(*system, "Floor", "Other", kModules3456);
        auto record = system->Extensions()->Add("HALVORN_KRB_TAVEX");
        record->SetValue(1, "1");
        record->SetValue(2, "HV345610");
        record->SetValue(3, kModules3456);
        server->Close();

        const auto folder = home.Root() / "app";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Languages.ini") << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, "Application_Path",
                                                            folder.string()));
        ASSERT_TRUE(com::RegisterLocalServer("KRB_TAVEX.LNSPlugInAPI", PLUGIN_WITH_USER_PATH));
    }
    void TearDown() override {
        unsetenv("TAVEX_TEST_USER");
        unsetenv("TAVEX_TEST_USER_MS");
    }

    // lnshost on "Floor/Lamps" while the user does `act`, keeping its dialog open for `ms`.
    static ProgramResult Host(const char* act, int ms, std::vector<std::string> options) {
        setenv("TAVEX_TEST_USER", act, 1);
        setenv("TAVEX_TEST_USER_MS", std::to_string(ms).c_str(), 1);
        std::vector<std::string> args{"--network", "Demo", "--show"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"13", "7", "Floor/Lamps"});
        return RunProgram(LNSHOST_PATH, args, 90);
    }

    // The power-up values of Lamps' lamp blocks as LNS holds them.
    static std::vector<std::string> StoredPowerUps() {
        const auto [server, network, system] = OpenExistingNetwork("Demo");
        auto lamps = system->Subsystems()->Item("Floor")->AppDevices()->Item("Lamps");
        std::vector<std::string> values;
        for (const auto& object : lamps->Interface()->LonMarkObjects()->Items())
            if (object->ConfigProperties()->Contains("UCPTpwrUpState"))
                values.push_back(object->ConfigProperties()->Item("UCPTpwrUpState")->Value());
        server->Close();
        return values;
    }

    // What Lamps' base module holds as its stored state tells.
    static lns::sim::BaseModuleState StoredBaseModule() {
        const auto [server, network, system] = OpenExistingNetwork("Demo");
        const lns::sim::BaseModuleState state =
            lns::sim::ReadBaseModule(*system->Subsystems()->Item("Floor")->AppDevices()->Item("Lamps"));
        server->Close();
        return state;
    }

    TempHome home;
};

// File / Exit with a changed value, "save now?" left open: the host hides the window and lets go
// at 1 s; the plug-in waits for the answer beyond the 5 s a host's end used to give it, and the
// user's Yes saves the change.
TEST_F(HostAndUser, TheHostWaitsWhileSaveNowIsOpen) {
    const std::vector<std::string> before = StoredPowerUps();
    ASSERT_FALSE(before.empty());

    const ProgramResult run = Host("exit-with-change", 7000, {"--wait", "1"});

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("hid the plug-in window after 1 s"));
    EXPECT_THAT(run.err, HasSubstr("user: Yes"));
    EXPECT_THAT(run.err, Not(HasSubstr("--call-limit")));
    const std::vector<std::string> after = StoredPowerUps();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the change was lost";
}

// The same with a call limit shorter than the user takes: the host says so and ends the plug-in.
TEST_F(HostAndUser, PastTheCallLimitTheHostSaysSoAndEndsThePlugIn) {
    const std::vector<std::string> before = StoredPowerUps();

    const ProgramResult run = Host("exit-with-change", 20000, {"--wait", "1", "--call-limit", "3"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr(std::string("lnshost: the plug-in ") + PLUGIN_WITH_USER_PATH +
                                   " still runs 3 s after the host let it go (--call-limit); ending it"));
    EXPECT_THAT(run.err, Not(HasSubstr("user: Yes")));
    EXPECT_EQ(StoredPowerUps(), before);
}

// The user ends the plug-in under the host: File / Exit and Yes to ending a plug-in a host uses. The
// plug-in ends with status 0, and so does the host's run, which says what happened.
TEST_F(HostAndUser, FileExitUnderTheHostEndsTheRunWithoutAnError) {
    const ProgramResult run = Host("exit", 500, {});

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Nothing was changed: the only question is whether to end a plug-in a host uses.
    EXPECT_THAT(run.err, HasSubstr("user: File / Exit\nuser: the question"));
    EXPECT_THAT(run.err, HasSubstr("user: Yes"));
    EXPECT_THAT(run.out, HasSubstr("lnshost: the plug-in was ended by its user\n"));
    EXPECT_THAT(run.err, Not(HasSubstr("lnshost:")));
}

// The service menu is open when the host sends its next device: the command is refused as busy, and
// the host's hide and end wait until the menu is closed.
TEST_F(HostAndUser, ADeviceCommandUnderTheServiceMenuIsRefused) {
    const ProgramResult run = Host("service-menu", 4000, {"--wait", "2", "--then", "1", "Floor/Other"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("sent command 13 for class 7 and \"Floor/Other\" failed"));
    EXPECT_THAT(run.err, HasSubstr("The plug-in is busy with the open device"));
    EXPECT_THAT(run.err, HasSubstr("user: the service menu is closed"));
    EXPECT_THAT(run.err, Not(HasSubstr("--call-limit")));
}

// The user runs the demo firmware's download in the gesture's dialog when the host sends its next
// device, then hides the window and lets go: the command is refused as busy, the run goes on to its
// end and the plug-in ends after it, with the device on the new firmware, out of its boot program.
TEST_F(HostAndUser, ADeviceCommandDuringAGestureDownloadIsRefused) {
    ASSERT_EQ(StoredBaseModule().MainVersion, "12");

    const ProgramResult run = Host("gesture-download", 0, {"--wait", "6", "--then", "4", "Floor/Other"});

    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::size_t started = run.err.find("user: the download starts");
    const std::size_t refused = run.err.find("sent command 13 for class 7 and \"Floor/Other\" failed");
    const std::size_t ended = run.err.find("user: the download has ended, the dialog shows V1.3");
    ASSERT_NE(started, std::string::npos) << run.err;
    ASSERT_NE(refused, std::string::npos) << run.err;
    ASSERT_NE(ended, std::string::npos) << run.err;
    EXPECT_LT(started, refused) << run.err;
    EXPECT_LT(refused, ended) << "the command came after the run: " << run.err;
    EXPECT_THAT(run.err, HasSubstr("The plug-in is busy with the open device"));
    EXPECT_THAT(run.out, HasSubstr("hid the plug-in window after 6 s"));
    EXPECT_THAT(run.err, Not(HasSubstr("--call-limit")));
    const lns::sim::BaseModuleState module = StoredBaseModule();
    EXPECT_EQ(module.MainVersion, "13");
    EXPECT_FALSE(module.BootOnly);
}

}  // namespace
}  // namespace tavex::test
