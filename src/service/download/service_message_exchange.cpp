/*
 * Adapts the service transaction's free functions to the download's exchange interface, with every
 * call working on the same ServiceState. Only the set-up is given the device; an exchange passes
 * just the shared state, code and data.
 */
#include "service/download/service_message_exchange.h"

#include "service/exchange_message.h"

namespace tavex::service::download {

bool ServiceMessageExchange::SetUpMessagePoint(std::int32_t& errorNumber, std::string& errorDescription) {
    const SetUpResult result = service::SetUpMessagePoint(s_, device_.get());
    errorNumber = static_cast<std::int32_t>(result.errorNumber);
    errorDescription = result.errorDescription;
    return result.ok;
}

bool ServiceMessageExchange::ExchangeMessage(std::int16_t code, const std::string& data,
                                             std::int16_t& replyCode, std::string& replyData,
                                             std::int32_t& errorNumber, std::string& errorDescription) {
    // The service function reports an unsigned number, so it lands in a local first and is then
    // cast to the port's signed type, on failure as well as success.
    std::uint32_t number = 0;
    const bool ok = service::ExchangeMessage(s_, code, data, replyCode, replyData, number, errorDescription);
    errorNumber = static_cast<std::int32_t>(number);
    return ok;
}

}  // namespace tavex::service::download
