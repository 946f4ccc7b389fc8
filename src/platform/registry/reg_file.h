#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/ascii_case.h"  // every key and value name is compared with it
namespace tavex::registry {

// The three roots that have a file each under InstallationRoot()/registry/.
enum class Root { LocalMachine, CurrentUser, ClassesRoot };

// "HKEY_LOCAL_MACHINE" etc.; the file stem "HKLM", "HKCU", "HKCR".
const char* RootName(Root root);
const char* RootFileStem(Root root);
// Accepts the long and the short names (HKEY_LOCAL_MACHINE, HKLM, ...), without regard to case.
std::optional<Root> ParseRootName(std::string_view name);

// Value types, numbered as in Windows (REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3, REG_DWORD 4,
// REG_MULTI_SZ 7). Other numbers are kept as raw bytes of that type.
enum class RegType : std::uint32_t { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7 };

// One typed value. Text types (Sz, ExpandSz) use `text` (8-bit, may hold NUL characters); Dword uses
// `dword`; every other type uses `bytes`.
struct RegValue {
    RegType type = RegType::Sz;
    std::string text;
    std::uint32_t dword = 0;
    std::vector<std::uint8_t> bytes;

    static RegValue Text(std::string t) {
        RegValue v;
        v.type = RegType::Sz;
        v.text = std::move(t);
        return v;
    }
    static RegValue ExpandText(std::string t) {
        RegValue v;
        v.type = RegType::ExpandSz;
        v.text = std::move(t);
        return v;
    }
    static RegValue Number(std::uint32_t d) {
        RegValue v;
        v.type = RegType::Dword;
        v.dword = d;
        return v;
    }
    static RegValue Binary(std::vector<std::uint8_t> b, RegType type = RegType::Binary) {
        RegValue v;
        v.type = type;
        v.bytes = std::move(b);
        return v;
    }
    bool IsText() const { return type == RegType::Sz || type == RegType::ExpandSz; }
    bool operator==(const RegValue&) const = default;
};

// The text after '=' of a value line in the REGEDIT4 form: "text", dword:0000000a, hex:01,02,
// hex(2):... A text holding a control character (NUL, line break, ...) is written as hex(1): bytes.
std::string FormatRegValue(const RegValue& value);

// Splits "SOFTWARE\\LonWorks\\" into its non-empty parts; false when a part is longer than 255
// characters or the path deeper than 512 keys.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& parts);

// One key: its name as first written, its values in the order written (looked up through an index
// of their folded names, so a key with very many values reads in linear time), its subkeys (looked up
// without regard to case, enumerated in case-folded order).
struct RegKey {
    using NamedValue = std::pair<std::string, RegValue>;

    std::string name;
    std::map<std::string, std::unique_ptr<RegKey>> subkeys;  // folded name -> key

    RegKey* Find(std::string_view subkey) const;
    RegKey& FindOrCreate(const std::string& subkey);
    const std::vector<NamedValue>& Values() const { return values_; }
    const RegValue* FindValue(std::string_view valueName) const;
    // A new name goes to the end; an existing one keeps its place and its first-written case.
    void SetValue(const std::string& valueName, RegValue value);
    bool RemoveValue(std::string_view valueName);
    bool RemoveSubkey(std::string_view subkey);

  private:
    std::vector<NamedValue> values_;
    std::unordered_map<std::string, std::size_t> valueIndex_;  // folded name -> place in values_
};

// The parse of one root's file: the well-formed part, and one problem text per line that was not
// understood ("line 7: ..."). Never throws on any input.
struct RegFileParse {
    RegKey tree;
    std::vector<std::string> problems;
};
RegFileParse ParseRegFile(std::string_view text, Root root);

// The whole tree of one root in the REGEDIT4 form, keys in enumeration order, every key written
// (also keys without values) so that empty keys survive.
std::string FormatRegFile(const RegKey& tree, Root root);

}  // namespace tavex::registry
