/*
 * Offers a text-only view of the registry on one shared Registry object. Machine settings use the
 * section as a key path directly, application settings put a fixed path in front of it. Writes and
 * deletions turn the registry's status into a bool and an optional reason. Only the subkey
 * enumeration keeps state in the object, so FindFirstMachineKey comes before GetNextMachineKey,
 * and two enumerations that overlap need two objects.
 */
#include "platform/registry/c_registry.h"

#include "platform/registry/registry.h"

namespace tavex::registry {

namespace {

// The closing backslash lets a section name be appended as it stands.
const char* const kAppletKey = "SOFTWARE\\LonWorks\\LCA\\Applets\\KRB_TAVEX\\";

// One process-wide registry view: its folder follows $TAVEX_HOME on every call and its cache is
// checked against the files on every call, so this behaves like a fresh object per use.
Registry& Reg() {
    static Registry registry;
    return registry;
}

// ReadRegString: only a REG_SZ value with data counts; the text is cut at its first NUL.
std::string ReadRegString(Root root, const std::string& section, const std::string& key) {
    std::optional<RegValue> v = Reg().ReadValue(root, section, key);
    if (!v || v->type != RegType::Sz) return "";
    return CRegistry::StripAtNul(v->text);
}

// The reason is written on failure alone; after a success the caller's string is unchanged.
bool Reported(const RegStatus& status, std::string* why) {
    if (!status && why) *why = status.error;
    return status.ok;
}

bool WriteRegString(Root root, const std::string& section, const std::string& key, const std::string& text,
                    std::string* why = nullptr) {
    return Reported(Reg().WriteValue(root, section, key, RegValue::Text(text)), why);
}

}  // namespace

std::string CRegistry::MachineSetting(const std::string& section, const std::string& key) const {
    return ReadRegString(Root::LocalMachine, section, key);
}

bool CRegistry::SetMachineSetting(const std::string& section, const std::string& key, const std::string& text,
                                  std::string* why) {
    return WriteRegString(Root::LocalMachine, section, key, text, why);
}

std::string CRegistry::AppSetting(const std::string& section, const std::string& key) const {
    return ReadRegString(Root::CurrentUser, kAppletKey + section, key);
}

bool CRegistry::SetAppSetting(const std::string& section, const std::string& key, const std::string& text) {
    return WriteRegString(Root::CurrentUser, kAppletKey + section, key, text);
}

bool CRegistry::DeleteMachineKey(const std::string& keyPath, std::string* why) {
    return Reported(Reg().DeleteTree(Root::LocalMachine, keyPath), why);
}

std::string CRegistry::FindFirstMachineKey(const std::string& section) {
    enumSection_ = section;
    // For a missing key this stays false, so later GetNextMachineKey calls return "" as well.
    enumOpen_ = Reg().KeyExists(Root::LocalMachine, section);
    enumIndex_ = 0;
    if (!enumOpen_) return "";
    return GetNextMachineKey();
}

std::string CRegistry::GetNextMachineKey() {
    long index = enumIndex_++;
    if (!enumOpen_ || index < 0) return "";
    // The index counts into a fresh list, so adding or deleting subkeys between calls can make the
    // enumeration skip or repeat a name. Collect the names before deleting any.
    std::vector<std::string> names = Reg().SubKeys(Root::LocalMachine, enumSection_);
    if (static_cast<std::size_t>(index) >= names.size()) return "";
    return StripAtNul(names[static_cast<std::size_t>(index)].substr(0, 259));
}

std::string CRegistry::StripAtNul(const std::string& text) {
    std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace tavex::registry
