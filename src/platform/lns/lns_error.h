#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavex::lns {

// A failure of the object server: a 32-bit number and a description. Callers tell failures apart by
// the low 16 bits (Code()).
class LnsError : public std::runtime_error {
  public:
    LnsError(std::uint32_t number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}

    std::uint32_t Number() const { return number_; }
    std::uint16_t Code() const { return static_cast<std::uint16_t>(number_ & 0xFFFFu); }
    const std::string& Description() const { return description_; }

  private:
    std::uint32_t number_;
    std::string description_;
};

// Object-server failures travel as 0x8004xxxx with the server's own code in the low word.
constexpr std::uint32_t MakeLnsErrorNumber(std::uint16_t code) {
    return 0x80040000u | code;
}

namespace err {
// Codes relied on by the plug-in.
inline constexpr std::uint16_t kDeviceNotReachable = 1026;
inline constexpr std::uint16_t kTypeChangeRefused = 1257;
inline constexpr std::uint16_t kNotReachableByMessage = 18415;
// A value of an extension item that was never written.
inline constexpr std::uint32_t kExtensionValueNotSet = 0x8004426Eu;
// Codes of this server's own, for everything else.
inline constexpr std::uint16_t kItemNotFound = 4001;
inline constexpr std::uint16_t kValueRejected = 4002;
inline constexpr std::uint16_t kNotOpen = 4003;
inline constexpr std::uint16_t kDatabase = 4004;
inline constexpr std::uint16_t kBadArgument = 4005;
inline constexpr std::uint16_t kDuplicateName = 4006;
inline constexpr std::uint16_t kObjectRemoved = 4007;
inline constexpr std::uint16_t kImportFailed = 4008;
}  // namespace err

[[noreturn]] void ThrowLns(std::uint16_t code, const std::string& description);

}  // namespace tavex::lns
