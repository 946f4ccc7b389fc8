/*
 * Describes, in compile-time tables, the properties and network variables of each object kind, and
 * works out which blocks a device has and in what order. The four module digits of a program ID go
 * through BlockOrder, which picks one of two layouts by template name and returns a list of slots.
 * A caller then looks up a slot's table with SpecOfKind and asks DefaultText for the initial
 * values, a few of which depend on the object or block. Order matters throughout, both inside the
 * tables and in the block lists, since objects are built in that sequence.
 */
#include "platform/lns/sim/device_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "text/hex_digit.h"

namespace tavex::lns::sim {
namespace {

// Times are SNVT_time_sec-like: tenths of a second up to 6553.5 s.
constexpr double kTimeMax = 6553.5;

// A single value with one decimal; 6553.5 is 65535 tenths, the most an unsigned 16-bit count
// holds. The default is kept as the text given, so "0" and "0.0" stay different spellings.
constexpr PropertySpec Time(std::string_view name, std::string_view value) {
    return {.name = name,
            .shape = Shape::Number,
            .defaultValue = value,
            .min = 0,
            .max = kTimeMax,
            .decimals = 1};
}
// The base for the numeric helpers below. With elements above 0 the property is an array, and the
// one default stands for each of its elements.
constexpr PropertySpec Num(std::string_view name, std::string_view value, double min, double max,
                           int decimals, int elements = 0) {
    return {.name = name,
            .shape = Shape::Number,
            .defaultValue = value,
            .elements = elements,
            .min = min,
            .max = max,
            .decimals = decimals};
}
constexpr PropertySpec Percent(std::string_view name, std::string_view value) {
    return Num(name, value, 0, 100, 1);
}
constexpr PropertySpec Angle(std::string_view name, std::string_view value) {
    return Num(name, value, -180, 180, 0);
}
constexpr PropertySpec Minutes(std::string_view name, std::string_view value) {
    return Num(name, value, 0, 1023, 0);
}
// The value is a text of function, setting and rotation, as in "SET_STATE 100.0 -180.00".
constexpr PropertySpec Setting(std::string_view name, std::string_view value, int elements = 0) {
    return {.name = name, .shape = Shape::SettingText, .defaultValue = value, .elements = elements};
}
constexpr PropertySpec State(std::string_view name, std::string_view value) {
    return {.name = name, .shape = Shape::SwitchState, .defaultValue = value};
}
constexpr PropertySpec Occupancy(std::string_view name, std::string_view value, int elements = 0) {
    return {.name = name, .shape = Shape::OccupancyWord, .defaultValue = value, .elements = elements};
}
// The value must list exactly as many flags as items says, separated by single blanks.
constexpr PropertySpec Flags(std::string_view name, std::string_view value, int items) {
    return {.name = name, .shape = Shape::FlagList, .defaultValue = value, .items = items};
}
constexpr PropertySpec LookUpTable(std::string_view name) {
    return {.name = name, .shape = Shape::DigitList, .defaultValue = "1 1 1 1 1 0", .items = 6};
}
// Four raw bytes, so the hex text must have eight digits.
constexpr PropertySpec Command(std::string_view name, std::string_view hex) {
    return {.name = name, .shape = Shape::RawBytes, .defaultValue = hex, .items = 4};
}
// The default stays empty because DefaultText supplies the type text for this shape without
// looking at it.
constexpr PropertySpec NvTypeOf(std::string_view name) {
    return {.name = name, .shape = Shape::NvType, .defaultValue = ""};
}

constexpr std::string_view kOff = "SET_OFF 0.0 0.00";
constexpr std::string_view kNoFunction = "SET_NO_FUNC 0.0 0.00";
constexpr std::string_view kActualValue = "SET_NUL 0.0 0.00";
// With single digits and single blanks, flag n sits at character 2 * n. DefaultText depends on
// that when it sets flags in a copy of this text.
constexpr std::string_view kNoFlags16 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
constexpr std::string_view kNoFlags8 = "0 0 0 0 0 0 0 0";
// Command values: function, setting, rotation high and low byte.
constexpr std::string_view kCmdNoAction = "FE000000";
constexpr std::string_view kCmdOn = "01000000";
constexpr std::string_view kCmdOff = "00000000";

// A, B and C scale the raw value as A * 10^B * (raw + C), so here one raw step is 0.005 and a raw
// 20000 stands for 100.
constexpr std::string_view kNvTypeText81 =
    "PID 0:0:0:0:0:0:0:0, Scope 0, Index 81, NVT_CAT_SIGNED_LONG, 2 bytes, A=5, B=-3, C=0";
constexpr std::string_view kNvTypeText83 =
    "PID 0:0:0:0:0:0:0:0, Scope 0, Index 83, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";
constexpr std::string_view kNvTypeText95 =
    "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";
constexpr std::string_view kNvTypeText117 =
    "PID 0:0:0:0:0:0:0:0, Scope 0, Index 117, NVT_CAT_STRUCT, 4 bytes, A=1, B=0, C=0";

// SNVT indexes of the fixed-type network variables.
constexpr int kSnvtSpeed = 35;
constexpr int kSnvtLux = 79;
constexpr int kSnvtObjRequest = 92;
constexpr int kSnvtObjStatus = 93;
constexpr int kSnvtTempP = 105;
constexpr int kSnvtOccupancy = 109;
constexpr int kSnvtScene = 115;

// Shared empty lists for objects and variables that have no entries of their own.
constexpr std::array<PropertySpec, 0> kNone{};
constexpr std::array<NetworkVariableSpec, 0> kNoNvs{};

// Receive timeout and feedback delay of the actuators' first and second network variables.
constexpr std::array kReceiveTimeout{Time("SCPTmaxRcvTime", "0")};
constexpr std::array kFeedbackDelay{Time("UCPTfbDelay", "0.0")};

// ---- node and device objects ----
constexpr std::array kNodeNvs{
    NetworkVariableSpec{"nviRequest", kSnvtObjRequest, kNone},
    NetworkVariableSpec{"nvoStatus", kSnvtObjStatus, kNone},
};
constexpr ObjectSpec kNode{"NOD", kTypeNode, kNone, kNodeNvs};

constexpr std::array kDeviceProps{
    Num("UCPTmapToScene", "0", 0, 255, 0, 6),
    Time("UCPTmaxRndmDly", "0"),
};
constexpr std::array kDeviceFeedback{
    Time("UCPTminFbDly", "0.0"),
    Time("UCPTmaxFbDly", "0"),
};
constexpr std::array kDeviceNvs{
    NetworkVariableSpec{"nviScene", kSnvtScene, kNone},
    NetworkVariableSpec{"nvoFeedback", kSnvtSwitch, kDeviceFeedback},
};
constexpr ObjectSpec kDevice{"DEV", kTypeDevice, kDeviceProps, kDeviceNvs};

// ---- input blocks ----
constexpr std::array kSwitchProps{
    Flags("UCPTmapInput", kNoFlags16, 16),  // the block's own input, see DefaultText
    Command("UCPTstPshCmd", kCmdOn),          Command("UCPTstDrpCmd", kCmdNoAction),
    Command("UCPTstHldCmd", kCmdNoAction),    Command("UCPTstLngHldCmd", kCmdNoAction),
    Command("UCPTstLngDrpCmd", kCmdNoAction), Command("UCPTndPshCmd", kCmdOff),
    Command("UCPTndDrpCmd", kCmdNoAction),    Command("UCPTndHldCmd", kCmdNoAction),
    Command("UCPTndLngHldCmd", kCmdNoAction), Command("UCPTndLngDrpCmd", kCmdNoAction),
    Num("UCPTshrtPshTm", "0.5", 0, 10, 1),    Num("UCPTlongPshTm", "2", 0, 120, 1),
};
// Used by both the wired and the radio switch outputs, so a change here reaches SWI and SRC alike.
constexpr std::array kSwitchOutputProps{
    Percent("SCPTmaxOut", "100.0"),           Percent("UCPTminOut", "0.5"),   Percent("SCPTstepValue", "5.0"),
    Time("SCPTminSendTime", "0.5"),           Time("SCPTmaxSendTime", "0.0"), State("UCPTinvrtIn", "ST_OFF"),
    Command("UCPTdefltBhvSet", kCmdNoAction), NvTypeOf("SCPTnvType"),
};
constexpr std::array kSwitchNvs{
    NetworkVariableSpec{"nvoSwitch", kSnvtSwitch, kSwitchOutputProps},
    NetworkVariableSpec{"nviSwitchFb", kSnvtSwitch, kNone},
};
constexpr std::array kRadioNvs{
    NetworkVariableSpec{"nvoRadio", kSnvtSwitch, kSwitchOutputProps},
    NetworkVariableSpec{"nviRadioFb", kSnvtSwitch, kNone},
};
constexpr ObjectSpec kSwi{"SWI", kTypeSwitch, kSwitchProps, kSwitchNvs};
// Differs from SWI only in its kind and the names of its variables; type number and properties are
// shared.
constexpr ObjectSpec kSrc{"SRC", kTypeSwitch, kSwitchProps, kRadioNvs};

// An array of eight numbers from 0 to 255, followed by a single delay.
constexpr std::array kSceneProps{
    Num("UCPTinToScn", "0", 0, 255, 0, 8),
    Num("UCPTlrnDly", "5.0", 0, 10, 1),
};
constexpr std::array kSceneNvs{NetworkVariableSpec{"nvoScene", kSnvtScene, kNone}};
constexpr ObjectSpec kSce{"SCE", kTypeScene, kSceneProps, kSceneNvs};

// The input map really starts with no flag set here: DefaultText fills it only for the SWI and SRC
// kinds.
constexpr std::array kOccupancyProps{
    Flags("UCPTmapInput", kNoFlags16, 16),
    Occupancy("UCPTstOccCmd", "OC_OCCUPIED", 8),
    Occupancy("UCPTndOccCmd", "OC_UNOCCUPIED", 8),
    Flags("UCPTswiTog", kNoFlags8, 8),
};
constexpr std::array kOccupancyOutputProps{
    Time("SCPTmaxSendTime", "0.0"),
    Occupancy("UCPTdefltBhvOcc", "OC_NUL"),
};
constexpr std::array kOccupancyNvs{
    NetworkVariableSpec{"nvoOccupancy", kSnvtOccupancy, kOccupancyOutputProps},
};
constexpr ObjectSpec kOcc{"OCC", kTypeOccupancy, kOccupancyProps, kOccupancyNvs};

// ---- lamp and dimmer blocks ----
constexpr std::array kLampProps{
    Setting("UCPTpwrUpState", kOff),
    Setting("UCPTcomDnState", kOff),
    Time("UCPTonDelay", "0"),
    Time("UCPToffDelay", "0"),
    Time("UCPTautoOffTime", "0"),
    LookUpTable("UCPTlookUpTab"),
    Setting("UCPTovrStpState", kActualValue),
    Setting("UCPTdevScene", kNoFunction, 6),
    State("SCPTinvrtOut", "ST_OFF"),
};
// The actuator pattern used below as well: the input variable carries the receive timeout and the
// feedback variable the feedback delay.
constexpr std::array kLampNvs{
    NetworkVariableSpec{"nviLamp", kSnvtSwitch, kReceiveTimeout},
    NetworkVariableSpec{"nvoLampFb", kSnvtSwitch, kFeedbackDelay},
};
constexpr ObjectSpec kLma{"LMA", kTypeLamp, kLampProps, kLampNvs};

constexpr std::array kDimTimes{
    Time("UCPTdimTime", "3.0"),
    Time("UCPTupDim", "1.0"),
    Time("UCPTdownDim", "1.0"),
    Time("UCPTchangeDim", "1.0"),
};
// The shared start of the LMD, HEA, DIU and LDA lists. The lamp list repeats these eight entries
// in its own table, so a change meant for all actuators has to be made in both places.
constexpr std::array kDimmerCommon{
    Setting("UCPTpwrUpState", kOff),
    Setting("UCPTcomDnState", kOff),
    Time("UCPTonDelay", "0"),
    Time("UCPToffDelay", "0"),
    Time("UCPTautoOffTime", "0"),
    LookUpTable("UCPTlookUpTab"),
    Setting("UCPTovrStpState", kActualValue),
    Setting("UCPTdevScene", kNoFunction, 6),
};

// Concatenates property arrays at compile time in argument order, letting kinds share parts and
// still put their own entries in between.
template <std::size_t... N>
constexpr auto Join(const std::array<PropertySpec, N>&... parts) {
    // The size is the sum of the parts; for the LMD list that is 8 + 4 + 2 = 14. The fold over the
    // comma operator below runs left to right, which is what keeps the order.
    std::array<PropertySpec, (N + ...)> out{};
    std::size_t i = 0;
    (([&] {
         for (const auto& p : parts) out[i++] = p;
     }()),
     ...);
    return out;
}

constexpr auto kLmdProps =
    Join(kDimmerCommon, kDimTimes,
         std::array{Num("UCPTupperVoLmt", "10.0", 0, 10, 1), Num("UCPTlowerVoLmt", "1.0", 0, 10, 1)});
constexpr std::array kLmdNvs{
    NetworkVariableSpec{"nviDim", kSnvtSwitch, kReceiveTimeout},
    NetworkVariableSpec{"nvoDimFb", kSnvtSwitch, kFeedbackDelay},
};
constexpr ObjectSpec kLmd{"LMD", kTypeLamp, kLmdProps, kLmdNvs};

// Inversion is added here because the common part leaves it out; unlike the other three users of
// that part, heating has no dim times.
constexpr auto kHeaProps =
    Join(kDimmerCommon, std::array{Time("UCPTpwmPeriod", "60"), State("SCPTinvrtOut", "ST_OFF")});
// Heating needs its own input list, as its variable has a type property besides the timeout.
constexpr std::array kHeatingInputProps{Time("SCPTmaxRcvTime", "0"), NvTypeOf("SCPTnvType")};
constexpr std::array kHeaNvs{
    NetworkVariableSpec{"nviHeat", kSnvtSwitch, kHeatingInputProps},
    NetworkVariableSpec{"nvoHeatFb", kSnvtSwitch, kFeedbackDelay},
};
constexpr ObjectSpec kHea{"HEA", kTypeHeating, kHeaProps, kHeaNvs};

// The output limit goes between the common part and the dim times, which is why those are two
// separate arrays.
constexpr auto kDiuProps = Join(kDimmerCommon, std::array{Percent("SCPTmaxOut", "100.0")}, kDimTimes);
constexpr std::array kDiuNvs{
    NetworkVariableSpec{"nviUniDim", kSnvtSwitch, kReceiveTimeout},
    NetworkVariableSpec{"nvoUniDimFb", kSnvtSwitch, kFeedbackDelay},
};
constexpr ObjectSpec kDiu{"DIU", kTypeLamp, kDiuProps, kDiuNvs};

constexpr auto kLdaProps =
    Join(kDimmerCommon, std::array{Percent("SCPTmaxOut", "100.0"), Percent("UCPTminOut", "10.0")}, kDimTimes);
constexpr std::array kDaliStatusProps{Time("SCPTmaxSendTime", "0.0"), NvTypeOf("SCPTnvType")};
// The only actuator with more than an input and a feedback variable: it also has a scene input and
// two outputs for fault and status.
constexpr std::array kLdaNvs{
    NetworkVariableSpec{"nviDali", kSnvtSwitch, kReceiveTimeout},
    NetworkVariableSpec{"nvoDaliFb", kSnvtSwitch, kFeedbackDelay},
    NetworkVariableSpec{"nviDaliScene", kSnvtScene, kNone},
    NetworkVariableSpec{"nvoDaliFault", kSnvtSwitch, kNone},
    NetworkVariableSpec{"nvoDaliStatus", kSnvtSwitch, kDaliStatusProps},
};
constexpr ObjectSpec kLda{"LDA", kTypeLamp, kLdaProps, kLdaNvs};

// ---- sunblind and weather blocks ----
constexpr std::array kSunblindHead{
    Setting("UCPTsafePos", "SET_STATE 0.0 180.00"),
    Num("UCPTmaxWindSpd", "10.0", 0, kTimeMax, 1),
    Time("UCPTwndAlarmSTm", "5"),
    Minutes("UCPTwndAlarmRTm", "10"),
    Minutes("UCPTfrstAlarmRTm", "10"),
    State("UCPTsafeRstPos", "ST_OFF"),
    State("SCPTinvrtOut", "ST_OFF"),
    Setting("UCPTpwrUpState", kNoFunction),
    Num("UCPTminTrnRndTm", "0.5", 0, 10, 1),
};
// Split from the head so that SBA can insert one property between the two parts.
constexpr std::array kSunblindTail{
    Time("UCPTupDrvTime", "60"),    Time("UCPTdnDrvTime", "60"),    Time("UCPTdrvTmOffset", "0"),
    Time("UCPTlamTurnTime", "1.5"), Angle("UCPTlamUpAngle", "180"), Angle("UCPTlamDnAngle", "-180"),
    Angle("UCPTdnEndAngle", "0"),
};
// Nine head entries, the automatic drive time and seven tail entries make 17 properties; SBD goes
// without the middle one and has 16.
constexpr auto kSbaProps = Join(kSunblindHead, std::array{State("UCPTautoDrvTime", "ST_ON")}, kSunblindTail);
constexpr auto kSbdProps = Join(kSunblindHead, kSunblindTail);
constexpr std::array kSunblindNvs{
    NetworkVariableSpec{"nviBlind", kSnvtSetting, kReceiveTimeout},
    NetworkVariableSpec{"nvoBlindFb", kSnvtSetting, kFeedbackDelay},
};
constexpr ObjectSpec kSba{"SBA", kTypeSunblind, kSbaProps, kSunblindNvs};
constexpr ObjectSpec kSbd{"SBD", kTypeSunblind, kSbdProps, kSunblindNvs};

constexpr std::array kControllerProps{
    Setting("UCPTvisorPos", "SET_STATE 100.0 0.00"),
    Setting("UCPTheatPos", "SET_STATE 100.0 -180.00"),
    Num("UCPTvisorLux", "30000", 0, 65534, 0),
    Num("UCPTheatTemp", "25", -40, 100, 1),
    Time("UCPTautoSetTm", "60"),
    Time("UCPTautoRstTm", "600"),
    Minutes("UCPTautoActTm", "30"),
    Setting("UCPTovrStpState", kActualValue),
    Setting("UCPTdevScene", kNoFunction, 6),
};
// These variables carry no properties; the controller's times and limits belong to the object
// itself.
constexpr std::array kControllerNvs{
    NetworkVariableSpec{"nviLux", kSnvtLux, kNone},
    NetworkVariableSpec{"nviTemp", kSnvtTempP, kNone},
    NetworkVariableSpec{"nvoBlindCtrl", kSnvtSetting, kNone},
};
constexpr ObjectSpec kSbc{"SBC", kTypeSunblindController, kControllerProps, kControllerNvs};

// The receive timeout is a property of the object here, not of the two input variables as with the
// actuators.
constexpr std::array kWeatherProps{Time("SCPTmaxRcvTime", "0")};
constexpr std::array kWeatherNvs{
    NetworkVariableSpec{"nviWindSpeed", kSnvtSpeed, kNone},
    NetworkVariableSpec{"nviFrostRain", kSnvtSwitch, kNone},
};
constexpr ObjectSpec kWet{"WET", kTypeWeather, kWeatherProps, kWeatherNvs};

// A spare object that holds a place in the four-switch layout; no load reads it.
constexpr ObjectSpec kSpare{"SPR", kTypeSpare, kNone, kNoNvs};

// The list SpecOfKind searches, so a new block kind must be added here or its lookup throws. The
// size has to grow with it: a size larger than the list would leave null pointers that the search
// dereferences.
constexpr std::array<const ObjectSpec*, 14> kBlockKinds{&kSwi, &kSrc, &kSce, &kOcc, &kLma, &kLmd, &kHea,
                                                        &kDiu, &kLda, &kSba, &kSbd, &kSbc, &kWet, &kSpare};

// Appends count blocks of one kind for a slot, numbered from 0 on each call. A negative typeNumber
// takes the number from the kind's table.
void AddBlocks(std::vector<BlockSlot>& out, std::string_view kind, int count, int slot, int typeNumber = -1) {
    const int type = typeNumber >= 0 ? typeNumber : SpecOfKind(kind).typeNumber;
    for (int j = 0; j < count; ++j) out.push_back({kind, type, slot, j});
}

// The standard layout: each slot's blocks in slot order, the weather block with the first
// blind module, behind its controllers.
std::vector<BlockSlot> StandardOrder(std::string_view digits) {
    // These two exceptions compare the whole digit string, so hex letters must already be in upper
    // case: "248a" would get eight switches. With "248A" both the SWI module in slot 0 and the SRC
    // module in slot 2 get six.
    const bool noSceneNoOcc = digits == "2233";
    const int switches = digits == "248A" ? 6 : 8;
    // Lives outside the loop because a device gets one weather block however many blind modules it
    // has.
    bool weatherPlaced = false;
    std::vector<BlockSlot> out;
    for (int s = 0; s < static_cast<int>(digits.size()); ++s) {
        switch (ModuleTypeOfDigit(digits[s])) {
            case 2:
                AddBlocks(out, "SWI", switches, s);
                if (!noSceneNoOcc) {
                    AddBlocks(out, "SCE", 1, s);
                    AddBlocks(out, "OCC", 1, s);
                }
                break;
            case 3:
                AddBlocks(out, "LMA", 4, s);
                break;
            case 4:
            case 7:
                // Types 4 and 7 differ only in the blind kind, SBA or SBD. For "4700" the result
                // is two SBA, two SBC and the WET for slot 0, then two SBD and two SBC for slot 1.
                AddBlocks(out, ModuleTypeOfDigit(digits[s]) == 4 ? "SBA" : "SBD", 2, s);
                AddBlocks(out, "SBC", 2, s);
                if (!weatherPlaced) AddBlocks(out, "WET", 1, s);
                weatherPlaced = true;
                break;
            case 5:
                AddBlocks(out, "LMD", 2, s);
                break;
            case 6:
                AddBlocks(out, "HEA", 4, s);
                break;
            case 8:
                AddBlocks(out, "SRC", switches, s);
                // No test for "2233" is needed here, as those digits contain no module of type 8.
                AddBlocks(out, "SCE", 1, s);
                AddBlocks(out, "OCC", 1, s);
                break;
            case 9:
                AddBlocks(out, "DIU", 2, s);
                break;
            case 10:
                AddBlocks(out, "LDA", 2, s);
                break;
            default:
                break;  // empty slot or a module the device does not know
        }
    }
    return out;
}

// The four-switch template. Its loader takes a module's first four switches (type 23200) in a row
// and looks for its second four (23201) from twelve places after the first of them on, and the next
// module's first four right behind this module's. So the modules go in runs of three: their first
// groups, then their second groups. A run of fewer than three leaves places open before its second
// groups; the scene and occupancy blocks fill them, spare objects what they cannot, and otherwise
// the scene and occupancy blocks follow the last run.
std::vector<BlockSlot> FourSwitchOrder(std::string_view digits) {
    constexpr int kRun = 3;
    // Only modules of type 2 take part; other digits add no blocks to this layout.
    std::vector<int> inputSlots;
    for (int s = 0; s < static_cast<int>(digits.size()); ++s)
        if (ModuleTypeOfDigit(digits[s]) == 2) inputSlots.push_back(s);
    // Prepared up front in slot order, then used up through nextOfScenes by the runs that have
    // open places. The vector must not change after that iterator is taken.
    std::vector<BlockSlot> sceneAndOccupancy;
    for (int s : inputSlots) {
        AddBlocks(sceneAndOccupancy, "SCE", 1, s);
        AddBlocks(sceneAndOccupancy, "OCC", 1, s);
    }
    std::vector<BlockSlot> out;
    auto nextOfScenes = sceneAndOccupancy.begin();
    for (std::size_t first = 0; first < inputSlots.size(); first += kRun) {
        // One past the run's last module; the final run may hold fewer than three.
        const std::size_t last = std::min(first + kRun, inputSlots.size());
        for (std::size_t m = first; m < last; ++m) AddBlocks(out, "SWI", 4, inputSlots[m]);
        // Each module short of three leaves four places: a run of two has 4 open, a run of one has
        // 8.
        const int open = 4 * (kRun - static_cast<int>(last - first));
        // For "2000" there are 8 open places and 2 blocks to fill them, so 6 spares follow the
        // four switches and the second group starts at place 12. For "2200" four blocks fill the 4
        // places without a spare.
        const int filled = std::min(open, static_cast<int>(sceneAndOccupancy.end() - nextOfScenes));
        // The spares come first, but only the total matters for the distance to the second group.
        // Dropping them would pull that group closer than the twelve places its loader counts.
        AddBlocks(out, "SPR", open - filled, inputSlots[first]);
        out.insert(out.end(), nextOfScenes, nextOfScenes + filled);
        nextOfScenes += filled;
        // Pushed by hand because AddBlocks would number from 0 again. Going on with 4 to 7 keeps
        // the object names distinct and gives these switches inputs E to H.
        for (std::size_t m = first; m < last; ++m)
            for (int j = 4; j < 8; ++j) out.push_back({"SWI", kTypeSwitchSecond, inputSlots[m], j});
    }
    // Full runs have no open places, so "2220" reaches this point with its six scene and occupancy
    // blocks unused and gets them after its 24 switches.
    out.insert(out.end(), nextOfScenes, sceneAndOccupancy.end());
    return out;
}

}  // namespace

// Only four types have a text; any other index gives an empty one instead of an error.
std::string_view NvTypeText(int snvtIndex) {
    switch (snvtIndex) {
        case kSnvtLevPercent:
            return kNvTypeText81;
        case kSnvtState:
            return kNvTypeText83;
        case kSnvtSwitch:
            return kNvTypeText95;
        case kSnvtSetting:
            return kNvTypeText117;
        default:
            return "";
    }
}

// An index used in the tables above needs a case here, otherwise its variables are created with an
// empty type name.
std::string_view SnvtName(int snvtIndex) {
    switch (snvtIndex) {
        case kSnvtLevPercent:
            return "SNVT_lev_percent";
        case kSnvtState:
            return "SNVT_state";
        case kSnvtSwitch:
            return "SNVT_switch";
        case kSnvtSetting:
            return "SNVT_setting";
        case kSnvtSpeed:
            return "SNVT_speed";
        case kSnvtLux:
            return "SNVT_lux";
        case kSnvtObjRequest:
            return "SNVT_obj_request";
        case kSnvtObjStatus:
            return "SNVT_obj_status";
        case kSnvtTempP:
            return "SNVT_temp_p";
        case kSnvtOccupancy:
            return "SNVT_occupancy";
        case kSnvtScene:
            return "SNVT_scene";
        default:
            return "";
    }
}

const ObjectSpec& NodeObjectSpec() {
    return kNode;
}
const ObjectSpec& DeviceObjectSpec() {
    return kDevice;
}

// Node and device kinds are checked separately because the block list does not hold them. The
// reference points to a constant with static lifetime, so callers may keep it. An unknown kind
// throws std::out_of_range.
const ObjectSpec& SpecOfKind(std::string_view kind) {
    if (kind == kNode.kind) return kNode;
    if (kind == kDevice.kind) return kDevice;
    for (const ObjectSpec* spec : kBlockKinds)
        if (spec->kind == kind) return *spec;
    throw std::out_of_range("unknown block kind " + std::string(kind));
}

// An empty result is the sign of a malformed ID, which callers test for. "0123456789ABCDEF" gives
// "6789"; letters keep the case they came in.
std::string ModuleDigitsOf(std::string_view programId) {
    if (programId.size() != 16) return "";
    for (char c : programId)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "";
    return std::string(programId.substr(6, 4));
}

// The module type is simply the digit's hexadecimal value, so 'A' is type 10 in the layouts above.
int ModuleTypeOfDigit(char digit) {
    return text::HexDigitValue(digit);
}

// The prefix must match exactly; anything else, including an empty name, gets the standard layout.
std::vector<BlockSlot> BlockOrder(std::string_view moduleDigits, std::string_view templatePrefix) {
    return templatePrefix == "FF222010" ? FourSwitchOrder(moduleDigits) : StandardOrder(moduleDigits);
}

// The initial text of one value; arrays repeat it per element. The block index matters only for
// the input map of switch blocks.
std::string DefaultText(const ObjectSpec& object, const PropertySpec& property, int blockIndex) {
    // The type text is that of SNVT_switch whichever object or variable the property belongs to.
    if (property.shape == Shape::NvType) return std::string(NvTypeText(kSnvtSwitch));
    // A switch block drives both commands from its own input (A for block 0, B for block 1, ...).
    if ((object.kind == "SWI" || object.kind == "SRC") && property.name == "UCPTmapInput") {
        std::string flags(kNoFlags16);
        // The remainder keeps the input within 0 to 7, so the second flag lies at character 30 at
        // most, the last one of the text.
        const int input = blockIndex % 8;
        // Block 2 sets characters 4 and 20, which are flags 2 and 10: the same input in the first
        // and in the second group of eight.
        flags[2 * input] = '1';
        flags[2 * (input + 8)] = '1';
        return flags;
    }
    return std::string(property.defaultValue);
}

// "0123456789ABCDEF" gives "HV678910"; a malformed ID gives an empty name.
std::string DefaultTemplateName(std::string_view programId) {
    const std::string digits = ModuleDigitsOf(programId);
    return digits.empty() ? std::string() : "HV" + digits + "10";
}

// Without a bracket find returns npos and the whole name is kept. A blank before the bracket stays
// in the prefix, so "FF222010 [x]" would not select the four-switch layout.
std::string TemplatePrefix(std::string_view templateName) {
    return std::string(templateName.substr(0, templateName.find('[')));
}

}  // namespace tavex::lns::sim
