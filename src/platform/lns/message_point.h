#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lns/lns_object.h"

namespace tavex::lns {

class AppDevice;

// An explicit message: a message code and data bytes. DataText is the data as upper-case hex
// digits, two a byte, without separators ("A501"); SetDataText accepts either letter case and
// refuses anything else with LnsError (err::kBadArgument).
class Message {
  public:
    Message() = default;
    Message(std::int16_t code, std::vector<std::uint8_t> data) : code_(code), data_(std::move(data)) {}

    std::int16_t Code() const { return code_; }
    void SetCode(std::int16_t code) { code_ = code; }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    void SetData(std::vector<std::uint8_t> data) { data_ = std::move(data); }
    std::string DataText() const;
    void SetDataText(const std::string& hex);

  private:
    std::int16_t code_ = 0;
    std::vector<std::uint8_t> data_;
};

// Answers explicit messages for the devices of a server (the simulated base module). It may throw
// LnsError to make the exchange fail.
class MessageResponder {
  public:
    virtual ~MessageResponder() = default;
    virtual Message Respond(const std::shared_ptr<AppDevice>& device, const Message& request) = 0;
};

// A device's message monitor point.
class MsgMonitorPoint {
  public:
    explicit MsgMonitorPoint(std::shared_ptr<AppDevice> device) : device_(std::move(device)) {}
    // The request message of this point; the same object on every call.
    std::shared_ptr<Message> RequestMessage();
    // Sends the request and waits for the reply. Fails with low word err::kNotReachableByMessage when
    // the device is not reachable or no responder is installed.
    std::shared_ptr<Message> SendAndWait(const Message& request);
    const std::shared_ptr<AppDevice>& Device() const { return device_; }

  private:
    std::shared_ptr<AppDevice> device_;
    std::shared_ptr<Message> request_;
};

}  // namespace tavex::lns
