#include <gtest/gtest.h>

#include <QComboBox>

#include "platform/com/automation_error.h"
#include "platform/registry/registry.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/command_line.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/ui/f_register_plugin.h"
#include "plugin/registration/version.h"
#include "registration_fixture.h"

namespace tavex::plugin::test {
namespace {

TEST(RegistrationCommandLine, OnlyTheWholeSwitchesActEverythingElseOpensTheWindow) {
    struct Case {
        std::vector<std::string> args;
        StartAction::Kind kind;
        std::int32_t mode;
    };
    const Case cases[] = {
        {{"/regplugin"}, StartAction::RegisterPlugIn, 0},
        {{"/REGPLUGIN"}, StartAction::RegisterPlugIn, 0},
        {{"  /regplugin  "}, StartAction::RegisterPlugIn, 0},
        {{"/deregplugin"}, StartAction::DeregisterPlugIn, 0},
        {{"/deregplugin", "/deregmode:-1"}, StartAction::DeregisterPlugIn, -1},
        {{"/DeregPlugin /DEREGMODE:1"}, StartAction::DeregisterPlugIn, 1},
        {{"/deregplugin", "/deregmode:0"}, StartAction::DeregisterPlugIn, 0},
        {{"/deregplugin", "/deregmode:2"}, StartAction::ShowWindow, 0},
        {{"/deregplugin  /deregmode:1"}, StartAction::ShowWindow, 0},
        {{}, StartAction::ShowWindow, 0},
        {{"/regplugin", "x"}, StartAction::ShowWindow, 0},
    };
    for (const Case& c : cases) {
        const StartAction action = ParseRegistrationCommandLine(c.args);
        EXPECT_EQ(action.kind, c.kind) << testing::PrintToString(c.args);
        EXPECT_EQ(action.mode, c.mode) << testing::PrintToString(c.args);
    }
}

TEST(ParseVersion, ReadsThreeNumbersAsFarAsTheyGo) {
    struct Case {
        const char* text;
        VersionTriple version;
    };
    const Case cases[] = {
        {"1.1.13", {1, 1, 13}}, {"1.2.3 beta", {1, 2, 3}}, {"2", {2, 0, 0}},         {"", {0, 0, 0}},
        {"1.1.9", {1, 1, 9}},   {"x.y.z", {0, 0, 0}},      {"1.10.2.7", {1, 10, 2}}, {" 3.4", {3, 4, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseVersion(c.text), c.version) << c.text;
    EXPECT_LT(ParseVersion("1.1.9"), ParseVersion("1.1.13"));
    EXPECT_THROW(ParseVersion("1.1.99999"), com::AutomationError);
    std::int16_t value = 5;
    EXPECT_EQ(CheckRangeOrOne(-1, 1, value), 1);
    EXPECT_EQ(value, 1);
    value = 0;
    EXPECT_EQ(CheckRangeOrOne(-1, 1, value), 0);
}

class PlugInRegistrationTest : public RegistrationTest {
  protected:
    std::string Value(const std::string& name) {
        return platform::CRegistry().MachineSetting(kPlugInRegistryKey, name);
    }
    bool KeyExists() {
        return platform::Registry().KeyExists(platform::Root::LocalMachine, kPlugInRegistryKey);
    }
    void UseLanguageTable(const std::string& code) {
        languageState.Languages = {language::LanguageEntry{}, language::LanguageEntry{}};
        languageState.Languages[0].LangNameShort = "DE";
        languageState.Languages[1].LangNameShort = "EN";
        languageState.CurrentLanguage = code;
    }
    void TearDown() override {
        platform::Registry::SetWriteFault(std::nullopt);
        RegistrationTest::TearDown();
    }
};

TEST_F(PlugInRegistrationTest, ANewRegistrationWritesEveryValueAndTheClass) {
    UseLanguageTable("EN");
    home.Ui().answers = {ui::Answer::Ok};
    EXPECT_EQ(RegisterPlugIn(languageState, true), RegistrationOutcome::Registered);
    const std::pair<const char*, const char*> expected[] = {
        {"", "KRB_TAVEX.LNSPlugInAPI"},
        {"Name", "KRB_TAVEX"},
        {"Description", "LNS-PlugIn KRB_TAVEX for Halvorn tavex QZ devices"},
        {"Scope", "2"},
        {"ManufacturerName", "0xFFB72"},
        {"Version", "1.1.13"},
        {"LcaVersion", "3.0"},
        {"Prelaunch", "-1"},
        {"MultiObject", "-1"},
        {"SingleInstance", "-1"},
        {"ProgramLanguage", "EN"},
    };
    for (const auto& [name, text] : expected) EXPECT_EQ(Value(name), text) << name;
    EXPECT_TRUE(platform::Registry().KeyExists(platform::Root::ClassesRoot, kProgId));
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].text, "Plug-in registered as KRB_TAVEX.LNSPlugInAPI");
    EXPECT_EQ(home.Ui().shown[0].title, "KRB_TAVEX");
}

TEST_F(PlugInRegistrationTest, TheRegisteredVersionDecidesWhetherAnythingIsWritten) {
    struct Case {
        const char* stored;
        RegistrationOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"1.1.13", RegistrationOutcome::UpToDate,
         "This plug-in is already registered  \r\n(Version:  V1.1.13)"},
        {"1.2.0", RegistrationOutcome::UpToDate, "This plug-in is already registered  (Version:  V1.2.0)"},
        {"1.1.9", RegistrationOutcome::Updated,
         "Updated version of plug-in registered as KRB_TAVEX.LNSPlugInAPI"},
        {"", RegistrationOutcome::Updated, "Updated version of plug-in registered as KRB_TAVEX.LNSPlugInAPI"},
    };
    for (const Case& c : cases) {
        platform::CRegistry reg;
        if (KeyExists()) ASSERT_TRUE(reg.DeleteMachineKey(kPlugInRegistryKey));
        ASSERT_TRUE(reg.SetMachineSetting(kPlugInRegistryKey, "", kProgId));
        ASSERT_TRUE(reg.SetMachineSetting(kPlugInRegistryKey, "Name", "old"));
        if (*c.stored) ASSERT_TRUE(reg.SetMachineSetting(kPlugInRegistryKey, "Version", c.stored));
        home.Ui().shown.clear();
        home.Ui().answers = {ui::Answer::Ok};
        EXPECT_EQ(RegisterPlugIn(languageState, true), c.outcome) << c.stored;
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        EXPECT_EQ(home.Ui().shown[0].text, c.message);
        const bool rewritten = c.outcome == RegistrationOutcome::Updated;
        EXPECT_EQ(Value("Name"), rewritten ? "KRB_TAVEX" : "old") << c.stored;
        EXPECT_EQ(Value("Version"), rewritten ? "1.1.13" : c.stored);
    }
    platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, "Version", "1.99999.0");
    EXPECT_THROW(RegisterPlugIn(languageState, false), com::AutomationError);
}

TEST_F(PlugInRegistrationTest, TheLanguageChoiceIsNeverOverwrittenWithAnUnknownCode) {
    ASSERT_TRUE(platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, "ProgramLanguage", "EN"));
    for (const char* code : {"", "XX"}) {
        UseLanguageTable(code);
        platform::CRegistry().DeleteMachineKey(kPlugInRegistryKey);
        platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, "ProgramLanguage", "EN");
        EXPECT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
        EXPECT_EQ(Value("ProgramLanguage"), "EN") << code;
    }
    EXPECT_TRUE(home.Ui().shown.empty()) << "no box without messages";
}

TEST_F(PlugInRegistrationTest, AFailedRegistryWriteIsReportedNeverASuccess) {
    platform::Registry::SetWriteFault("disk full");
    home.Ui().answers = {ui::Answer::Ok};
    EXPECT_EQ(RegisterPlugIn(languageState, true), RegistrationOutcome::Failed);
    EXPECT_EQ(ExitCodeFor(RegistrationOutcome::Failed), 1);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    EXPECT_NE(home.Ui().shown[0].text.find("registration as COM server failed"), std::string::npos);
    EXPECT_FALSE(KeyExists());
    EXPECT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Failed)
        << "silently too, by its outcome";

    platform::Registry::SetWriteFault(std::nullopt);
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    platform::Registry::SetWriteFault("disk full");
    home.Ui().shown.clear();
    home.Ui().answers = {ui::Answer::Ok};
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::Failed);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(KeyExists());
}

TEST_F(PlugInRegistrationTest, UnregisteringRemovesKeyAndClassAndSaysWhenThereWasNone) {
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    home.Ui().answers = {ui::Answer::Ok, ui::Answer::Ok};
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::Deregistered);
    EXPECT_FALSE(KeyExists());
    EXPECT_FALSE(platform::Registry().KeyExists(platform::Root::ClassesRoot, kProgId));
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::WasNotRegistered);
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(home.Ui().shown[0].text, "Plug-in KRB_TAVEX deregistered");
    EXPECT_EQ(home.Ui().shown[1].text, "Plug-in KRB_TAVEX does not exisit in the Windows registry.");
}

}  // namespace
}  // namespace tavex::plugin::test

namespace tavex::plugin::test {
namespace {

class RegisterWindowTest : public RegistrationTest {
  protected:
    void TearDown() override {
        platform::Registry::SetWriteFault(std::nullopt);
        RegistrationTest::TearDown();
    }
};

TEST_F(RegisterWindowTest, StartsOnCompleteModeAndMinimalModeOnlyRemovesKeyAndClass) {
    deregistration.ObjectServerSource = [this] { return server; };
    auto item = system->Extensions()->Add("HALVORN_KRB_TAVEX");
    item->SetValue(1, "0");
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    fRegisterPlugIn window(States());
    EXPECT_EQ(window.windowTitle().toStdString(), "Halvornwerk KRB_TAVEX  (V 1.1.13)");
    EXPECT_EQ(window.cmbDeregMode->count(), 3);
    EXPECT_EQ(window.cmbDeregMode->currentText().toStdString(), "Complete Mode");
    window.cmbDeregMode->setCurrentIndex(0);
    home.Ui().answers = {ui::Answer::Ok};
    window.cmdDeregister_Click();
    EXPECT_TRUE(window.Acted());
    EXPECT_EQ(window.Outcome(), RegistrationOutcome::Deregistered);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(platform::Registry().KeyExists(platform::Root::LocalMachine, kPlugInRegistryKey));
    EXPECT_TRUE(system->Extensions()->Contains("HALVORN_KRB_TAVEX")) << "the networks are left alone";
}

TEST_F(RegisterWindowTest, AFailureOfAButtonIsShownAndTheWindowEndsNormally) {
    platform::Registry::SetWriteFault("read-only");
    fRegisterPlugIn window(States());
    home.Ui().answers = {ui::Answer::Ok};
    window.cmdRegister_Click();
    EXPECT_EQ(window.Outcome(), RegistrationOutcome::Failed);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(window.result(), QDialog::Accepted);

    platform::Registry::SetWriteFault(std::nullopt);
    platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, "", kProgId);
    platform::CRegistry().SetMachineSetting(kPlugInRegistryKey, "Version", "1.70000.0");
    fRegisterPlugIn second(States());
    home.Ui().answers = {ui::Answer::Ok};
    second.cmdRegister_Click();
    EXPECT_EQ(second.Outcome(), RegistrationOutcome::Failed);
    EXPECT_EQ(home.Ui().shown.back().text, "Overflow");
}

}  // namespace
}  // namespace tavex::plugin::test
