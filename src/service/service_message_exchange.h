#pragma once
#include <memory>

#include "platform/lns/lns.h"
#include "service/download/download_ports.h"

namespace tavex::service {

// The download's message port on the shared service transaction: SetUpMessagePoint and
// ExchangeMessage of this folder, on the given device (the opened one).
class ServiceMessageExchange : public MessageExchange {
  public:
    explicit ServiceMessageExchange(std::shared_ptr<lns::AppDevice> device) : device_(std::move(device)) {}
    bool SetUpMessagePoint(std::int32_t& errorNumber, std::string& errorDescription) override;
    bool ExchangeMessage(std::int16_t code, const std::string& data, std::int16_t& replyCode,
                         std::string& replyData, std::int32_t& errorNumber,
                         std::string& errorDescription) override;

  private:
    std::shared_ptr<lns::AppDevice> device_;
};

}  // namespace tavex::service
