#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "network/network_state.h"
#include "plugin/command_record.h"

namespace tavex::plugin::registration {

// The application selection window without its widgets: the offered, chosen and registered
// template names (each list sorted), the module summary of the entry clicked last, and what Apply
// leaves in the command table. The window binds its lists and buttons to it.
class SelectApps {
  public:
    SelectApps(network::NetworkState& net, CommandTableData& table, const language::LanguageState& language)
        : net_(net), table_(table), language_(language) {}

    // The window's load: the command table := the registered applications, then the offered ones
    // from tavex_Apps.ini without those registered. A count in the file that is not a number, and a
    // failure reaching the system's record, throw.
    void Load();

    const std::vector<std::string>& Available() const { return available_; }
    const std::vector<std::string>& Selected() const { return selected_; }
    const std::vector<std::string>& Inserted() const { return inserted_; }
    const std::vector<CommandRecord>& AvailableApps() const { return availableApps_; }
    bool InsertedEnabled() const { return !inserted_.empty(); }
    // Caption of the registered list: text 1203, with "(n)" when something is registered.
    std::string RegisteredCaption() const;
    const std::string& ModuleInfo() const { return moduleInfo_; }
    bool ContinueEnabled() const { return !selected_.empty() || !inserted_.empty(); }

    // Clicks on an entry (-1: none). A click shows the entry's modules; a registered entry never stays
    // selected.
    void ClickAvailable(int index);
    void ClickSelected(int index);
    void ClickInserted(int index);
    int AvailableIndex() const { return availableIndex_; }
    int SelectedIndex() const { return selectedIndex_; }

    void AddOne();
    void AddAll();
    void RemoveOne();
    void RemoveAll();
    // Apply: appends the chosen applications to the command table behind the registered ones (in the
    // chosen list's order, IsNew -1). Nothing chosen leaves the table as the load built it. False when
    // the button is disabled.
    bool Continue();

  private:
    std::int32_t LoadAvailableApps();
    void AppendSelectedApps();
    static void Insert(std::vector<std::string>& list, const std::string& entry);

    network::NetworkState& net_;
    CommandTableData& table_;
    const language::LanguageState& language_;
    std::vector<CommandRecord> availableApps_;
    std::vector<std::string> available_, selected_, inserted_;
    int availableIndex_ = -1, selectedIndex_ = -1;
    std::string moduleInfo_;
};

}  // namespace tavex::plugin::registration
