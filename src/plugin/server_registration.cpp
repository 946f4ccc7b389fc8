/*
 * Writes, checks and removes the registry entries that let COM start the plug-in program as a
 * local server. Registration and check go through the same entry list, so they agree on what a
 * complete registration is; removal deletes the four root keys with all that lies below them. The
 * ProgID's server value is set first by the COM helper and is the value from which the check takes
 * the program path.
 */
#include "plugin/server_registration.h"

#include <vector>

#include "platform/com/object_factory.h"
#include "platform/registry/registry.h"
#include "plugin/plugin_identity.h"

namespace tavex::plugin {

namespace {

using registry::RegValue;
using registry::Root;

const std::string kClassKey = std::string("CLSID\\") + kClassId;
const std::string kTypeLibKey = std::string("TypeLib\\") + kTypeLibraryId;
const std::string kInterfaceKey = std::string("Interface\\") + kInterfaceId;

// Sets error only on failure; after a success it keeps what the caller had in it.
bool Write(registry::Registry& reg, const std::string& key, const std::string& name, const std::string& text,
           std::string& error) {
    const registry::RegStatus status = reg.WriteValue(Root::ClassesRoot, key, name, RegValue::Text(text));
    if (!status) error = status.error;
    return status.ok;
}

struct ClassEntry {
    std::string key;
    const char* name;
    std::string text;
};

// Every entry below the ProgID's own server value, as the registration writes them.
std::vector<ClassEntry> ClassEntries(const std::string& programPath) {
    // The check compares these texts exactly, the trailing blank included: after a change here, an
    // earlier registration counts as absent until the program is registered again.
    return {{kProgId, "CLSID", kClassId},           {kClassKey, "", "LNSPlugInAPI"},
            {kClassKey, "ProgID", kProgId},         {kClassKey, "LocalServer32", programPath},
            {kClassKey, "TypeLib", kTypeLibraryId}, {kTypeLibKey + "\\1.0", "", "KRB_TAVEX LNS Plug-In "},
            {kInterfaceKey, "", "_LNSPlugInAPI"},   {kInterfaceKey + "\\TypeLib", "", kTypeLibraryId}};
}

// A missing value and one that is not a plain string both read as empty text.
std::string Text(const registry::Registry& reg, const std::string& key, const char* name) {
    const auto value = reg.ReadValue(Root::ClassesRoot, key, name);
    return value && value->type == registry::RegType::Sz ? value->text : std::string();
}

}  // namespace

bool RegisterPlugInServer(const std::string& programPath, std::string& error) {
    std::string why;
    if (!com::RegisterLocalServer(kProgId, programPath, &why)) {
        error = "the class " + std::string(kProgId) + " could not be registered for \"" + programPath + "\"" +
                (why.empty() ? "" : ": " + why);
        return false;
    }
    registry::Registry reg;
    // Stops at the first failed write; entries written before it stay, and a repeated call writes
    // the whole list again.
    for (const ClassEntry& entry : ClassEntries(programPath))
        if (!Write(reg, entry.key, entry.name, entry.text, error)) return false;
    return true;
}

std::string RegisteredPlugInServer() {
    registry::Registry reg;
    const std::string program = Text(reg, kProgId, "LocalServer32");
    if (program.empty() || reg.ReadValue(Root::ClassesRoot, kProgId, "InprocServer32")) return {};
    // The expected list is built from the path found under the ProgID, so the class key must name
    // the same program; two different paths give an empty result.
    for (const ClassEntry& entry : ClassEntries(program))
        if (Text(reg, entry.key, entry.name) != entry.text) return {};
    return program;
}

bool UnregisterPlugInServer(std::string& error) {
    registry::Registry reg;
    for (const std::string& key : {std::string(kProgId), kClassKey, kTypeLibKey, kInterfaceKey}) {
        // Skipping missing keys lets a repeated call finish a removal that stopped at a failed
        // key.
        if (!reg.KeyExists(Root::ClassesRoot, key)) continue;
        const registry::RegStatus status = reg.DeleteTree(Root::ClassesRoot, key);
        if (!status) {
            error = status.error;
            return false;
        }
    }
    return true;
}

}  // namespace tavex::plugin
