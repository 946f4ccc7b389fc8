/*
 * Keeps the list of registered applications as three text values in one extension record of the
 * current LNS system, and turns them back into a command table. Formatting joins the names and the
 * program IDs with semicolons; parsing splits them and insists that both lists match the count.
 * Writing merges what is stored with the given table inside a transaction. Of the two ways to
 * read, one creates a missing record and throws on a malformed one, while the other treats both as
 * nothing registered.
 */
#include "plugin/apps_extension.h"

#include <algorithm>

#include "network/network_state.h"
#include "platform/com/automation_error.h"
#include "plugin/command_table.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "text/whole_number.h"

namespace tavex::plugin {

namespace {

// The member pointer lets one loop serve both names and program IDs. Count must already have been
// checked against Records, because the index is not checked here.
std::string JoinField(const CommandTableData& table, std::string CommandRecord::*field) {
    std::string joined;
    for (std::int32_t i = 0; i < table.Count; ++i) {
        const std::string& value = table.Records[static_cast<std::size_t>(i)].*field;
        // The separator has no escape: a single name "A;B" would split into two items and no
        // longer match a count of 1.
        if (value.find(';') != std::string::npos)
            throw com::AutomationError(
                com::kErrInvalidArg, kErrorSource,
                "The application \"" + value + "\" cannot be stored: it contains \";\"");
        // Empty values keep their place, so "A", "" and "B" give "A;;B".
        if (i > 0) joined += ';';
        joined += value;
    }
    return joined;
}

// The result holds at least one item: an empty list gives one empty string, so a count of 0 must
// be dealt with before splitting.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = list.find(';', start);
        // Without a further semicolon the length is npos - start, which substr cuts to the end of
        // the string. After a trailing semicolon start equals the size, which substr accepts and
        // answers with an empty item.
        items.push_back(list.substr(start, semicolon - start));
        if (semicolon == std::string::npos) return items;
        start = semicolon + 1;
    }
}

[[noreturn]] void Malformed(const std::string& why) {
    throw com::AutomationError(
        com::MakeUserErrorNumber(13), kErrorSource,
        std::string("The registered application list \"") + kAppsExtensionKey + "\" is malformed: " + why);
}

// The record of the collection with exactly the key, or nullptr.
std::shared_ptr<lns::ExtensionItem> FindAppsItem(const lns::Extensions& extensions) {
    std::shared_ptr<lns::ExtensionItem> found;
    const int count = extensions.Count();
    // LNS collections are counted from 1, so the last valid index is Count itself.
    for (int i = 1; i <= count; ++i) {
        auto item = extensions.Item(i);
        // Testing found first keeps the earliest record when the key occurs more than once.
        if (!found && item->Key() == kAppsExtensionKey) found = item;
    }
    return found;
}

}  // namespace

AppsExtensionValues FormatAppsExtension(const CommandTableData& table) {
    // JoinField relies on this check: a Count of 3 over 2 records would read past the end. Records
    // beyond Count are accepted and not written.
    if (table.Count < 0 || static_cast<std::size_t>(table.Count) > table.Records.size())
        throw com::AutomationError(com::kErrInvalidArg, kErrorSource, "The command table is inconsistent");
    return {std::to_string(table.Count), JoinField(table, &CommandRecord::DevTemplateName),
            JoinField(table, &CommandRecord::ProgramId)};
}

CommandTableData ParseAppsExtension(const language::LanguageState& language,
                                    const AppsExtensionValues& values) {
    // An empty count means 0. ReadAppsExtension passes it that way when it has just created the
    // record.
    std::optional<std::int64_t> count =
        values.Count.empty() ? std::int64_t{0} : text::ParseWholeNumber(values.Count);
    if (!count) Malformed("the count \"" + values.Count + "\" is not a whole number");
    if (*count < 0) Malformed("the count " + values.Count + " is negative");
    // Leaves before the split, since an empty list would give one item and fail the comparison
    // with 0. The lists are not looked at in this case.
    if (*count == 0) return CommandTableData::Empty();

    const std::vector<std::string> names = SplitList(values.Names);
    const std::vector<std::string> programIds = SplitList(values.ProgramIds);
    // Names and program IDs are paired by index alone, so both lengths must fit before a record is
    // built. A count of 2 with "A;B" and a single program ID stops here.
    if (names.size() != static_cast<std::size_t>(*count) ||
        programIds.size() != static_cast<std::size_t>(*count))
        Malformed("the count is " + std::to_string(*count) + " but it lists " + std::to_string(names.size()) +
                  " template names and " + std::to_string(programIds.size()) + " program IDs");

    CommandTableData table;
    // A new table starts with one cleared record, which would otherwise stay at index 0 and raise
    // the count by one.
    table.Records.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
        table.Records.push_back(MakeCommandRecord(programIds[i], names[i], PlugInText(language, 9072),
                                                  PlugInText(language, 9073)));
    table.Count = static_cast<std::int32_t>(table.Records.size());
    return table;
}

namespace {

std::shared_ptr<lns::System> AppsExtensionSystem(const network::NetworkState& net) {
    if (!net.ObjectServer || !net.CurrentNetwork || !net.CurrentSystem)
        lns::ThrowLns(lns::err::kNotOpen, "No network is open");
    // The objects held in net supply only the names; the network and system themselves come from
    // the object server's collections.
    auto network = net.ObjectServer->Networks()->Item(net.CurrentNetwork->Name());
    return network->Systems()->Item(net.CurrentSystem->Name());
}

// What a record holds now, as a table; empty when it holds nothing readable.
CommandTableData StoredApps(const lns::ExtensionItem& item, const language::LanguageState& language) {
    // An exception, a malformed list included, becomes an empty table, so the merge goes on
    // without this record instead of ending the write.
    try {
        if (item.ValueNumber() == 0 || !item.HasValue(1)) return CommandTableData::Empty();
        return ParseAppsExtension(language, {item.Value(1), item.Value(2), item.Value(3)});
    } catch (const std::exception&) {
        return CommandTableData::Empty();
    }
}

// The stored applications in their order, then those of the table that are not among them.
CommandTableData Merged(const CommandTableData& stored, const CommandTableData& table) {
    CommandTableData merged = stored;
    // An empty table still holds one cleared record. Cutting to Count keeps it from being merged
    // as an application.
    merged.Records.resize(static_cast<std::size_t>(std::max(stored.Count, 0)));
    for (std::int32_t i = 0; i < table.Count; ++i) {
        const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
        // The search covers records added in earlier rounds too, so repeats within the table
        // collapse. Stored A, B and table B, C, C give A, B, C. Name and program ID must both
        // match: a known name with another ID is added.
        const bool known =
            std::any_of(merged.Records.begin(), merged.Records.end(), [&](const CommandRecord& r) {
                return r.DevTemplateName == record.DevTemplateName && r.ProgramId == record.ProgramId;
            });
        if (!known) merged.Records.push_back(record);
    }
    merged.Count = static_cast<std::int32_t>(merged.Records.size());
    // Restores the single cleared record that a table with count 0 has to hold.
    if (merged.Records.empty()) merged = CommandTableData::Empty();
    return merged;
}

}  // namespace

std::shared_ptr<lns::Extensions> AppsExtensionCollection(const network::NetworkState& net) {
    return AppsExtensionSystem(net)->Extensions();
}

void WriteAppsExtension(const network::NetworkState& net, const CommandTableData& table) {
    // The result is dropped on purpose: the call rejects a bad count or a semicolon before the
    // transaction starts.
    FormatAppsExtension(table);
    // Only the names and program IDs of the stored records are written back.
    const language::LanguageState language;
    auto system = AppsExtensionSystem(net);
    // Another host may have registered applications since this one read the record: under the write
    // lock the record is read again and keeps them. Records of this key beyond the first go.
    system->Transaction([&] {
        auto extensions = system->Extensions();
        std::vector<std::shared_ptr<lns::ExtensionItem>> items;
        for (int i = 1; i <= extensions->Count(); ++i)
            if (auto item = extensions->Item(i); item->Key() == kAppsExtensionKey) items.push_back(item);
        CommandTableData stored = CommandTableData::Empty();
        // Records are folded in collection order, so the first record's applications lead and
        // later ones add only what is new.
        for (const auto& item : items) stored = Merged(stored, StoredApps(*item, language));
        const AppsExtensionValues values = FormatAppsExtension(Merged(stored, table));
        // Counts down to index 1 and so spares the first record: with three items i is 2, then 1;
        // with one or none the body does not run. Duplicates share the key, so they are told apart
        // by object identity, and the positions are walked from the end because a removal moves
        // the later ones.
        for (std::size_t i = items.size(); i-- > 1;)
            for (int k = extensions->Count(); k >= 1; --k)
                if (extensions->Item(k)->SameObject(*items[i])) extensions->Remove(k);
        auto item = items.empty() ? extensions->Add(kAppsExtensionKey) : items.front();
        item->SetValue(1, values.Count);
        item->SetValue(2, values.Names);
        item->SetValue(3, values.ProgramIds);
    });
}

void ReadAppsExtension(const network::NetworkState& net, CommandTableData& table,
                       const language::LanguageState& language) {
    auto system = AppsExtensionSystem(net);
    // Stays empty when the record has to be created, which the parser then reads as a count of 0.
    AppsExtensionValues values;
    // Looked up and, when missing, created under the write lock, so two commands at once make one.
    system->Transaction([&] {
        auto extensions = system->Extensions();
        if (FindAppsItem(*extensions)) {
            auto item = extensions->Item(kAppsExtensionKey);
            values = {item->Value(1), item->Value(2), item->Value(3)};
        } else {
            extensions->Add(kAppsExtensionKey);
        }
    });
    try {
        table = ParseAppsExtension(language, values);
    } catch (...) {
        // A throw skips the assignment above, so the old contents must be cleared here before the
        // error goes on.
        table = CommandTableData::Empty();
        throw;
    }
}

RegisteredApps LoadRegisteredApps(network::NetworkState& net, CommandTableData& table,
                                  const language::LanguageState& language) {
    auto extensions = AppsExtensionCollection(net);
    RegisteredApps result;
    // Cleared up front so that each early return leaves an empty table to go with the empty
    // result.
    table = CommandTableData::Empty();
    if (!FindAppsItem(*extensions)) return result;

    AppsExtensionValues values;
    try {
        auto item = extensions->Item(kAppsExtensionKey);
        // An item whose number property is 0 has never been given values; when the property cannot
        // be read, the values decide.
        bool written = true;
        try {
            written = item->ValueNumber() != 0;
        } catch (const std::exception&) {
        }
        // A record without values leaves all three strings empty, which parses as nothing
        // registered rather than as an error.
        if (written) values = {item->Value(1), item->Value(2), item->Value(3)};
    } catch (const std::exception&) {
        return result;
    }
    try {
        table = ParseAppsExtension(language, values);
    } catch (const std::exception&) {
        table = CommandTableData::Empty();
        return result;
    }
    for (std::int32_t i = 0; i < table.Count; ++i)
        result.Inserted.push_back(table.Records[static_cast<std::size_t>(i)].DevTemplateName);
    result.Count = table.Count;
    result.InsertedEnabled = result.Count > 0;
    return result;
}

}  // namespace tavex::plugin
