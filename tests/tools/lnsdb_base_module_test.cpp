// lnsdb base-module: what it stores is what the simulated base module answers with.
#include <gtest/gtest.h>

#include "platform/lns/lns.h"
#include "platform/lns/sim/base_module_state.h"
#include "run_program.h"
#include "support/open_sim_network.h"
#include "support/temp_home.h"

namespace tavex::test {
namespace {

// Runs lnsdb as a separate process, so what the tests read back has gone through the stored
// network.
ProgramResult BaseModuleTool(const std::vector<std::string>& args) {
    return RunProgram(LNSDB_PATH, args);
}

// Gives each test a fresh root holding the network "Net" with the one device "Floor/Room".
class LnsdbBaseModule : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, which needs the device.
    void SetUp() override {
        ASSERT_EQ(BaseModuleTool({"create", "Net"}).exitCode, 0);
        ASSERT_EQ(BaseModuleTool({"add", "Net", "Floor", "Room", "9FFB722345860400"}).exitCode, 0);
    }
    template <class F>
    void WithDevice(F&& use) {
        // Opens the network anew for each call, so the callback sees what the last tool run
        // stored. The device reference is valid only during the callback.
        const auto [server, network, system] = OpenExistingNetwork("Net");
        use(*system->Subsystems()->Item("Floor")->AppDevices()->Item("Room"));
        network->Close();
    }
    TempHome home;
};

TEST_F(LnsdbBaseModule, SetsStateAndFaultsThatTheModuleKeeps) {
    // The loop takes each argument list by value, because the common command prefix is inserted at
    // its front.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"set", "main", "14"},
          {"set", "plugged", "3245"},
          {"set", "order", "1023"},
          {"set", "boot-only", "yes"},
          {"fault", "error", "--on", "0x24", "--times", "2", "--number", "4010"}}) {
        args.insert(args.begin(), {"base-module", "Net", "Floor/Room"});
        auto result = BaseModuleTool(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    WithDevice([](lns::AppDevice& device) {
        const auto state = lns::sim::ReadBaseModule(device);
        EXPECT_EQ(state.MainVersion, "14");
        EXPECT_EQ(state.Plugged, "3245");
        // Each digit of the order becomes one byte: "1023" is stored as 01 00 02 03.
        EXPECT_EQ(state.OrderBytes, "01000203");
        EXPECT_TRUE(state.BootOnly);
        const auto fault = lns::sim::ReadBaseModuleFault(device);
        EXPECT_EQ(fault.kind, lns::sim::BaseModuleFaultKind::Error);
        EXPECT_EQ(fault.onCode, 0x24);
        EXPECT_EQ(fault.times, 2);
        EXPECT_EQ(fault.number, 4010u);
    });
    // Without a further word the command prints the state. The code given as 0x24 appears in
    // decimal as 36, and both uses are still left.
    auto shown = BaseModuleTool({"base-module", "Net", "Floor/Room"});
    EXPECT_NE(shown.out.find("fault:         error on code 36, 2 more time(s)"), std::string::npos)
        << shown.out;
    ASSERT_EQ(BaseModuleTool({"base-module", "Net", "Floor/Room", "fault", "clear"}).exitCode, 0);
    WithDevice([](lns::AppDevice& device) {
        EXPECT_EQ(lns::sim::ReadBaseModuleFault(device).kind, lns::sim::BaseModuleFaultKind::None);
    });
}

// Malformed input must end with status 2 and leave the device alone.
TEST_F(LnsdbBaseModule, RefusesWhatTheModuleCannotHold) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"set", "main", "1"}, "main takes 2 hexadecimal digits"},
        {{"set", "plugged", "23G5"}, "plugged takes 4 hexadecimal digits"},
        {{"set", "colour", "red"}, "Unknown key \"colour\""},
        {{"fault", "explode"}, "Unknown fault \"explode\""},
        {{"fault", "short", "--times", "0"}, "--times takes a count from 1"},
        {{"fault", "short", "--on", "0x120"}, "A request code is one byte"},
    };
    // The elements are not const, since the prefix is put into their own argument lists.
    for (auto& c : cases) {
        c.args.insert(c.args.begin(), {"base-module", "Net", "Floor/Room"});
        auto result = BaseModuleTool(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // One look after all the refusals is enough: a value stored by any of them would still show
    // here.
    WithDevice([](lns::AppDevice& device) {
        EXPECT_EQ(lns::sim::ReadBaseModule(device).MainVersion, "12");
        EXPECT_EQ(lns::sim::ReadBaseModuleFault(device).kind, lns::sim::BaseModuleFaultKind::None);
    });
}

}  // namespace
}  // namespace tavex::test
