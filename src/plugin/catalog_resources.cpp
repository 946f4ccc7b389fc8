#include "plugin/catalog_resources.h"

#include <functional>
#include <optional>

#include "language/language_state.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/com/automation_error.h"
#include "platform/lns/lns_error.h"
#include "platform/registry/c_registry.h"
#include "platform/ui/ui_services.h"
#include "plugin/plugin_identity.h"

namespace tavex::plugin {

namespace {

constexpr const char* kResourceSubPath = "\\Types\\User\\Halvornwerk\\RFFB72KRB";
constexpr const char* kProgramIdTemplate = "9FFB720000000000";
constexpr std::int16_t kResourceScope = 3;
constexpr std::int32_t kSearchKind = 3;
constexpr std::int32_t kSearchFlags = 0;

std::string LonWorksPath() {
    return registry::CRegistry().MachineSetting("SOFTWARE\\LonWorks", "LonWorks Path");
}

std::string Describe(const std::exception& e) {
    if (auto* lns = dynamic_cast<const lns::LnsError*>(&e)) return lns->Description();
    if (auto* automation = dynamic_cast<const com::AutomationError*>(&e)) return automation->Description();
    return e.what();
}

// Runs one step; an error asks Abort, Retry or Ignore. False only after Abort.
bool Step(const std::function<void()>& step) {
    for (;;) {
        std::string description;
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            description = Describe(e);
        }
        ui::MessageBoxRequest box{description, language::kApplicationTitle, ui::Buttons::AbortRetryIgnore,
                                  ui::Icon::Critical};
        const ui::Answer answer = ui::Ui().ShowMessage(box);
        if (answer == ui::Answer::Retry) continue;
        return answer == ui::Answer::Ignore;
    }
}

// One catalogue object with its handle for the life of one routine; the failure path closes it once
// more, whatever that gives.
struct OpenedCatalog {
    std::optional<catalog::ResourceCatalog> catalog;
    std::int32_t handle = 0;

    bool Fail() {
        if (catalog) {
            try {
                catalog->CloseCatalog(handle);
            } catch (const std::exception&) {
                // Its status is not looked at either.
            }
            catalog.reset();
        }
        return false;
    }
};

// Everything before the last backslash, blanks at both ends removed.
std::string FolderOf(const std::string& path) {
    const auto cut = path.rfind('\\');
    std::string folder = cut == std::string::npos ? path : path.substr(0, cut);
    const auto first = folder.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = folder.find_last_not_of(' ');
    return folder.substr(first, last - first + 1);
}

// Creates the component, opens the catalogue below LonWorks Path and searches it for every record of
// the table, then closes it; every call is a step of its own. `opened` runs once the catalogue is
// open, `searched` judges each search's status. False where the routine ended early; the catalogue is
// then closed once more.
bool SearchEveryRecord(
    const std::string& lonWorks, std::int32_t mode, const CatalogResourceState& state,
    const std::function<bool()>& opened,
    const std::function<bool(OpenedCatalog&, const ResourceRecord&, std::int32_t)>& searched) {
    OpenedCatalog c;
    std::int32_t status = 0;
    if (!Step([&] { c.catalog.emplace(); })) return c.Fail();
    // Ignored: without the component nothing can be opened, searched or closed.
    if (!c.catalog) return c.Fail();
    if (!Step([&] { status = c.catalog->OpenCatalog(lonWorks + "\\Types", mode, c.handle); }))
        return c.Fail();
    if (status != catalog::status::kOk) return c.Fail();
    if (!opened()) return c.Fail();
    for (const ResourceRecord& record : state.ResourceTable) {
        std::string file;
        std::int32_t first = 0, second = 0;
        if (!Step([&] {
                status = c.catalog->SearchCatalog(c.handle, record.ProgramIdTemplate, record.ResourceScope,
                                                  kSearchKind, kSearchFlags, file, first, second);
            }))
            return c.Fail();
        if (!searched(c, record, status)) return c.Fail();
    }
    if (!Step([&] { status = c.catalog->CloseCatalog(c.handle); })) return c.Fail();
    if (status != catalog::status::kOk) return c.Fail();
    c.catalog.reset();
    return true;
}

}  // namespace

void SetResourceFolder(CatalogResourceState& state) {
    ResourceRecord& record = state.ResourceTable[0];
    record.ResourcePath = LonWorksPath() + kResourceSubPath;
    record.ProgramIdTemplate = kProgramIdTemplate;
    record.ResourceScope = kResourceScope;
}

bool AddResourcesToCatalog(CatalogResourceState& state) {
    const std::string lonWorks = LonWorksPath();
    if (lonWorks.empty()) return false;
    const bool added = SearchEveryRecord(
        lonWorks, catalog::kModeChange, state,
        [&state] { return Step([&state] { SetResourceFolder(state); }); },
        [](OpenedCatalog& c, const ResourceRecord& record, std::int32_t status) {
            if (status == catalog::status::kOk) return true;
            if (status != catalog::status::kNotFound) return false;
            const std::string folder = FolderOf(record.ResourcePath);
            if (!Step([&] { status = c.catalog->AddDirectory(c.handle, folder); })) return false;
            if (status != catalog::status::kOk) return false;
            if (!Step([&] { status = c.catalog->UpdateCatalog(c.handle); })) return false;
            return status == catalog::status::kOk;
        });
    if (!added) return false;
    if (state.RemoteClient) {
        ui::Ui().ShowMessage({std::string("Register this Plug-In on the LNS Server computer to ensure all ") +
                                  "resource files required by this Plug-In are available to the " +
                                  "server. Failure to do so may cause unexpected errors.",
                              language::kApplicationTitle, ui::Buttons::Ok, ui::Icon::Warning});
    }
    return true;
}

bool CheckCatalogResources(CatalogResourceState& state) {
    if (state.ResourcesPresent) return true;
    const std::string lonWorks = LonWorksPath();
    state.ResourcesPresent =
        !lonWorks.empty() && SearchEveryRecord(
                                 lonWorks, catalog::kModeSearch, state, [] { return true; },
                                 [](OpenedCatalog&, const ResourceRecord&, std::int32_t status) {
                                     return status == catalog::status::kOk;
                                 });
    return state.ResourcesPresent;
}

}  // namespace tavex::plugin
