#pragma once
#include <cstdint>
#include <string>

namespace tavex::service::download {

// One explicit-message request and its reply with the opened device (the service transaction).
class MessageExchange {
  public:
    virtual ~MessageExchange() = default;
    // Sets up the device's message point and request message for this procedure; false with the
    // failure's number and description, after which every exchange fails.
    virtual bool SetUpMessagePoint(std::int32_t& errorNumber, std::string& errorDescription) = 0;
    // True when a reply came: its code and data (hex text). False with the error number and
    // description; the reply is then 0 and "". Shows nothing, repeats nothing.
    virtual bool ExchangeMessage(std::int16_t code, const std::string& data, std::int16_t& replyCode,
                                 std::string& replyData, std::int32_t& errorNumber,
                                 std::string& errorDescription) = 0;
};

// What the download needs of the opened device. Calls may throw lns::LnsError.
class DownloadDevice {
  public:
    virtual ~DownloadDevice() = default;
    virtual std::string Name() const = 0;
    virtual std::string NeuronId() const = 0;
    virtual bool Commissioned() const = 0;
    virtual std::int32_t State() const = 0;
    virtual void SetState(std::int32_t state) = 0;
    // The state of the LNS system that holds the device.
    virtual std::int32_t SystemState() const = 0;
    // Called when the device answers an open request with 80h, before the channel is opened again.
    virtual void RecoverFromBootRequest() = 0;
};

// What outlives one download run besides the service state (versions, TelegramTrace).
struct DownloadSession {
    // The main version found at the start of the last run, for its closing line.
    std::string PreviousMainVersion;
    // The progress marks of the log box written so far; they alternate over every run.
    std::int32_t ProgressDots = 0;
};

// The bounds of the loops a run repeats without asking the user.
struct DownloadLimits {
    int safePositionPolls = 40;  // about a minute at 1.5 s a poll
    int automaticRestarts = 5;   // restarts and repeated open requests of one run together
};

inline constexpr std::int32_t kDeviceConfiguredOnline = 4;
inline constexpr std::int32_t kDeviceConfiguredOffline = 6;
inline constexpr std::int32_t kDeviceSoftOffline = 12;
inline constexpr std::int32_t kSystemOnline = 4;

}  // namespace tavex::service::download
