#include "catreg/register_catalog.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>

#include "catreg/get_delimited_field.h"
#include "catreg/run_entry.h"
#include "platform/catalog/resource_catalog.h"
#include "platform/registry/registry.h"

namespace tavex::catreg {
namespace {

constexpr const char* kTool = "KRBrescat: ";

// Runs one step; an exception is said on `diagnostics` and the step counts as failed.
bool Try(std::ostream& diagnostics, const std::string& what, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        diagnostics << kTool << what << ": " << e.what() << "\n";
    } catch (...) {
        diagnostics << kTool << what << ": unknown error\n";
    }
    return false;
}

// The result of a catalogue call as a step: false, with a line, unless it gave kOk.
bool Succeeded(std::ostream& diagnostics, const std::string& what, std::int32_t result) {
    if (result == catalog::status::kOk) return true;
    diagnostics << kTool << what << " (result " << result << ")\n";
    return false;
}

bool DeleteRunValue(std::ostream& diagnostics) {
    bool deleted = false;
    Try(diagnostics, "the Run value cannot be deleted", [&] {
        registry::Registry registry;
        if (!registry.ReadValue(registry::Root::LocalMachine, kRunKeyPath, kRunValueName)) return;
        if (auto status = registry.DeleteValue(registry::Root::LocalMachine, kRunKeyPath, kRunValueName)) {
            deleted = true;
        } else {
            diagnostics << kTool << "the Run value cannot be deleted: " << status.error << "\n";
        }
    });
    return deleted;
}

// A folder named in the Run value must be there already: one that is not (a typo, quotes, a switch
// typed by hand) would otherwise be created, catalogue and all, wherever the path leads.
bool FolderExists(std::ostream& diagnostics, const std::string& what, const std::string& folder) {
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return true;
    diagnostics << kTool << what << " \"" << folder << "\" does not exist or is no folder\n";
    return false;
}

}  // namespace

RegistrationOutcome RegisterCatalogFiles(const std::string& commandLine, std::ostream& diagnostics) {
    RegistrationOutcome outcome;
    const std::string catalogPath = GetDelimitedField(commandLine, 1, ";");
    const std::string directory = GetDelimitedField(commandLine, 2, ";");

    // Both are said when both are missing.
    const bool catalogueThere = FolderExists(diagnostics, "the resource catalogue folder", catalogPath);
    const bool directoryThere = FolderExists(diagnostics, "the directory", directory);
    std::optional<catalog::ResourceCatalog> component;
    if (catalogueThere && directoryThere &&
        Try(diagnostics, "the resource catalogue component cannot be created",
            [&] { component.emplace(); })) {
        std::int32_t handle = 0;
        std::int32_t result = catalog::status::kFailed;
        const std::string opening = "the resource catalogue \"" + catalogPath + "\" cannot be opened";
        if (Try(diagnostics, opening, [&] { result = component->OpenCatalog(catalogPath, 0, handle); }) &&
            Succeeded(diagnostics, opening, result)) {
            outcome.catalogOpened = true;
            // Its answer changes nothing: the addition follows either way.
            Try(diagnostics, "the catalogue's directories cannot be read",
                [&] { component->FindDirectory(handle, directory); });
            const std::string adding = "the directory \"" + directory + "\" cannot be added to the catalogue";
            const bool added =
                Try(diagnostics, adding, [&] { result = component->AddDirectory(handle, directory); }) &&
                Succeeded(diagnostics, adding, result);
            const std::string refreshing = "the catalogue cannot be refreshed";
            const bool refreshed =
                Try(diagnostics, refreshing, [&] { result = component->UpdateCatalog(handle); }) &&
                Succeeded(diagnostics, refreshing, result);
            outcome.directoryAdded = added && refreshed;
            const std::string closing = "the catalogue cannot be closed";
            if (Try(diagnostics, closing, [&] { result = component->CloseCatalog(handle); }))
                Succeeded(diagnostics, closing, result);
        }
    }
    component.reset();
    outcome.runValueDeleted = DeleteRunValue(diagnostics);
    return outcome;
}

}  // namespace tavex::catreg
