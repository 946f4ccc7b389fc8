#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavex::com {

// An error raised through a late-bound interface: number, source and description. A class that
// raises its own error n reaches the caller as 0x800A0000 | n (see MakeUserErrorNumber).
class AutomationError : public std::runtime_error {
  public:
    AutomationError(std::uint32_t number, std::string source, std::string description)
        : std::runtime_error(description),
          number_(number),
          source_(std::move(source)),
          description_(std::move(description)) {}

    std::uint32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    // The low 16 bits, by which callers tell errors apart.
    std::uint16_t Code() const { return static_cast<std::uint16_t>(number_ & 0xFFFF); }
    // The number as a late-bound caller sees it: n for a class's own error 0x800A0000 | n, the full
    // 32-bit number for every other error. The host prints this, so the plug-in's errors appear as
    // 20000..20006.
    std::int64_t UserNumber() const {
        return (number_ & 0xFFFF0000u) == 0x800A0000u ? static_cast<std::int64_t>(number_ & 0xFFFF)
                                                      : static_cast<std::int64_t>(number_);
    }

  private:
    std::uint32_t number_;
    std::string source_;
    std::string description_;
};

// Error numbers. A class raises its own error n (for the plug-in 20000..20006) by throwing
// AutomationError(MakeUserErrorNumber(n), source, description). A class that throws a bare n below
// 0x10000 is treated alike: the object layer (in-process wrapper and channel server) turns it into
// 0x800A0000 | n before the caller sees it, so a caller always gets the full number in Number() and
// n in UserNumber(), in-process and across the channel alike.
constexpr std::uint32_t MakeUserErrorNumber(std::uint32_t n) {
    return 0x800A0000u | (n & 0xFFFF);
}
constexpr std::uint32_t NormalizeErrorNumber(std::uint32_t n) {
    return n < 0x10000u ? MakeUserErrorNumber(n) : n;
}

// Well-known failures of the object layer itself.
constexpr std::uint32_t kErrClassNotRegistered = 0x80040154u;
constexpr std::uint32_t kErrUnknownMember = 0x80020006u;
constexpr std::uint32_t kErrTypeMismatch = 0x80020005u;
constexpr std::uint32_t kErrBadArgCount = 0x8002000Eu;
constexpr std::uint32_t kErrMemberNotFound = 0x80020003u;     // the member has no such kind of access
constexpr std::uint32_t kErrOverflow = 0x800A0006u;           // a number does not fit
constexpr std::uint32_t kErrModuleNotFound = 0x8007007Eu;     // the class library cannot be loaded
constexpr std::uint32_t kErrProcNotFound = 0x8007007Fu;       // the library exports no TavexCreateObject
constexpr std::uint32_t kErrServerExecFailure = 0x80080005u;  // the local server cannot be started
constexpr std::uint32_t kErrDisconnected = 0x80010108u;       // the local server ended or closed the channel
constexpr std::uint32_t kErrBadReply = 0x8000FFFFu;           // a malformed message on the channel
constexpr std::uint32_t kErrInvalidArg = 0x80070057u;         // a malformed request
constexpr std::uint32_t kErrFail = 0x80004005u;               // a failure that carried no number

// The source of the object layer's own errors.
inline constexpr const char* kObjectLayerSource = "tavex.com";

}  // namespace tavex::com
