#pragma once
#include <string>

namespace tavex::registry {

// Every registry access of the plug-in: text values under HKEY_LOCAL_MACHINE (and the
// current user's applet settings), on the file-backed registry beside it. Reads never
// fail: a missing, empty or non-text (DWORD, expandable, binary) value reads as "", and a text is cut
// at its first NUL. A write creates missing keys. A failed write is reported
// through the setter's result (false) instead of being swallowed; callers decide what to show.
// Each call reads the registry anew; an object keeps only the state of one subkey enumeration.
class CRegistry {
  public:
    std::string MachineSetting(const std::string& section, const std::string& key) const;
    // `why`, when given, gets the reason of a failure.
    bool SetMachineSetting(const std::string& section, const std::string& key, const std::string& text,
                           std::string* why = nullptr);

    // Under HKCU "SOFTWARE\LonWorks\LCA\Applets\KRB_TAVEX\<section>".
    std::string AppSetting(const std::string& section, const std::string& key) const;
    bool SetAppSetting(const std::string& section, const std::string& key, const std::string& text);

    // Removes the key with everything below it; true when it is gone.
    bool DeleteMachineKey(const std::string& keyPath, std::string* why = nullptr);

    // Starts an enumeration of the subkeys of HKLM\section and returns the first name ("" when the
    // key is missing or has no subkeys). GetNextMachineKey gives the next name, "" after the last;
    // every call advances the index. The subkeys are listed anew on every call.
    std::string FindFirstMachineKey(const std::string& section);
    std::string GetNextMachineKey();

    // Text up to (not including) the first NUL.
    static std::string StripAtNul(const std::string& text);

  private:
    std::string enumSection_;
    bool enumOpen_ = false;
    long enumIndex_ = 0;
};

}  // namespace tavex::registry
