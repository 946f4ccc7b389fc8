/*
 * Drives the plug-in's registration through its functions, through the real program in a child
 * process and through the window, then compares outcomes, registry contents and message boxes.
 * Boxes are answered from a list filled beforehand and recorded in the order shown. Write failures
 * come from faults put on the registry's default environment, which the tests share, so they have
 * to be cleared before a later step relies on the registry. In-process calls register the test
 * program itself as the server, while the child processes register the real plug-in program.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <sys/stat.h>

#include <functional>

#include "platform/com/automation_error.h"
#include "platform/env/file_env.h"
#include "platform/process/run_program.h"
#include "platform/registry/registry.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/command_line.h"
#include "plugin/registration/deregister_commands.h"
#include "plugin/registration/plugin_registration.h"
#include "plugin/registration/ui/f_register_plugin.h"
#include "plugin/registration/version.h"
#include "plugin/server_registration.h"
#include "registration_fixture.h"
#include "tools/run_program.h"

namespace tavex::plugin::registration::test {
namespace {

TEST(RegistrationCommandLine, OnlyTheWholeSwitchesActEverythingElseOpensTheWindow) {
    struct Case {
        std::vector<std::string> args;
        StartAction::Kind kind;
        std::int32_t mode;
    };
    // Letter case and outer blanks do not matter, and one argument holding both switches equals
    // two arguments. Two blanks between the switches are no longer a match. A mode outside -1 to 1
    // does not fall back to a default mode but rejects the whole line, so "/deregmode:2" removes
    // nothing and opens the window with mode 0.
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
    // Compared as text "1.1.9" would be the greater one; as numbers 9 is below 13, and the update
    // decision depends on that.
    EXPECT_LT(ParseVersion("1.1.9"), ParseVersion("1.1.13"));
    // 99999 is above 32767, the most a signed 16-bit part can hold, so it raises an error and is
    // not cut off.
    EXPECT_THROW(ParseVersion("1.1.99999"), com::AutomationError);
    std::int16_t value = 5;
    // The value is passed by reference and corrected in place: 5 lies outside -1 to 1, so both the
    // result and the variable become 1. The 0 below is in range and stays.
    EXPECT_EQ(CheckRangeOrOne(-1, 1, value), 1);
    EXPECT_EQ(value, 1);
    value = 0;
    EXPECT_EQ(CheckRangeOrOne(-1, 1, value), 0);
}

// The values a registration writes, with the language "EN" known.
const std::pair<const char*, const char*> kRegistrationValues[] = {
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

// Gives the tests short access to the plug-in's machine key and a language table of their own. The
// registry faults are taken back after each test.
class PlugInRegistrationTest : public RegistrationTest {
  protected:
    // An empty name reads the default value of the key, which holds the ProgID.
    std::string Value(const std::string& name) {
        return registry::CRegistry().MachineSetting(language::kPlugInRegistryKey, name);
    }
    bool KeyExists() {
        return registry::Registry().KeyExists(registry::Root::LocalMachine, language::kPlugInRegistryKey);
    }
    // The table knows only DE and EN. Any other code, such as "" or "XX", therefore stands for a
    // current language that is not known.
    void UseLanguageTable(const std::string& code) {
        languageState.Languages = {language::LanguageEntry{}, language::LanguageEntry{}};
        languageState.Languages[0].LangNameShort = "DE";
        languageState.Languages[1].LangNameShort = "EN";
        languageState.CurrentLanguage = code;
    }
    // The faults sit in the shared environment and not in this fixture. They are cleared before
    // the base class tears down, so that neither its work nor the next test meets them.
    void TearDown() override {
        registry::Registry::DefaultEnv()->ClearFaults();
        RegistrationTest::TearDown();
    }
};

TEST_F(PlugInRegistrationTest, ANewRegistrationWritesEveryValueAndTheClass) {
    UseLanguageTable("EN");
    // One answer is queued for the one box expected; the count of boxes shown is checked below.
    home.Ui().answers = {tavex::ui::Answer::Ok};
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
    // The key alone is not enough: the host creates the plug-in through its ProgID under the
    // classes root.
    EXPECT_TRUE(registry::Registry().KeyExists(registry::Root::ClassesRoot, kProgId));
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].text, "Plug-in registered as KRB_TAVEX.LNSPlugInAPI");
    EXPECT_EQ(home.Ui().shown[0].title, "KRB_TAVEX");
}

// A complete registration of some version, with "Name" changed: the registered version decides
// whether the key is rewritten; the same or a newer one is only completed where the host could not
// create the plug-in otherwise.
TEST_F(PlugInRegistrationTest, TheRegisteredVersionDecidesWhetherAnythingIsWritten) {
    // RegisterPlugIn runs inside the test here, so the program it registers is the test program.
    // TAVEX_KRB_TAVEX_PATH then serves as a different program that does exist.
    const std::string self = process::OwnProgramPath();
    const std::string upToDate = "This plug-in is already registered  \r\n(Version:  V1.1.13)";
    const std::string newer = "This plug-in is already registered  (Version:  V1.2.0)";
    const std::string updated = "Updated version of plug-in registered as KRB_TAVEX.LNSPlugInAPI";
    const std::string completed = "Plug-in registered as KRB_TAVEX.LNSPlugInAPI";
    struct Case {
        // The "Version" value before the run; an empty text means that the value is deleted, not
        // that it is stored empty.
        const char* stored;
        const char* missing;  // a value of the key removed beforehand
        std::string classOf;  // the program the class names beforehand; "" none
        RegistrationOutcome outcome;
        std::string message;
    };
    // For example, "1.1.9" is below the program's 1.1.13 and gives an update, as does a missing
    // version. "1.1.13" without "LcaVersion" is only completed: that value comes back and the rest
    // of the key stays as it was.
    const Case cases[] = {
        {"1.1.13", nullptr, self, RegistrationOutcome::UpToDate, upToDate},
        {"1.2.0", nullptr, self, RegistrationOutcome::UpToDate, newer},
        {"1.1.9", nullptr, self, RegistrationOutcome::Updated, updated},
        {"", nullptr, self, RegistrationOutcome::Updated, updated},
        {"1.1.13", "LcaVersion", self, RegistrationOutcome::Completed, completed},
        {"1.1.13", nullptr, "", RegistrationOutcome::Completed, completed},
        {"1.1.13", nullptr, "/opt/gone/KRB_TAVEX", RegistrationOutcome::Completed, completed},
        {"1.2.0", "SingleInstance", self, RegistrationOutcome::Completed, completed},
        // A newer program registered elsewhere keeps its class; one that is gone is replaced.
        {"1.2.0", nullptr, TAVEX_KRB_TAVEX_PATH, RegistrationOutcome::UpToDate, newer},
        {"1.2.0", nullptr, "/opt/gone/KRB_TAVEX", RegistrationOutcome::Completed, completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + ", " + (c.missing ? c.missing : "complete") + ", class of \"" +
                     c.classOf + "\"");
        registry::CRegistry reg;
        registry::Registry raw;
        // Without this the key of the previous case would still be there and the registration
        // below would not count as new. The class may be left over, since it is set for each case
        // further down.
        if (KeyExists()) {
            ASSERT_TRUE(reg.DeleteMachineKey(language::kPlugInRegistryKey));
        }
        UseLanguageTable("EN");
        ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
        // "old" serves as a marker: it survives unless the whole key is rewritten.
        ASSERT_TRUE(reg.SetMachineSetting(language::kPlugInRegistryKey, "Name", "old"));
        if (*c.stored) {
            ASSERT_TRUE(reg.SetMachineSetting(language::kPlugInRegistryKey, "Version", c.stored));
        }
        if (!*c.stored) {
            ASSERT_TRUE(
                raw.DeleteValue(registry::Root::LocalMachine, language::kPlugInRegistryKey, "Version"));
        }
        if (c.missing) {
            ASSERT_TRUE(
                raw.DeleteValue(registry::Root::LocalMachine, language::kPlugInRegistryKey, c.missing));
        }
        std::string error;
        // This has to follow the registration above, which itself points the class to this program
        // and would undo the case's setting.
        ASSERT_TRUE(c.classOf.empty() ? UnregisterPlugInServer(error)
                                      : RegisterPlugInServer(c.classOf, error))
            << error;
        home.Ui().shown.clear();
        home.Ui().answers = {tavex::ui::Answer::Ok};
        EXPECT_EQ(RegisterPlugIn(languageState, true), c.outcome);
        ASSERT_EQ(home.Ui().shown.size(), 1u);
        EXPECT_EQ(home.Ui().shown[0].text, c.message);
        // Only an update replaces "Name" and "Version". A completed registration keeps both, so a
        // stored "1.2.0" is not lowered to 1.1.13 when a missing value is filled in.
        const bool rewritten = c.outcome == RegistrationOutcome::Updated;
        EXPECT_EQ(Value("Name"), rewritten ? "KRB_TAVEX" : "old");
        EXPECT_EQ(Value("Version"), rewritten ? "1.1.13" : c.stored);
        for (const auto& [name, text] : kRegistrationValues)
            if (std::string(name) != "Name" && std::string(name) != "Version") {
                EXPECT_EQ(Value(name), text) << name;
            }
        // When something was written, the class names this program afterwards. When nothing was,
        // it still names the program set before, even if that is another one, as in the "1.2.0"
        // case with the real plug-in path.
        EXPECT_EQ(RegisteredPlugInServer(), c.outcome == RegistrationOutcome::UpToDate ? c.classOf : self);
    }
    // The middle part 99999 does not fit 16 bits. The error leaves RegisterPlugIn as an exception
    // and not as an outcome, so callers have to handle both.
    registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey, "Version", "1.99999.0");
    EXPECT_THROW(RegisterPlugIn(languageState, false), com::AutomationError);
}

// What the host needs to create the class of this program: the ProgID and the class entries naming
// it as the local server, no library in its place.
void ExpectClassOfThisProgram() {
    const std::string program = process::OwnProgramPath();
    registry::Registry reg;
    // A missing value gets a text of its own, so that a failed comparison tells it apart from an
    // empty one.
    const auto text = [&](const std::string& key, const char* name) {
        const auto v = reg.ReadValue(registry::Root::ClassesRoot, key, name);
        return v ? v->text : std::string("(missing)");
    };
    const std::string classKey = std::string("CLSID\\") + kClassId;
    EXPECT_EQ(text(kProgId, "LocalServer32"), program);
    EXPECT_FALSE(reg.ReadValue(registry::Root::ClassesRoot, kProgId, "InprocServer32"));
    EXPECT_EQ(text(kProgId, "CLSID"), kClassId);
    EXPECT_EQ(text(classKey, "LocalServer32"), program);
    EXPECT_EQ(text(classKey, "ProgID"), kProgId);
}

// From three starting points (nothing registered; the class removed by /unregserver; the class of a
// program that has moved), every registry write of a registration, the 1st, 2nd, ... k-th, fails
// once. A failure is reported, and the next registration leaves a complete key and a class the host
// can create.
TEST_F(PlugInRegistrationTest, AWriteThatFailedOnceIsMendedByTheNextRegistration) {
    UseLanguageTable("EN");
    struct Start {
        const char* name;
        // Runs after key and class have been removed, so each starting point is built from the
        // same empty state.
        std::function<void()> prepare;
    };
    const Start starts[] = {
        {"nothing registered", [] {}},
        {"class removed",
         [this] {
             ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
             std::string error;
             ASSERT_TRUE(UnregisterPlugInServer(error)) << error;
         }},
        {"program moved",
         [this] {
             ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
             std::string error;
             ASSERT_TRUE(RegisterPlugInServer("/opt/old/KRB_TAVEX", error)) << error;
         }},
    };
    auto env = registry::Registry::DefaultEnv();
    for (const Start& start : starts) {
        int k = 1;
        // Each round moves the fault one write further. If a registration made three writes,
        // rounds 1 to 3 would meet the fault and round 4 would run through and end the loop.
        for (;; ++k) {
            SCOPED_TRACE(std::string(start.name) + ", registry write " + std::to_string(k) + " fails");
            // Stops the loop should the fault be met in each round without end.
            ASSERT_LT(k, 60) << "the registration never got past its fault";
            registry::CRegistry().DeleteMachineKey(language::kPlugInRegistryKey);
            std::string error;
            ASSERT_TRUE(UnregisterPlugInServer(error)) << error;
            start.prepare();
            // The preparation writes to the registry too. The fault is added only after it, so
            // that k counts the writes of the registration under test alone.
            env->ClearFaults();
            env->AddFault({env::FileOp::Rename, k, EIO, false});
            const RegistrationOutcome first = RegisterPlugIn(languageState, false);
            const bool hit = env->FaultsMet() > 0;
            env->ClearFaults();
            // Checked in both directions: a write that failed must be reported, and a run that met
            // no fault must not report a failure.
            EXPECT_EQ(first == RegistrationOutcome::Failed, hit) << DescribeOutcome(first);

            // Which success it is depends on how far the first run got, so only a failure is ruled
            // out here; the state left behind is compared in full below.
            EXPECT_NE(RegisterPlugIn(languageState, false), RegistrationOutcome::Failed);
            for (const auto& [name, text] : kRegistrationValues) EXPECT_EQ(Value(name), text) << name;
            ExpectClassOfThisProgram();
            if (!hit) break;
        }
        // If k were still 1, no fault would have been met at all and the loop would have proved
        // nothing.
        EXPECT_GT(k, 1) << start.name << ": the registration writes something";
    }
}

// As a new user would: /regplugin after /unregserver, and after the program moved, puts the class
// back, so that the host creates the plug-in and opens a device.
TEST_F(PlugInRegistrationTest, RegPlugInAfterUnregServerOrAMoveLetsTheHostOpenADevice) {
    using tavex::test::RunProgram;
    // The fixture gives up its own server and network state before separate programs work on the
    // same home directory.
    server->Close();
    net = network::NetworkState();
    std::ofstream(home.Root() / "app" / "Languages.ini")
        << "[NumEntries]\nNumberOfLangs=1\n[0]\nLangNameShort=EN\n";
    std::filesystem::copy_file(TAVEX_DEMO_APPS_INI, home.Root() / "app" / kAppsIniFile);
    for (const auto& entry : std::filesystem::directory_iterator(TAVEX_DEMO_XIF_DIR))
        std::filesystem::copy_file(entry.path(), importDir / entry.path().filename());
    ASSERT_EQ(RunProgram(TAVEX_LNSDB_PATH, {"add", "Net", "Floor", "Room", "9FFB724444060400"}).exitCode, 0);
    const auto opensTheDevice = [] {
        const auto opened = RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Net", "13", "7", "Floor/Room"});
        EXPECT_EQ(opened.exitCode, 0) << opened.out << opened.err;
    };

    ASSERT_EQ(RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regplugin"}).exitCode, 0);
    ASSERT_EQ(RunProgram(TAVEX_KRB_TAVEX_PATH, {"/unregserver"}).exitCode, 0);
    auto again = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regplugin"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The key is still complete and holds the current version, so a look at the key alone would
    // end in "nothing changed". The missing class has to be noticed as well.
    EXPECT_EQ(again.out.find("nothing changed"), std::string::npos) << again.out;
    // Done only once: the second opening, after the move, relies on this selection too.
    const auto registered =
        RunProgram(TAVEX_LNSHOST_PATH, {"--network", "Net", "--select-apps", "HV444410", "50", "0", ""});
    ASSERT_EQ(registered.exitCode, 0) << registered.out << registered.err;
    opensTheDevice();

    // The program registered from another place that is gone since.
    const auto moved = home.Root() / "moved" / "KRB_TAVEX";
    // copy_file does not create directories, so the target directory has to exist first.
    std::filesystem::create_directories(moved.parent_path());
    std::filesystem::copy_file(TAVEX_KRB_TAVEX_PATH, moved);
    ASSERT_EQ(RunProgram(moved.string(), {"/regplugin"}).exitCode, 0);
    // From here on the class names a program that no longer exists, while the key still looks
    // complete.
    std::filesystem::remove(moved);
    auto back = RunProgram(TAVEX_KRB_TAVEX_PATH, {"/regplugin"});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out.find("nothing changed"), std::string::npos) << back.out;
    opensTheDevice();
}

// A silent run that fails says on one line what failed and why.
TEST_F(PlugInRegistrationTest, ASilentRunThatFailsSaysWhatAndWhyOnOneLine) {
    using tavex::test::RunProgram;
    server->Close();
    net = network::NetworkState();
    struct Case {
        const char* argument;
        std::function<void()> breakIt;
        std::vector<std::string> said;
    };
    const auto registry = home.Root() / "registry";
    const Case cases[] = {
        {"/regplugin",
         [&] {
             // mkfifo fails on an existing path, so the file goes first. Opening a pipe for
             // reading can wait for a writer without end; the program must report the wrong kind
             // of file instead of hanging.
             std::filesystem::remove(registry / "HKCR.reg");
             ASSERT_EQ(::mkfifo((registry / "HKCR.reg").c_str(), 0644), 0);
         },
         {"KRB_TAVEX: plug-in registration failed: ", "HKCR.reg", "not a plain file"}},
        {"/deregplugin",
         [&] {
             // Removes the pipe left by the first case, so the order of the cases matters:
             // otherwise the registry would fail here before the broken database is reached.
             std::filesystem::remove(registry / "HKCR.reg");
             std::ofstream(home.Root() / "lns" / "Broken.db") << "no database";
         },
         {"KRB_TAVEX: plug-in deregistration failed: ", "\"Broken\"", "Broken.db"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        c.breakIt();
        const auto run = RunProgram(TAVEX_KRB_TAVEX_PATH, {c.argument});
        EXPECT_EQ(run.exitCode, 1);
        // Needed for the next check: for an empty text, size() - 1 wraps around to npos, and a
        // search without a hit would then pass as one line.
        ASSERT_FALSE(run.err.empty());
        // The first line break must be the last character, which demands exactly one break and
        // places it at the end.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
        for (const std::string& part : c.said) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
}

TEST_F(PlugInRegistrationTest, TheLanguageChoiceIsNeverOverwrittenWithAnUnknownCode) {
    ASSERT_TRUE(
        registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey, "ProgramLanguage", "EN"));
    for (const char* code : {"", "XX"}) {
        UseLanguageTable(code);
        // Removes the registration of the previous round, which would otherwise count as an
        // existing one.
        registry::CRegistry().DeleteMachineKey(language::kPlugInRegistryKey);
        // A key that holds nothing but the language still counts as a new registration, hence the
        // outcome Registered below.
        registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey, "ProgramLanguage", "EN");
        EXPECT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
        EXPECT_EQ(Value("ProgramLanguage"), "EN") << code;
    }
    EXPECT_TRUE(home.Ui().shown.empty()) << "no box without messages";
}

TEST_F(PlugInRegistrationTest, AFailedRegistryWriteIsReportedNeverASuccess) {
    // The last argument keeps the fault in force after its first hit, which is why the second,
    // silent attempt below fails too.
    registry::Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    home.Ui().answers = {tavex::ui::Answer::Ok};
    EXPECT_EQ(RegisterPlugIn(languageState, true), RegistrationOutcome::Failed);
    EXPECT_EQ(ExitCodeFor(RegistrationOutcome::Failed), 1);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, tavex::ui::Icon::Critical);
    EXPECT_NE(home.Ui().shown[0].text.find("registration as COM server failed"), std::string::npos);
    // When the class cannot be written, no plug-in key is left behind that would look like a
    // registration.
    EXPECT_FALSE(KeyExists());
    EXPECT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Failed)
        << "silently too, by its outcome";

    // A sound registration is needed first, so that the failing removal below has something to
    // remove.
    registry::Registry::DefaultEnv()->ClearFaults();
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    registry::Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    home.Ui().shown.clear();
    home.Ui().answers = {tavex::ui::Answer::Ok};
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::Failed);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, tavex::ui::Icon::Critical);
    // The key stays when the removal fails, so the plug-in still counts as registered and the
    // removal can be repeated.
    EXPECT_TRUE(KeyExists());
}

TEST_F(PlugInRegistrationTest, UnregisteringRemovesKeyAndClassAndSaysWhenThereWasNone) {
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    // Two answers, one for the box of each call below.
    home.Ui().answers = {tavex::ui::Answer::Ok, tavex::ui::Answer::Ok};
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::Deregistered);
    EXPECT_FALSE(KeyExists());
    EXPECT_FALSE(registry::Registry().KeyExists(registry::Root::ClassesRoot, kProgId));
    EXPECT_EQ(UnregisterServer(languageState, true), RegistrationOutcome::WasNotRegistered);
    ASSERT_EQ(home.Ui().shown.size(), 2u);
    EXPECT_EQ(home.Ui().shown[0].text, "Plug-in KRB_TAVEX deregistered");
    EXPECT_EQ(home.Ui().shown[1].text, "Plug-in KRB_TAVEX does not exisit in the Windows registry.");
}

}  // namespace
}  // namespace tavex::plugin::registration::test

namespace tavex::plugin::registration::test {
namespace {

// Covers the window, whose button slots are called directly, without an event loop.
class RegisterWindowTest : public RegistrationTest {
  protected:
    // Same order as in the fixture above: faults go first, so the base class tears down with a
    // working registry.
    void TearDown() override {
        registry::Registry::DefaultEnv()->ClearFaults();
        RegistrationTest::TearDown();
    }
};

TEST_F(RegisterWindowTest, StartsOnCompleteModeAndMinimalModeOnlyRemovesKeyAndClass) {
    // Puts the fixture's open server within reach of the deregistration. The extension added next
    // would then show if the networks were touched.
    deregistration.ObjectServerSource = [this] { return server; };
    auto item = system->Extensions()->Add("HALVORN_KRB_TAVEX");
    item->SetValue(1, "0");
    ASSERT_EQ(RegisterPlugIn(languageState, false), RegistrationOutcome::Registered);
    ui::fRegisterPlugIn window(States());
    EXPECT_EQ(window.windowTitle().toStdString(), "Halvornwerk KRB_TAVEX  (V 1.1.13)");
    EXPECT_EQ(window.cmbDeregMode->count(), 3);
    EXPECT_EQ(window.cmbDeregMode->currentText().toStdString(), "Complete Mode");
    // The window starts on the complete mode, so the minimal one has to be chosen before the
    // click.
    window.cmbDeregMode->setCurrentIndex(0);
    home.Ui().answers = {tavex::ui::Answer::Ok};
    window.cmdDeregister_Click();
    EXPECT_TRUE(window.Acted());
    EXPECT_EQ(window.Outcome(), RegistrationOutcome::Deregistered);
    // A QDialog starts with the result Rejected, so Accepted shows that the slot itself ended the
    // window.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(registry::Registry().KeyExists(registry::Root::LocalMachine, language::kPlugInRegistryKey));
    EXPECT_TRUE(system->Extensions()->Contains("HALVORN_KRB_TAVEX")) << "the networks are left alone";
}

// Covers both ways a registration can fail, a returned outcome and a thrown error; in each the
// window shows a box and reports Failed.
TEST_F(RegisterWindowTest, AFailureOfAButtonIsShownAndTheWindowEndsNormally) {
    registry::Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    ui::fRegisterPlugIn window(States());
    home.Ui().answers = {tavex::ui::Answer::Ok};
    window.cmdRegister_Click();
    EXPECT_EQ(window.Outcome(), RegistrationOutcome::Failed);
    ASSERT_EQ(home.Ui().shown.size(), 1u);
    EXPECT_EQ(home.Ui().shown[0].icon, tavex::ui::Icon::Critical);
    EXPECT_EQ(window.result(), QDialog::Accepted);

    registry::Registry::DefaultEnv()->ClearFaults();
    // The ProgID as default value makes the key count as registered. Only then is the stored
    // version read, and its 70000 exceeds the 16-bit limit.
    registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey, "", kProgId);
    registry::CRegistry().SetMachineSetting(language::kPlugInRegistryKey, "Version", "1.70000.0");
    // The first window has already ended with its own outcome, so the second failure gets a fresh
    // one.
    ui::fRegisterPlugIn second(States());
    home.Ui().answers = {tavex::ui::Answer::Ok};
    second.cmdRegister_Click();
    EXPECT_EQ(second.Outcome(), RegistrationOutcome::Failed);
    // The record still holds the box of the first window, so the last entry is the one to compare.
    EXPECT_EQ(home.Ui().shown.back().text, "Overflow");
}

}  // namespace
}  // namespace tavex::plugin::registration::test
