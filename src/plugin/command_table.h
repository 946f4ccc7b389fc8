#pragma once
#include <cstdint>
#include <string>

#include "language/language_state.h"
#include "platform/profile/profile.h"
#include "plugin/command_record.h"

namespace tavex::plugin {

inline constexpr const char* kAppsIniFile = "tavex_Apps.ini";

// The six built-in device applications, with AppName and AppDescription from UI texts 9072/9073.
CommandTableData DefaultCommandTable(const language::LanguageState& language);
// Replaces the table with the built-in one.
void SetDefaultCommandTable(CommandTableData& table, const language::LanguageState& language);

// The offered applications' INI file in the Application_Path folder.
std::string AppsIniPath();

// Replaces the table from tavex_Apps.ini, or with the built-in table when the file gives no count. A
// count that is not a whole number of 0 to kMaxApps throws com::AutomationError (type mismatch or
// overflow) and leaves the table as it was; so does a file that is too large or cannot be read.
void LoadCommandTable(CommandTableData& table, const language::LanguageState& language);
// The same from a given file, as a new table.
CommandTableData ReadCommandTableIni(const language::LanguageState& language, const std::string& iniPath);

inline constexpr std::int32_t kMaxApps = 10000;

// tavex_Apps.ini read once for a routine that reads all of it. A file that is there but too large or
// unreadable throws com::AutomationError naming the file; a missing file reads as empty.
profile::IniFile ReadAppsIni(const std::string& iniPath);

// "ProgramId" and "DevTemplateName" of section <index> of the INI file; "" when missing.
std::string IniProgramId(const profile::IniFile& ini, std::int32_t index);
std::string IniDevTemplateName(const profile::IniFile& ini, std::int32_t index);
// The same reading the file for the one value.
std::string IniProgramId(const std::string& iniPath, std::int32_t index);
std::string IniDevTemplateName(const std::string& iniPath, std::int32_t index);

// A record as every builder makes it: command 13 for class 7, level 3, no default question.
CommandRecord MakeCommandRecord(const std::string& programId, const std::string& devTemplateName,
                                const std::string& appName, const std::string& appDescription);

}  // namespace tavex::plugin
