#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavex::values {

// Four raw bytes of a push-button command property (SNVT_setting layout): function, setting in
// 0.5 % steps (200 = 100 %), rotation as a signed 16-bit number in 1/50 degree, high byte first.
using CommandValue = std::array<std::uint8_t, 4>;

// List index of a command selector.
using CommandCode = std::int32_t;
inline constexpr CommandCode kCommandNoAction = 0;      // FE 00 00 00
inline constexpr CommandCode kCommandOff = 1;           // 00 00 00 00
inline constexpr CommandCode kCommandOn = 2;            // 01 00 00 00
inline constexpr CommandCode kCommandDown = 3;          // 02 C8 23 28
inline constexpr CommandCode kCommandUp = 4;            // 03 C8 23 28
inline constexpr CommandCode kCommandStop = 5;          // 04 00 00 00
inline constexpr CommandCode kCommandDownEndAngle = 6;  // 02 FF 7F FF
inline constexpr CommandCode kCommandValue = 7;         // 05, setting, rotation high, rotation low
inline constexpr CommandCode kCommandRefDrive = 8;      // 05 FF 7F FF
inline constexpr CommandCode kCommandInvalid = 9;       // FF 00 00 00
inline constexpr CommandCode kCommandUserDefined = 10;  // any other bytes

// CommandCode of four command bytes; function 05 is always 7 or 8, never 10.
CommandCode DecodeCommand(const CommandValue& value);
// The same for a raw value as LNS hands it out: the first four bytes count; nullopt for fewer than
// four, so the caller keeps what its table held.
std::optional<CommandCode> DecodeRawCommand(std::span<const std::uint8_t> raw);

// Bytes of a command code. Code 7 reads the setting (whole percent 0 to 127) and the rotation
// (whole degrees -655 to 655) texts with the decimal separator, halves to even; code 10 gives the
// device's own bytes; any other code gives four zero bytes. nullopt (nothing to write) when code 7
// has a text that is no number or lies outside its range. Other codes never read the texts.
std::optional<CommandValue> EncodeCommand(CommandCode code, std::string_view setting,
                                          std::string_view rotation, char decimalSeparator,
                                          const CommandValue& deviceValue);

// Entry k of an SWI/SRC block record that holds a command: CommandSet 0 (first command) with event
// 0 to 4 gives k1 to k5, set 1 gives k6 to k10, set 2 (default after reset) gives k19 whatever the
// event; anything else nullopt.
std::optional<int> CommandEntryForSet(int set, int event);
// The same for the set texts of the readers: "ST" or "ND" with event 0 to 4; event 5 gives k19
// whatever the set text. Exact comparison.
std::optional<int> CommandEntryForSetText(std::string_view set, int event);

// Setting in whole percent (byte 1 / 2, halves to even): 0 to 128. nullopt for fewer than 2 bytes.
std::optional<std::int32_t> GetCommandSetting(std::span<const std::uint8_t> raw);
// Rotation in whole degrees (signed bytes 2..3 / 50, halves to even): -655 to 655. nullopt for
// fewer than 4 bytes.
std::optional<std::int32_t> GetCommandRotation(std::span<const std::uint8_t> raw);

}  // namespace tavex::values
