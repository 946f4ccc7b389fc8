#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavex::lns {

// What a configuration property holds; every written text is checked against it.
enum class FormatKind {
    Number,         // decimal number within [Min, Max] with at most Decimals fraction digits; "." or ","
    SettingText,    // "SET_ON 100.0 0.00": function word, value (one decimal), rotation (two decimals)
    SwitchState,    // "ST_ON" or "ST_OFF"
    OccupancyWord,  // "OC_NUL", "OC_OCCUPIED", "OC_UNOCCUPIED", "OC_BYPASS", "OC_STANDBY", "OC_NO_FUNC"
    FlagList,       // Count flags "0"/"1" separated by single blanks
    DigitList,      // Count digits 0-9 separated by single blanks
    NvTypeSpec,     // "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0"
    RawBytes,       // exactly Count bytes; text form "05 64 00 00"
    PlainText,      // any text of at most Count characters (Count 0: no limit)
};

// The declared format of a property. Elements > 1 makes an array property whose elements each
// have this format. The text form (ToText/ParsePropertyFormat) is what the database stores:
//   "number <min> <max> <decimals>", "setting", "switch", "occupancy", "flags <n>", "digits <n>",
//   "nvtype", "raw <n>", "text <max>", each optionally followed by " x<elements>".
struct PropertyFormat {
    FormatKind kind = FormatKind::PlainText;
    double min = 0;
    double max = 0;
    int decimals = 0;
    int count = 0;
    int elements = 1;

    static PropertyFormat Number(double min, double max, int decimals);
    static PropertyFormat Setting();
    static PropertyFormat Switch();
    static PropertyFormat Occupancy();
    static PropertyFormat Flags(int count);
    static PropertyFormat Digits(int count);
    static PropertyFormat NvType();
    static PropertyFormat Raw(int length);
    static PropertyFormat Text(int maxLength = 0);
    // The same format as an array of n elements.
    PropertyFormat Array(int n) const;

    std::string ToText() const;
    bool operator==(const PropertyFormat&) const = default;
};

// Parses the stored text form; nullopt for anything malformed. Never throws.
std::optional<PropertyFormat> ParsePropertyFormat(std::string_view text);

// Checks one element's text against the format. Returns nullopt when it fits, else the reason.
// For RawBytes the text must be the derived form ("05 64 00 00") of exactly Count bytes.
// Never throws.
std::optional<std::string> CheckValueText(const PropertyFormat& format, std::string_view text);

// The single checks behind CheckValueText, usable on their own. None of them throws.
std::optional<double> ParseDecimalText(std::string_view text, int maxDecimals);  // "1,5" or "1.5"
bool IsSettingText(std::string_view text);
bool IsSwitchStateWord(std::string_view text);
bool IsOccupancyWord(std::string_view text);
bool IsFlagList(std::string_view text, int count);
bool IsDigitList(std::string_view text, int count);

// The parts of an NvTypeSpecText.
struct NvTypeSpecParts {
    std::string programId;  // "0:0:0:0:0:0:0:0"
    int scope = 0;
    int index = 0;         // SNVT index
    std::string category;  // "NVT_CAT_STRUCT"
    int bytes = 0;
    int a = 0, b = 0, c = 0;
};
std::optional<NvTypeSpecParts> ParseNvTypeSpecText(std::string_view text);

// Raw bytes as text: upper-case hex pairs separated by single blanks ("05 64 00 00"); the empty
// array gives "". Parsing accepts exactly that form (either letter case); nullopt otherwise.
std::string RawBytesToText(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> ParseRawBytesText(std::string_view text);

// Array properties: the whole value is the elements joined by "; ".
inline constexpr std::string_view kElementSeparator = "; ";
std::string JoinElements(const std::vector<std::string>& elements);
std::vector<std::string> SplitElements(std::string_view whole);

}  // namespace tavex::lns
