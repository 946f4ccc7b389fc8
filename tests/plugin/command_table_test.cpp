/*
 * Tests the plug-in's table of applications against its three sources: the built-in six, the INI
 * file, and the extension record in the open network's system. Many tests build a table from pairs
 * of name and program ID with TableOf, or reduce one to such pairs with AppsOf, so that a round
 * trip becomes a comparison of two vectors. The INI tests write the file before they load it,
 * while the extension tests rely on their fixture to open a network first. commandTable is shared
 * state of the fixture, so tests fill or empty it on purpose before a call whose effect on it they
 * check.
 */
#include <cerrno>
#include <filesystem>

#include "platform/env/file_env.h"
#include "plugin/apps_extension.h"
#include "plugin/command_table.h"
#include "plugin_fixture.h"
#include "text/app_registry_key.h"

namespace tavex::plugin::test {
namespace {

// Count, not Records.size(), tells how many entries are valid. For no applications the result
// keeps one blank record beside a Count of 0, the shape that the tests expect of an empty table.
CommandTableData TableOf(const std::vector<std::pair<std::string, std::string>>& apps) {
    CommandTableData table;
    table.Records.clear();
    for (const auto& [name, programId] : apps)
        table.Records.push_back(MakeCommandRecord(programId, name, "Configure Halvorn tavex QZ device",
                                                  "Plug-in used to configure tavex QZ device"));
    table.Count = static_cast<std::int32_t>(apps.size());
    if (table.Records.empty()) table.Records.emplace_back();
    return table;
}

// Walks Count rather than Records, so the blank record of an empty table is not reported, and a
// table whose Count was lowered gives its leading entries alone.
std::vector<std::pair<std::string, std::string>> AppsOf(const CommandTableData& table) {
    std::vector<std::pair<std::string, std::string>> apps;
    for (std::int32_t i = 0; i < table.Count; ++i)
        apps.emplace_back(table.Records[static_cast<std::size_t>(i)].DevTemplateName,
                          table.Records[static_cast<std::size_t>(i)].ProgramId);
    return apps;
}

// These values do not depend on the source of a table: the tests check them after the built-in
// default, after the INI file and after the extension record.
void ExpectFixedFields(const CommandRecord& r) {
    EXPECT_EQ(r.CommandId, 13);
    EXPECT_EQ(r.ObjectClassId, 7);
    EXPECT_EQ(r.AskDefault, 0);
    EXPECT_EQ(r.RegLevel, 3);
    EXPECT_EQ(r.LonMarkObjectName, "");
    EXPECT_EQ(r.IsNew, 0);
}

TEST_F(PluginTest, DefaultTableHoldsTheSixBuiltInApplications) {
    SetDefaultCommandTable(commandTable, languageState);
    const CommandTableData& table = commandTable;
    ASSERT_EQ(table.Count, 6);
    EXPECT_EQ(AppsOf(table)[1], (std::pair<std::string, std::string>{"HV234510", "9FFB722345860400"}));
    EXPECT_EQ(AppsOf(table)[5], (std::pair<std::string, std::string>{"HV444410", "9FFB724444060400"}));
    for (const CommandRecord& r : table.Records) {
        ExpectFixedFields(r);
        EXPECT_EQ(r.AppName, "Configure Halvorn tavex QZ device");
        EXPECT_EQ(r.AppDescription, "Plug-in used to configure tavex QZ device");
    }
}

TEST_F(PluginTest, LoadCommandTableFromTheIniFile) {
    struct Case {
        const char* ini;
        std::int32_t count;
        std::vector<std::pair<std::string, std::string>> apps;
    };
    // The first case leaves DevTemplateName out of section [1]: the entry still counts and gets an
    // empty name. An explicit count of 0 means an empty table, whereas a missing or empty count
    // selects the built-in one.
    const Case cases[] = {
        {"[NumCommands]\nNumberOfApps=2\n[0]\nProgramId=9FFB722220860400\nDevTemplateName=HV222010\n"
         "[1]\nProgramId=9FFB723333060400\n",
         2,
         {{"HV222010", "9FFB722220860400"}, {"", "9FFB723333060400"}}},
        {"[NumCommands]\nNumberOfApps=0\n", 0, {}},
        {"[NumCommands]\nNumberOfApps=\n", 6, {}},  // no count: the built-in table
        {"[Other]\nNumberOfApps=1\n", 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteAppFile("tavex_Apps.ini", c.ini);
        // The same commandTable goes through all the cases, so each load has to replace what the
        // case before left in it.
        LoadCommandTable(commandTable, languageState);
        const CommandTableData& table = commandTable;
        EXPECT_EQ(table.Count, c.count);
        ASSERT_GE(table.Records.size(), 1u);
        // The case before this one loaded two applications. Comparing with a default record shows
        // that nothing of them stays in the one record that remains.
        if (c.count == 0) {
            EXPECT_EQ(table.Records[0], CommandRecord{});
        }
        if (c.count == 6) {
            EXPECT_EQ(table.Records[0].DevTemplateName, "HV222010");
        }
        // The cases without a list stop here: Records[1] below need not exist in an empty table.
        if (c.apps.empty()) continue;
        EXPECT_EQ(AppsOf(table), c.apps);
        ExpectFixedFields(table.Records[1]);
        // Entries from the INI file carry slightly different texts from the built-in ones, such as
        // "QZ Device" here against "tavex QZ device" there. The two sets must not be merged.
        EXPECT_EQ(table.Records[1].AppName, "Configure Halvorn QZ Device");
        EXPECT_EQ(table.Records[1].AppDescription, "PlugIn used to configure tavex QZ Device");
    }
}

TEST_F(PluginTest, LoadCommandTableWithoutTheFileGivesTheBuiltInTable) {
    LoadCommandTable(commandTable, languageState);
    EXPECT_EQ(commandTable.Count, 6);
}

TEST_F(PluginTest, ApplicationPathWithOrWithoutTrailingSlashGivesOneIniPath) {
    const auto ini = WriteAppFile("tavex_Apps.ini", "");
    const std::string folder = ini.parent_path().string();
    for (const std::string& path : {folder, folder + "/"}) {
        ASSERT_TRUE(registry::CRegistry().SetMachineSetting(text::kAppRegistryKey,
                                                            language::kApplicationPathValue, path));
        // The paths are compared as text, so a doubled slash fails here even though the file
        // system would accept it.
        EXPECT_EQ(AppsIniPath(), ini.string());
    }
}

TEST_F(PluginTest, BadCountLeavesTheTableAsItWas) {
    SetDefaultCommandTable(commandTable, languageState);
    // Not a number, negative, too large, and too long for 64 bits. 10001 is well formed and still
    // refused, while a later test loads 3000, so the upper limit lies between these two.
    for (const char* count : {"three", "-1", "10001", "99999999999999999999"}) {
        SCOPED_TRACE(count);
        WriteAppFile("tavex_Apps.ini", std::string("[NumCommands]\nNumberOfApps=") + count + "\n");
        EXPECT_THROW(LoadCommandTable(commandTable, languageState), com::AutomationError);
        // The table still has the six entries from before the call: a load must not change its
        // target until the count has been accepted.
        EXPECT_EQ(commandTable.Count, 6);
        EXPECT_EQ(commandTable.Records.size(), 6u);
    }
}

// The whole application list comes from one reading of the file: a file that can be opened once only
// still gives every application.
TEST_F(PluginTest, ManyApplicationsAreReadFromOneReadingOfTheFile) {
    constexpr int kApps = 3000;
    std::string text = "[NumCommands]\nNumberOfApps=" + std::to_string(kApps) + "\n";
    for (int i = 0; i < kApps; ++i) {
        char programId[17];
        // The index becomes four hex digits in the middle of a 16-character ID, and the 17th byte
        // holds the terminator. For 2748, which is 0ABC in hex, the ID is 9FFB720ABC860400, and
        // its characters 6 to 9 give the name HV0ABC10.
        std::snprintf(programId, sizeof programId, "9FFB72%04X860400", i);
        text += "[" + std::to_string(i) + "]\nProgramId=" + programId + "\nDevTemplateName=HV" +
                std::string(programId).substr(6, 4) + "10\n";
    }
    const auto ini = WriteAppFile("tavex_Apps.ini", text);
    const auto env = env::FileEnv::Default();
    // The fault sits on the second opening, so a reader that opened the file again for each
    // section or key would fail with EIO.
    env->AddFault({env::FileOp::Open, 2, EIO, true});
    const CommandTableData table = ReadCommandTableIni(languageState, ini.string());
    // Cleared before the first ASSERT, whose early return would otherwise leave the fault set in
    // the default environment.
    env->ClearFaults();
    ASSERT_EQ(table.Count, kApps);
    EXPECT_EQ(table.Records[2748].ProgramId, "9FFB720ABC860400");
    EXPECT_EQ(table.Records[2748].DevTemplateName, "HV0ABC10");
}

// A list above the INI size limit, or one that cannot be read, is an error naming the file, not the
// built-in table that a missing list gives.
TEST_F(PluginTest, AnApplicationListThatCannotBeUsedIsAnError) {
    const auto ini = WriteAppFile("tavex_Apps.ini", "[NumCommands]\nNumberOfApps=1\n");
    // Turns the outcome into text, so that a read which wrongly succeeds shows up as "no error" in
    // the failure message.
    const auto describe = [&] {
        try {
            ReadCommandTableIni(languageState, ini.string());
        } catch (const com::AutomationError& e) {
            return e.Description();
        }
        return std::string("no error");
    };
    const auto env = env::FileEnv::Default();
    env->AddFault({env::FileOp::Read, 1, EACCES, false});
    const std::string unreadable = describe();
    env->ClearFaults();
    EXPECT_NE(unreadable.find("cannot read " + ini.string()), std::string::npos) << unreadable;
    // One byte above the limit is the smallest size that must be refused.
    std::filesystem::resize_file(ini, profile::IniFile::kMaxFileSize + 1);  // sparse
    const std::string large = describe();
    EXPECT_NE(large.find(ini.string() + " is too large"), std::string::npos) << large;
}

TEST(DemoAppsIni, ListsApplicationsWhoseNameAndProgramIdAgree) {
    const CommandTableData table = ReadCommandTableIni(language::LanguageState(), TAVEX_DEMO_APPS_INI);
    // A missing list would give the built-in six, so a larger count shows that the entries came
    // from the demo file.
    ASSERT_GT(table.Count, 6);
    for (std::int32_t i = 0; i < table.Count; ++i) {
        const CommandRecord& r = table.Records[static_cast<std::size_t>(i)];
        // Both lengths are asserted before substr is used, since substr throws when its start lies
        // beyond the end of the string.
        ASSERT_EQ(r.ProgramId.size(), 16u) << i;
        ASSERT_EQ(r.DevTemplateName.size(), 8u) << i;
        // In 9FFB722220860400 the characters from index 6 are 2220, the same four that follow HV
        // in HV222010.
        EXPECT_EQ(r.ProgramId.substr(6, 4), r.DevTemplateName.substr(2, 4)) << i;
    }
}

TEST_F(PluginTest, IniGettersReadTheSectionOfTheIndex) {
    // Blanks around the key and the value, and quotes around the value, are not part of what the
    // getters return. An index without a section, even a negative one, gives an empty string and
    // no error.
    const auto ini =
        WriteAppFile("tavex_Apps.ini", "[3]\nProgramId = 9FFB723344060400 \nDevTemplateName=\"HV334410\"\n");
    EXPECT_EQ(IniProgramId(ini.string(), 3), "9FFB723344060400");
    EXPECT_EQ(IniDevTemplateName(ini.string(), 3), "HV334410");
    EXPECT_EQ(IniProgramId(ini.string(), 2), "");
    EXPECT_EQ(IniDevTemplateName(ini.string(), -3), "");
}

// Opens a network before each test, because the extension record belongs to net.CurrentSystem.
// Item() is for tests in which the record already exists.
class AppsExtensionTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        BuildNetwork();
        OpenNet();
    }
    std::shared_ptr<lns::ExtensionItem> Item() {
        return net.CurrentSystem->Extensions()->Item(kAppsExtensionKey);
    }
    // Writes the three raw values without WriteAppsExtension, so that a test can plant another
    // host's record or a malformed one. An existing record is reused, which lets a loop of cases
    // overwrite it.
    void StoreValues(const std::string& count, const std::string& names, const std::string& ids) {
        auto extensions = net.CurrentSystem->Extensions();
        auto item = extensions->Contains(kAppsExtensionKey) ? Item() : extensions->Add(kAppsExtensionKey);
        item->SetValue(1, count);
        item->SetValue(2, names);
        item->SetValue(3, ids);
    }
};

TEST_F(AppsExtensionTest, WrittenTablesReadBackUnchanged) {
    // Entries need not be complete. The fourth table corresponds to the lists "HV2;;HV245510" and
    // "9FFB;;9FFB722455860400", so an empty field between two separators has to come back as an
    // entry in its place.
    const std::vector<std::vector<std::pair<std::string, std::string>>> tables = {
        {{"HV222010", "9FFB722220860400"}},
        {{"HV222010", "9FFB722220860400"}, {"HV23451", "9FFB722345860400"}},
        {{"HV22201", "9FFB72222086040"}, {"HV234510", "9FFB722345860400"}, {"HV24551", "9FFB72245586040"}},
        {{"HV2", "9FFB"}, {"", ""}, {"HV245510", "9FFB722455860400"}},
        AppsOf(DefaultCommandTable(languageState)),
    };
    for (const auto& apps : tables) {
        SCOPED_TRACE(apps.size());
        // Writing merges with the stored record, so the applications of the table before would
        // otherwise lead the list that is read back.
        if (net.CurrentSystem->Extensions()->Contains(kAppsExtensionKey))
            net.CurrentSystem->Extensions()->Remove(std::string_view(kAppsExtensionKey));
        commandTable = TableOf(apps);
        WriteAppsExtension(net, commandTable);
        // Emptied first, so that what is compared below can only come from the record.
        commandTable = CommandTableData::Empty();
        ReadAppsExtension(net, commandTable, languageState);
        EXPECT_EQ(AppsOf(commandTable), apps);
        for (std::int32_t i = 0; i < commandTable.Count; ++i) {
            ExpectFixedFields(commandTable.Records[static_cast<std::size_t>(i)]);
            EXPECT_EQ(commandTable.Records[static_cast<std::size_t>(i)].AppName,
                      "Configure Halvorn tavex QZ device");
        }
        const RegisteredApps registered = LoadRegisteredApps(net, commandTable, languageState);
        EXPECT_EQ(registered.Count, static_cast<std::int32_t>(apps.size()));
        // The entry with an empty name is listed too; dropping it would make this size differ from
        // Count.
        EXPECT_EQ(registered.Inserted.size(), apps.size());
        EXPECT_EQ(AppsOf(commandTable), apps);
    }
}

TEST_F(AppsExtensionTest, StoredValuesAreCountAndSemicolonLists) {
    commandTable = TableOf({{"HV222010", "9FFB722220860400"}});
    WriteAppsExtension(net, commandTable);
    EXPECT_EQ(Item()->Value(1), "1");
    EXPECT_EQ(Item()->Value(2), "HV222010");
    EXPECT_EQ(Item()->Value(3), "9FFB722220860400");

    commandTable = TableOf(AppsOf(DefaultCommandTable(languageState)));
    // Records still holds six entries, but Count limits what is written to the first three.
    // HV222010 is already stored by the first write and is not listed again.
    commandTable.Count = 3;
    WriteAppsExtension(net, commandTable);
    EXPECT_EQ(Item()->Value(1), "3");
    EXPECT_EQ(Item()->Value(2), "HV222010;HV234510;HV245510");
    EXPECT_EQ(Item()->Value(3), "9FFB722220860400;9FFB722345860400;9FFB722455860400");
    EXPECT_EQ(net.CurrentSystem->Extensions()->Count(), 1);
}

// Another host registered an application after this one read the record: writing keeps it, ahead
// of the new ones, and lists nothing twice.
TEST_F(AppsExtensionTest, WritingKeepsWhatAnotherHostStoredMeanwhile) {
    StoreValues("2", "HV444410;HV222010", "9FFB724444060400;9FFB722220860400");
    // Two applications are stored and two are in this table. HV222010 is in both, so just HV234510
    // is added, and the count becomes 3.
    commandTable = TableOf({{"HV222010", "9FFB722220860400"}, {"HV234510", "9FFB722345860400"}});
    WriteAppsExtension(net, commandTable);
    EXPECT_EQ(Item()->Value(1), "3");
    EXPECT_EQ(Item()->Value(2), "HV444410;HV222010;HV234510");
    EXPECT_EQ(Item()->Value(3), "9FFB724444060400;9FFB722220860400;9FFB722345860400");
    EXPECT_EQ(net.CurrentSystem->Extensions()->Count(), 1);
}

TEST_F(AppsExtensionTest, ANameWithASemicolonIsNotStored) {
    // The semicolon separates the stored entries, so this one name would read back as two names
    // against one program ID. The refusal must also leave no record behind.
    commandTable = TableOf({{"HV22;010", "9FFB722220860400"}});
    EXPECT_THROW(WriteAppsExtension(net, commandTable), com::AutomationError);
    EXPECT_FALSE(net.CurrentSystem->Extensions()->Contains(kAppsExtensionKey));
}

TEST_F(AppsExtensionTest, MalformedListsGiveAnEmptyTableAndAnError) {
    // The first four rows disagree in number: one name for two IDs, a count of 3 over lists of
    // two, two names for one ID, and a count of 2 over lists of three. In the last two the lists
    // match and the count itself is unusable.
    const std::array<std::array<const char*, 3>, 6> cases{{
        {"2", "HV222010", "9FFB722220860400;9FFB722345860400"},
        {"3", "HV222010;HV234510", "9FFB722220860400;9FFB722345860400"},
        {"1", "HV222010;HV234510", "9FFB722220860400"},
        {"2", "HV222010;HV234510;HV245510", "9FFB722220860400;9FFB722345860400;9FFB722455860400"},
        {"-2", "HV222010;HV234510", "9FFB722220860400;9FFB722345860400"},
        {"two", "HV222010;HV234510", "9FFB722220860400;9FFB722345860400"},
    }};
    for (const auto& [count, names, ids] : cases) {
        SCOPED_TRACE(std::string(count) + " " + names);
        StoreValues(count, names, ids);
        // Filled first, so that the empty table seen after the throw is the work of the failed
        // read and not the starting state.
        SetDefaultCommandTable(commandTable, languageState);
        EXPECT_THROW(ReadAppsExtension(net, commandTable, languageState), com::AutomationError);
        EXPECT_EQ(commandTable.Count, 0);
        EXPECT_EQ(commandTable.Records.size(), 1u);

        SetDefaultCommandTable(commandTable, languageState);
        // The same record that makes ReadAppsExtension throw is reported here as nothing
        // registered, without an exception.
        const RegisteredApps registered = LoadRegisteredApps(net, commandTable, languageState);
        EXPECT_EQ(registered.Count, 0);
        EXPECT_TRUE(registered.Inserted.empty());
        EXPECT_FALSE(registered.InsertedEnabled);
        EXPECT_EQ(commandTable.Count, 0);
    }
}

TEST_F(AppsExtensionTest, ReadCreatesAnEmptyRecordOnce) {
    auto server = net.ObjectServer;
    // Lets values that were never written be read without an error, so the record just created
    // counts as an empty list.
    server->SetUnwrittenExtensionValuesFail(false);
    ReadAppsExtension(net, commandTable, languageState);
    EXPECT_EQ(commandTable.Count, 0);
    EXPECT_TRUE(net.CurrentSystem->Extensions()->Contains(kAppsExtensionKey));
    ReadAppsExtension(net, commandTable, languageState);
    EXPECT_EQ(commandTable.Count, 0);
    EXPECT_EQ(net.CurrentSystem->Extensions()->Count(), 1);

    // Where the server fails on a never-written value, the failure goes to the caller.
    server->SetUnwrittenExtensionValuesFail(true);
    // The reads above created the record but stored no values in it, which is why this read meets
    // the failure.
    try {
        ReadAppsExtension(net, commandTable, languageState);
        ADD_FAILURE() << "no error";
    } catch (const lns::LnsError& e) {
        EXPECT_EQ(e.Number(), lns::err::kExtensionValueNotSet);
    }
}

TEST_F(AppsExtensionTest, LoadRegisteredAppsNeverCreatesTheRecord) {
    // Starting from six entries shows that a missing record empties the table instead of leaving
    // it as it was.
    SetDefaultCommandTable(commandTable, languageState);
    const RegisteredApps none = LoadRegisteredApps(net, commandTable, languageState);
    EXPECT_EQ(none.Count, 0);
    EXPECT_FALSE(none.InsertedEnabled);
    EXPECT_EQ(commandTable.Count, 0);
    EXPECT_FALSE(net.CurrentSystem->Extensions()->Contains(kAppsExtensionKey));

    // A record without values counts as nothing registered, whether reading it fails or not.
    net.CurrentSystem->Extensions()->Add(kAppsExtensionKey);
    EXPECT_EQ(LoadRegisteredApps(net, commandTable, languageState).Count, 0);
}

TEST_F(AppsExtensionTest, LoadRegisteredAppsListsTheNamesInOrder) {
    StoreValues("2", "HV333310;HV222010", "9FFB723333060400;9FFB722220860400");
    const RegisteredApps registered = LoadRegisteredApps(net, commandTable, languageState);
    EXPECT_EQ(registered.Count, 2);
    EXPECT_EQ(registered.Inserted, (std::vector<std::string>{"HV333310", "HV222010"}));
    EXPECT_TRUE(registered.InsertedEnabled);

    Item()->SetValueNumber(0);  // the record reports that it holds no values
    EXPECT_EQ(LoadRegisteredApps(net, commandTable, languageState).Count, 0);
}

}  // namespace
}  // namespace tavex::plugin::test
