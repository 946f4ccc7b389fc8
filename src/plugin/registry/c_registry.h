#pragma once
#include <string>

namespace tavex::plugin {

// Every registry access of the plug-in: text values under HKEY_LOCAL_MACHINE (and the current
// user's applet settings). Reads never fail: a missing, empty or non-text value reads as "". A write
// reports failure through its result (callers decide what to show).
class CRegistry {
public:
    std::string MachineSetting(const std::string& section, const std::string& key) const;
    bool SetMachineSetting(const std::string& section, const std::string& key, const std::string& text);

    // Under HKCU "SOFTWARE\LonWorks\LCA\Applets\KRB_TAVEX\<section>".
    std::string AppSetting(const std::string& section, const std::string& key) const;
    bool SetAppSetting(const std::string& section, const std::string& key, const std::string& text);

    // Removes the key with everything below it; true when it is gone.
    bool DeleteMachineKey(const std::string& keyPath);

    std::string FindFirstMachineKey(const std::string& section);
    std::string GetNextMachineKey();

    // Text up to (not including) the first NUL.
    static std::string StripAtNul(const std::string& text);

private:
    std::string enumSection_;
    bool enumOpen_ = false;
    long enumIndex_ = 0;
};

}  // namespace tavex::plugin
