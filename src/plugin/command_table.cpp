/*
 * Builds the plug-in's command table from a fixed list of applications or from an INI file whose
 * folder comes from the registry. Application records go through one maker, so they share command,
 * class and level and differ in program ID, template name and texts. Loading reads the file once,
 * takes the number of applications first and then one section per index. The finished table is
 * assigned only at the end, so a throw on the way leaves the caller's table alone.
 */
#include "plugin/command_table.h"

#include <array>
#include <optional>

#include "language/language_state.h"
#include "language/languages_ini.h"
#include "platform/com/automation_error.h"
#include "platform/profile/profile.h"
#include "platform/registry/c_registry.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "text/app_registry_key.h"
#include "text/whole_number.h"

namespace tavex::plugin {

namespace {

struct BuiltInApp {
    const char* programId;
    const char* devTemplateName;
};

// In these rows the four module digits of the template name also follow "9FFB72" in the program
// ID: HV222010 and 9FFB722220860400 share 2220. Keep both in step when adding a row.
constexpr std::array<BuiltInApp, 6> kBuiltInApps{{
    {"9FFB722220860400", "HV222010"},
    {"9FFB722345860400", "HV234510"},
    {"9FFB722455860400", "HV245510"},
    {"9FFB723333060400", "HV333310"},
    {"9FFB723344060400", "HV334410"},
    {"9FFB724444060400", "HV444410"},
}};

// The INI file's applications carry fixed texts, the same in every language.
constexpr const char* kIniAppName = "Configure Halvorn QZ Device";
constexpr const char* kIniAppDescription = "PlugIn used to configure tavex QZ Device";

}  // namespace

CommandRecord MakeCommandRecord(const std::string& programId, const std::string& devTemplateName,
                                const std::string& appName, const std::string& appDescription) {
    // LonMarkObjectName and IsNew are not set below and keep their defaults, an empty string and
    // 0.
    CommandRecord r;
    r.CommandId = kConfigureCommand;
    r.ObjectClassId = kAppDeviceClass;
    r.AppName = appName;
    r.AppDescription = appDescription;
    r.AskDefault = 0;
    // Level 3 registers on the device template, the one named by DevTemplateName.
    r.RegLevel = 3;
    r.ProgramId = programId;
    r.DevTemplateName = devTemplateName;
    return r;
}

CommandTableData DefaultCommandTable(const language::LanguageState& language) {
    CommandTableData table;
    // Without this the cleared record of a new table would come first and the count would be 7
    // instead of 6.
    table.Records.clear();
    for (const auto& app : kBuiltInApps)
        table.Records.push_back(MakeCommandRecord(app.programId, app.devTemplateName,
                                                  PlugInText(language, 9072), PlugInText(language, 9073)));
    table.Count = static_cast<std::int32_t>(table.Records.size());
    return table;
}

void SetDefaultCommandTable(CommandTableData& table, const language::LanguageState& language) {
    table = DefaultCommandTable(language);
}

// The registry is asked on each call; nothing is cached here.
std::string AppsIniPath() {
    return language::ApplicationFolderFile(
        registry::CRegistry().MachineSetting(text::kAppRegistryKey, language::kApplicationPathValue),
        kAppsIniFile);
}

profile::IniFile ReadAppsIni(const std::string& iniPath) {
    profile::IniFile ini = profile::IniFile::Read(iniPath);
    // "Path/File access error": the file is there, but it cannot be used.
    if (!ini.Problem().empty())
        throw com::AutomationError(com::MakeUserErrorNumber(75), kErrorSource, ini.Problem());
    return ini;
}

std::string IniProgramId(const profile::IniFile& ini, std::int32_t index) {
    return ini.IniValue(std::to_string(index), "ProgramId");
}

std::string IniDevTemplateName(const profile::IniFile& ini, std::int32_t index) {
    return ini.IniValue(std::to_string(index), "DevTemplateName");
}

std::string IniProgramId(const std::string& iniPath, std::int32_t index) {
    return profile::IniRead(std::to_string(index), "ProgramId", iniPath);
}

std::string IniDevTemplateName(const std::string& iniPath, std::int32_t index) {
    return profile::IniRead(std::to_string(index), "DevTemplateName", iniPath);
}

CommandTableData ReadCommandTableIni(const language::LanguageState& language, const std::string& iniPath) {
    const profile::IniFile ini = ReadAppsIni(iniPath);
    const std::string countText = ini.IniValue("NumCommands", "NumberOfApps");
    // No count, as with a missing file, selects the built-in applications. An explicit 0 is
    // different: it gives a table with no commands.
    if (countText.empty()) return DefaultCommandTable(language);

    std::optional<std::int64_t> count = text::ParseWholeNumber(countText);
    if (!count)
        throw com::AutomationError(com::MakeUserErrorNumber(13), kErrorSource,
                                   "Type mismatch: NumberOfApps in " + iniPath + " is not a whole number");
    // The count sizes the table and the number of sections read, so it is bounded.
    if (*count < 0 || *count > kMaxApps)
        throw com::AutomationError(
            com::MakeUserErrorNumber(6), kErrorSource,
            "Overflow: NumberOfApps in " + iniPath + " must lie between 0 and " + std::to_string(kMaxApps));

    CommandTableData table;
    // Returned before the clear below, so the table keeps its one cleared record with count 0.
    if (*count == 0) return table;
    table.Records.clear();
    // Sections are numbered from 0: a count of 3 reads "0", "1" and "2". A missing section still
    // yields a record, with empty ID and name, so record i belongs to section i.
    for (std::int32_t i = 0; i < *count; ++i)
        table.Records.push_back(MakeCommandRecord(IniProgramId(ini, i), IniDevTemplateName(ini, i),
                                                  kIniAppName, kIniAppDescription));
    // The range check above makes this narrowing from 64 bits lossless.
    table.Count = static_cast<std::int32_t>(*count);
    return table;
}

void LoadCommandTable(CommandTableData& table, const language::LanguageState& language) {
    table = ReadCommandTableIni(language, AppsIniPath());
}

}  // namespace tavex::plugin
