#include "plugin/server_registration.h"

#include "platform/com/object_factory.h"
#include "platform/registry/registry.h"
#include "plugin/plugin_identity.h"

namespace tavex::plugin {

namespace {

using platform::RegValue;
using platform::Root;

const std::string kClassKey = std::string("CLSID\\") + kClassId;
const std::string kTypeLibKey = std::string("TypeLib\\") + kTypeLibraryId;
const std::string kInterfaceKey = std::string("Interface\\") + kInterfaceId;

bool Write(platform::Registry& reg, const std::string& key, const std::string& name, const std::string& text,
           std::string& error) {
    const platform::RegStatus status = reg.WriteValue(Root::ClassesRoot, key, name, RegValue::Text(text));
    if (!status) error = status.error;
    return status.ok;
}

}  // namespace

bool RegisterPlugInServer(const std::string& programPath, std::string& error) {
    if (!com::RegisterLocalServer(kProgId, programPath)) {
        error = "the class " + std::string(kProgId) + " could not be registered for \"" + programPath + "\"";
        return false;
    }
    platform::Registry reg;
    return Write(reg, kProgId, "CLSID", kClassId, error) &&
           Write(reg, kClassKey, "", "LNSPlugInAPI", error) &&
           Write(reg, kClassKey, "ProgID", kProgId, error) &&
           Write(reg, kClassKey, "LocalServer32", programPath, error) &&
           Write(reg, kClassKey, "TypeLib", kTypeLibraryId, error) &&
           Write(reg, kTypeLibKey + "\\1.0", "", "KRB_TAVEX LNS Plug-In ", error) &&
           Write(reg, kInterfaceKey, "", "_LNSPlugInAPI", error) &&
           Write(reg, kInterfaceKey + "\\TypeLib", "", kTypeLibraryId, error);
}

bool UnregisterPlugInServer(std::string& error) {
    platform::Registry reg;
    for (const std::string& key : {std::string(kProgId), kClassKey, kTypeLibKey, kInterfaceKey}) {
        if (!reg.KeyExists(Root::ClassesRoot, key)) continue;
        const platform::RegStatus status = reg.DeleteTree(Root::ClassesRoot, key);
        if (!status) {
            error = status.error;
            return false;
        }
    }
    return true;
}

}  // namespace tavex::plugin
