/*
 * Converts four-byte commands to selector codes and back, and finds the record entry in which a
 * command is held. Decoding branches on the function byte and then compares the other three bytes
 * with fixed patterns. Encoding copies a table row chosen by code, except for the value command,
 * which is put together from two texts. The patterns and the table have to agree, or a written
 * command would be read back under another code.
 */
#include "values/command_value.h"

#include "values/number_text.h"
#include "values/rotation_byte.h"

namespace tavex::values {

namespace {

// C8 is 200, which is 100 * 2; 23 28 is 9000, which is 180 * 50.
constexpr std::array<std::uint8_t, 3> kFullDrive{0xC8, 0x23, 0x28};  // 100 %, 180 degrees
constexpr std::array<std::uint8_t, 3> kMarker{0xFF, 0x7F, 0xFF};     // 255, 32767
constexpr std::array<std::uint8_t, 3> kZero{0x00, 0x00, 0x00};

// Fixed bytes of the codes 0 to 9 (code 7 carries its own setting and rotation).
constexpr std::array<CommandValue, 10> kFixedBytes{{
    {0xFE, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00},
    {0x01, 0x00, 0x00, 0x00},
    {0x02, 0xC8, 0x23, 0x28},
    {0x03, 0xC8, 0x23, 0x28},
    {0x04, 0x00, 0x00, 0x00},
    {0x02, 0xFF, 0x7F, 0xFF},
    {0x05, 0x00, 0x00, 0x00},
    {0x05, 0xFF, 0x7F, 0xFF},
    {0xFF, 0x00, 0x00, 0x00},
}};

// Valid events are 0 to 4; CommandEntryForSetText also uses this count itself, 5, as the event
// number of the default entry.
constexpr int kCommandCount = 5;  // events per command set
constexpr int kDefaultEntry = 19;

}  // namespace

CommandCode DecodeCommand(const CommandValue& value) {
    const std::array<std::uint8_t, 3> rest{value[1], value[2], value[3]};
    switch (value[0]) {
        case 0x00:
            return rest == kZero ? kCommandOff : kCommandUserDefined;
        case 0x01:
            return rest == kZero ? kCommandOn : kCommandUserDefined;
        case 0x02:
            if (rest == kFullDrive) return kCommandDown;
            return rest == kMarker ? kCommandDownEndAngle : kCommandUserDefined;
        case 0x03:
            return rest == kFullDrive ? kCommandUp : kCommandUserDefined;
        case 0x04:
            return rest == kZero ? kCommandStop : kCommandUserDefined;
        case 0x05:
            return rest == kMarker ? kCommandRefDrive : kCommandValue;
        case 0xFE:
            return rest == kZero ? kCommandNoAction : kCommandUserDefined;
        case 0xFF:
            return rest == kZero ? kCommandInvalid : kCommandUserDefined;
        default:
            return kCommandUserDefined;
    }
}

std::optional<CommandCode> DecodeRawCommand(std::span<const std::uint8_t> raw) {
    if (raw.size() < 4) return std::nullopt;
    return DecodeCommand(CommandValue{raw[0], raw[1], raw[2], raw[3]});
}

std::optional<CommandValue> EncodeCommand(CommandCode code, std::string_view setting,
                                          std::string_view rotation, char decimalSeparator,
                                          const CommandValue& deviceValue) {
    // Code 10 has to leave before the table lookup, because kFixedBytes ends at index 9.
    if (code == kCommandUserDefined) return deviceValue;
    if (code < 0 || code > kCommandUserDefined) return CommandValue{};
    if (code != kCommandValue) return kFixedBytes[code];

    auto percent = values::ReadWholeNumber(setting, decimalSeparator);
    auto degrees = values::ReadWholeNumber(rotation, decimalSeparator);
    // The limit keeps the doubled percentage within one byte: 127 gives 254. An encoded value
    // therefore never has FF as its setting byte and cannot be decoded as kCommandRefDrive.
    if (!percent || !degrees || *percent < 0 || *percent > 127) return std::nullopt;
    auto rotationBytes = RotationBytes(*degrees);
    if (!rotationBytes) return std::nullopt;
    // "50" and "-90" give 05 64 EE 6C: 50 * 2 is 100, and -90 * 50 is -4500.
    return CommandValue{0x05, static_cast<std::uint8_t>(*percent * 2), (*rotationBytes)[0],
                        (*rotationBytes)[1]};
}

std::optional<int> CommandEntryForSet(int set, int event) {
    if (set == 2) return kDefaultEntry;
    if (event < 0 || event >= kCommandCount) return std::nullopt;
    if (set == 0) return 1 + event;
    if (set == 1) return 6 + event;
    return std::nullopt;
}

std::optional<int> CommandEntryForSetText(std::string_view set, int event) {
    // Must come first, since CommandEntryForSet refuses event 5 for sets 0 and 1.
    if (event == kCommandCount) return kDefaultEntry;
    if (set == "ST") return CommandEntryForSet(0, event);
    if (set == "ND") return CommandEntryForSet(1, event);
    return std::nullopt;
}

std::optional<std::int32_t> GetCommandSetting(std::span<const std::uint8_t> raw) {
    if (raw.size() < 2) return std::nullopt;
    // Dividing by 2.0 keeps the half for the rounding: 5 gives 2.5 and then 2, 7 gives 3.5 and
    // then 4.
    return static_cast<std::int32_t>(values::RoundHalfEven(raw[1] / 2.0));
}

std::optional<std::int32_t> GetCommandRotation(std::span<const std::uint8_t> raw) {
    if (raw.size() < 4) return std::nullopt;
    // The 16-bit signed cast restores the sign: EE 6C is 61036 unsigned, -4500 signed, thus -90
    // degrees.
    auto field = static_cast<std::int16_t>(static_cast<std::uint16_t>((raw[2] << 8) | raw[3]));
    return static_cast<std::int32_t>(values::RoundHalfEven(field / 50.0));
}

}  // namespace tavex::values
