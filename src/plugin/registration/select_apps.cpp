/*
 * Keeps the state behind an application selection: names move between an offered and a chosen list
 * while a third list holds those already registered. Load has to come first, since it fills the
 * lists and rebuilds the command table from the registered applications. Clicks set an index,
 * which AddOne or RemoveOne then uses up to move that entry. Continue ends the path by appending
 * the chosen entries to the same command table.
 */
#include "plugin/registration/select_apps.h"

#include <algorithm>

#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "platform/profile/profile.h"
#include "plugin/apps_extension.h"
#include "plugin/command_table.h"
#include "plugin/plugin_identity.h"
#include "plugin/registration/module_summary.h"
#include "plugin/registration/registration_texts.h"
#include "text/whole_number.h"

namespace tavex::plugin::registration {

// inserted_ must be filled before LoadAvailableApps runs, because that method leaves out the names
// found there. With A registered and A, B in the ini file, only B is offered.
void SelectApps::Load() {
    moduleInfo_.clear();
    availableIndex_ = selectedIndex_ = -1;
    inserted_ = LoadRegisteredApps(net_, table_, language_).Inserted;
    std::sort(inserted_.begin(), inserted_.end());
    LoadAvailableApps();
    available_.clear();
    // Insert puts each name in its sorted place, so the ini file's order does not matter to the
    // list.
    for (const CommandRecord& r : availableApps_) Insert(available_, r.DevTemplateName);
    selected_.clear();
}

std::int32_t SelectApps::LoadAvailableApps() {
    availableApps_.clear();
    const profile::IniFile ini = ReadAppsIni(AppsIniPath());
    const std::string countText = ini.IniValue("NumCommands", "NumberOfApps");
    // Without a count nothing is offered, and Load still ends normally with the registered list.
    if (countText.empty()) return 0;
    const auto count = text::ParseWholeNumber(countText);
    if (!count) throw com::AutomationError(com::MakeUserErrorNumber(13), kErrorSource, "Type mismatch");
    // The range is tested before the cast and the loop below, so a negative or too large count
    // throws instead of steering the loop.
    if (*count < 0 || *count > kMaxApps)
        throw com::AutomationError(com::kErrOverflow, kErrorSource, "Overflow");
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(*count); ++i) {
        const std::string name = IniDevTemplateName(ini, i);
        if (std::find(inserted_.begin(), inserted_.end(), name) != inserted_.end()) continue;
        availableApps_.push_back(MakeCommandRecord(IniProgramId(ini, i), name,
                                                   RegistrationText(language_, 9072),
                                                   RegistrationText(language_, 9073)));
    }
    return static_cast<std::int32_t>(availableApps_.size());
}

std::string SelectApps::RegisteredCaption() const {
    if (inserted_.empty()) return RegistrationText(language_, 1203);
    return RegistrationText(language_, 1203) + "(" + std::to_string(inserted_.size()) + ")";
}

// The list must already be sorted. An entry equal to existing ones goes behind them, so duplicates
// are kept: B put into A, B, C lands at index 2.
void SelectApps::Insert(std::vector<std::string>& list, const std::string& entry) {
    list.insert(std::upper_bound(list.begin(), list.end(), entry), entry);
}

// An index outside the list counts as no entry and empties the summary. The other list's index is
// reset as well, so at most one of the two is ever set.
void SelectApps::ClickAvailable(int index) {
    availableIndex_ = index >= 0 && index < static_cast<int>(available_.size()) ? index : -1;
    moduleInfo_ = availableIndex_ < 0
                      ? std::string()
                      : TemplateModuleSummary(available_[static_cast<std::size_t>(availableIndex_)]);
    selectedIndex_ = -1;
}

void SelectApps::ClickSelected(int index) {
    selectedIndex_ = index >= 0 && index < static_cast<int>(selected_.size()) ? index : -1;
    moduleInfo_ = selectedIndex_ < 0
                      ? std::string()
                      : TemplateModuleSummary(selected_[static_cast<std::size_t>(selectedIndex_)]);
    availableIndex_ = -1;
}

void SelectApps::ClickInserted(int index) {
    const bool valid = index >= 0 && index < static_cast<int>(inserted_.size());
    moduleInfo_ = valid ? TemplateModuleSummary(inserted_[static_cast<std::size_t>(index)]) : std::string();
    availableIndex_ = selectedIndex_ = -1;
}

// Does nothing without a marked entry. The index is reset because erasing moves the later names
// up: with A, B, C and index 1, B leaves and index 1 would now mean C.
void SelectApps::AddOne() {
    if (availableIndex_ < 0) return;
    const std::string entry = available_[static_cast<std::size_t>(availableIndex_)];
    Insert(selected_, entry);
    available_.erase(available_.begin() + availableIndex_);
    availableIndex_ = -1;
    moduleInfo_.clear();
}

void SelectApps::AddAll() {
    if (available_.empty()) return;
    for (const std::string& entry : available_) Insert(selected_, entry);
    available_.clear();
    availableIndex_ = selectedIndex_ = -1;
    moduleInfo_.clear();
}

void SelectApps::RemoveOne() {
    if (selectedIndex_ < 0) return;
    const std::string entry = selected_[static_cast<std::size_t>(selectedIndex_)];
    Insert(available_, entry);
    selected_.erase(selected_.begin() + selectedIndex_);
    selectedIndex_ = -1;
}

void SelectApps::RemoveAll() {
    if (selected_.empty()) return;
    for (const std::string& entry : selected_) Insert(available_, entry);
    selected_.clear();
    availableIndex_ = selectedIndex_ = -1;
    moduleInfo_.clear();
}

bool SelectApps::Continue() {
    if (!ContinueEnabled()) return false;
    if (!selected_.empty()) AppendSelectedApps();
    return true;
}

// Needs a non-empty selected_, which Continue checks, as the last line reads its final entry. With
// 2 registered and 3 chosen applications, Records and Count both end at 5. Count then includes the
// new records, so another call would append them again.
void SelectApps::AppendSelectedApps() {
    CommandTableData& table = table_;
    const auto registered = static_cast<std::size_t>(std::max<std::int32_t>(table.Count, 0));
    // Brings Records to exactly Count entries, so that the new ones follow directly behind the
    // registered ones.
    table.Records.resize(registered);
    for (const std::string& entry : selected_) {
        CommandRecord record;
        // The loop runs to the end, so the last of several offers with the same template name
        // supplies the record.
        for (const CommandRecord& offered : availableApps_)
            if (offered.DevTemplateName == entry) record = offered;
        record.DevTemplateName = entry;
        record.IsNew = -1;
        table.Records.push_back(record);
    }
    table.Count = static_cast<std::int32_t>(table.Records.size());
    moduleInfo_ = TemplateModuleSummary(selected_.back());
}

}  // namespace tavex::plugin::registration
