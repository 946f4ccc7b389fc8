/*
 * Lets the download talk to a device through the MessageExchange interface while the work runs on
 * the service's shared state. The object holds that state by reference and the device by shared
 * pointer.
 */
#pragma once
#include <memory>

#include "platform/lns/lns.h"
#include "service/download/download_ports.h"
#include "service/service_state.h"

namespace tavex::service::download {

// The download's exchanges through the service transaction: the shared message point of the device.
class ServiceMessageExchange : public MessageExchange {
  public:
    ServiceMessageExchange(ServiceState& s, std::shared_ptr<lns::AppDevice> device)
        : s_(s), device_(std::move(device)) {}
    bool SetUpMessagePoint(std::int32_t& errorNumber, std::string& errorDescription) override;
    bool ExchangeMessage(std::int16_t code, const std::string& data, std::int16_t& replyCode,
                         std::string& replyData, std::int32_t& errorNumber,
                         std::string& errorDescription) override;

  private:
    // Not owned: the ServiceState must outlive this object, whereas the shared pointer below keeps
    // the device alive by itself.
    ServiceState& s_;
    std::shared_ptr<lns::AppDevice> device_;
};

}  // namespace tavex::service::download
