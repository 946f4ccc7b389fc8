#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a tavex QZ device presents itself in LNS: per function-block kind the LonMark object type
// number, its configuration properties (name, place, value shape, default) and its network
// variables. Everything here is plain data; the generator turns it into LNS objects.
namespace tavex::lns::sim {

// Value shapes of the device's configuration properties.
enum class Shape {
    Number,         // decimal number in [min, max] with at most `decimals` decimals
    SettingText,    // "SET_STATE 50.0 -45.00"
    SwitchState,    // "ST_ON" / "ST_OFF"
    OccupancyWord,  // "OC_NUL" ... "OC_NO_FUNC"
    FlagList,       // `items` flags "1"/"0" joined by single blanks
    DigitList,      // `items` digits joined by single blanks (look-up tables)
    NvType,         // the type text of a type-changeable network variable
    RawBytes,       // `items` raw bytes, default given as hex digits
};

struct PropertySpec {
    std::string_view name;
    Shape shape;
    std::string_view defaultValue;  // text of every element; hex digits for raw bytes
    int elements = 0;               // 0: plain value; n: array of n elements
    double min = 0;
    double max = 0;
    int decimals = 0;
    int items = 0;  // flags, digits or raw bytes
};

struct NetworkVariableSpec {
    std::string_view name;  // the block's object name is appended
    int snvtIndex;
    std::span<const PropertySpec> properties;
};

// One LonMark object kind of the device.
struct ObjectSpec {
    std::string_view kind;  // "NOD", "DEV", "SWI", ...
    int typeNumber;
    std::span<const PropertySpec> properties;
    std::span<const NetworkVariableSpec> networkVariables;
};

// LonMark object type numbers by which the load recognises blocks.
inline constexpr int kTypeNode = 0;
inline constexpr int kTypeDevice = 23100;
inline constexpr int kTypeSwitch = 23200;
inline constexpr int kTypeSwitchSecond = 23201;
inline constexpr int kTypeScene = 23250;
inline constexpr int kTypeOccupancy = 21060;
inline constexpr int kTypeLamp = 23040;
inline constexpr int kTypeHeating = 20104;
inline constexpr int kTypeSunblind = 20106;
inline constexpr int kTypeSunblindController = 20107;
inline constexpr int kTypeWeather = 20108;
// Spare objects that only hold places in the four-switch layout; their type is none of the above.
inline constexpr int kTypeSpare = 23299;

// The four network-variable types that the editors may choose, and their "SCPTnvType" texts.
inline constexpr int kSnvtLevPercent = 81;
inline constexpr int kSnvtState = 83;
inline constexpr int kSnvtSwitch = 95;
inline constexpr int kSnvtSetting = 117;
std::string_view NvTypeText(int snvtIndex);  // "" for any other index
std::string_view SnvtName(int snvtIndex);    // "SNVT_switch", ...; "" when unknown

// Object kinds. The kind code is the name stem of the generated objects.
const ObjectSpec& NodeObjectSpec();
const ObjectSpec& DeviceObjectSpec();
const ObjectSpec& SpecOfKind(std::string_view kind);  // throws std::out_of_range

// One block of a module, in the device's object order.
struct BlockSlot {
    std::string_view kind;
    int typeNumber;  // usually the kind's own; 23201 for the second switch group of FF222010
    int slot;        // 0..3
    int block;       // index within the module's list of that kind
};

// Module digits are characters 7 to 10 of the program ID (one hexadecimal digit per slot).
std::string ModuleDigitsOf(std::string_view programId);  // "" when the ID is not 16 hex digits
// Module type of one digit: 0..15, or -1 for a character that is not a hexadecimal digit.
int ModuleTypeOfDigit(char digit);

// The blocks of a device in LonMark-object order (after the node and device objects), for the
// module digits and the device template prefix ("FF222010" gives the four-switch layout).
std::vector<BlockSlot> BlockOrder(std::string_view moduleDigits, std::string_view templatePrefix);

// The default text of a property for a block (the input map depends on the block's index).
std::string DefaultText(const ObjectSpec& object, const PropertySpec& property, int blockIndex);

// The template name the built-in applications give a program ID: "HV" + digits + "10".
std::string DefaultTemplateName(std::string_view programId);
// A device template's name up to its first "[".
std::string TemplatePrefix(std::string_view templateName);

}  // namespace tavex::lns::sim
