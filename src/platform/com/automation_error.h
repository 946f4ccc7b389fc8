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
        : std::runtime_error(description), number_(number), source_(std::move(source)),
          description_(std::move(description)) {}

    std::uint32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }
    // The low 16 bits, by which callers tell errors apart.
    std::uint16_t Code() const { return static_cast<std::uint16_t>(number_ & 0xFFFF); }

private:
    std::uint32_t number_;
    std::string source_;
    std::string description_;
};

constexpr std::uint32_t MakeUserErrorNumber(std::uint32_t n) { return 0x800A0000u | (n & 0xFFFF); }

// Well-known failures of the object layer itself.
constexpr std::uint32_t kErrClassNotRegistered = 0x80040154u;
constexpr std::uint32_t kErrUnknownMember = 0x80020006u;
constexpr std::uint32_t kErrTypeMismatch = 0x80020005u;
constexpr std::uint32_t kErrBadArgCount = 0x8002000Eu;

}  // namespace tavex::com
