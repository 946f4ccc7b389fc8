#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/apps_extension.h"
#include "plugin/plugin_context.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/ui/registration_hooks.h"
#include "plugin/send_command.h"
#include "registration_fixture.h"
#include "support/fake_plugin_commands.h"
#include "tools/run_program.h"

namespace tavex::plugin::test {
namespace {

using testing::HasSubstr;

class RegisterCommandFlowTest : public RegistrationTest {
  protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        std::filesystem::copy_file(TAVEX_DEMO_APPS_INI, home.Root() / "app" / kAppsIniFile);
        for (const auto& entry : std::filesystem::directory_iterator(TAVEX_DEMO_XIF_DIR))
            std::filesystem::copy_file(entry.path(), importDir / entry.path().filename());
    }
    // The program's registration, as the plug-in's own program plugs it in.
    void UseProgramRegistration() {
        commands.registerCommands = [this] { return RegisterSelectedCommands(States()); };
        commands.deregisterCommands = [this] { DeregisterCommandsCommand(States()); };
    }
    void TearDown() override {
        unsetenv("TAVEX_SELECT_APPS");
        RegistrationTest::TearDown();
    }
    tavex::test::FakePlugInCommands commands;
    model::ModelState modelState;
    PlugInContext Context() { return {commands, net, commandTable, languageState, modelState}; }
};

TEST_F(RegisterCommandFlowTest, Command50StoresTheChoiceAndRegistersItsCommands) {
    UseProgramRegistration();
    sim::GenerateDevice(*system, "Sub", "Dev", "9FFB722345860400");
    setenv("TAVEX_SELECT_APPS", "HV234510,HV222010", 1);
    server->StartRecording();
    SendCommand(Context(), 50, 0, "");
    std::vector<std::string> stored;
    for (const auto& write : server->Recorded())
        if (write.member == "Extension.Value")
            stored.push_back(std::to_string(write.element) + "=" + write.value);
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
    server->ClearRecorded();
    SendCommand(Context(), 50, 0, "");
    EXPECT_TRUE(server->Recorded().empty()) << "Cancel writes nothing";
    EXPECT_EQ(item->Value(2), "HV222010;HV234510");
    EXPECT_EQ(Templates()->Count(), 2);
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(RegisterCommandFlowTest, AFailedRegistrationRaises20000) {
    UseProgramRegistration();
    std::filesystem::remove(importDir / "HV333310.XIF");
    setenv("TAVEX_SELECT_APPS", "HV333310", 1);
    home.Ui().answers = {ui::Answer::Ok};
    try {
        SendCommand(Context(), 50, 0, "");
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
    net = NetworkState();
    server->Close();
    const std::string root = home.Root().string();
    std::ofstream(home.Root() / "app" / "Languages.ini")
        << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    ASSERT_EQ(tavex::test::RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regserver"}).exitCode, 0);
    ASSERT_EQ(tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"create", "Fresh"}).exitCode, 0);
    ASSERT_EQ(
        tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"add", "Fresh", "Ground floor", "Lab", "9FFB722345860400"})
            .exitCode,
        0);
    const auto registered = tavex::test::RunProgram(
        TAVEX_LNSHOST_PATH, {"--network", "Fresh", "--select-apps", "HV234510,HV444410", "50", "0", ""});
    ASSERT_EQ(registered.exitCode, 0) << registered.out << registered.err;

    const auto dump = tavex::test::RunProgram(TAVEX_LNSDB_PATH, {"dump", "Fresh"});
    EXPECT_THAT(dump.out, HasSubstr("Extension \"HALVORN_KRB_TAVEX\": 1=\"2\" 2=\"HV234510;HV444410\" "
                                    "3=\"9FFB722345860400;9FFB724444060400\""));
    EXPECT_THAT(dump.out,
                HasSubstr("Template \"HV444410\": program ID 9FFB724444060400, 1 component application(s)"));
    EXPECT_THAT(dump.out,
                HasSubstr("Template \"HV234510\": program ID 9FFB722345860400, 1 component application(s)"));
    EXPECT_THAT(dump.out, HasSubstr("KRB_TAVEX.LNSPlugInAPI, command 13, object class 7"));

    const auto opened =
        tavex::test::RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Fresh", "13", "7", "Ground floor/Lab"});
    EXPECT_EQ(opened.exitCode, 0) << opened.out << opened.err;
    (void)root;
}

}  // namespace
}  // namespace tavex::plugin::test
