#pragma once
#include <cstdint>
#include <string>

#include "platform/lns/lns.h"
#include "service/service_state.h"

namespace tavex::service {

// One request and its reply over the shared message point (s.MessagePoint and
// RequestMessage): code and data (hexadecimal text, two digits a byte) go out, the reply's code and
// data come back. True when a reply was received; false when the platform failed, with the
// failure's number and description (replyCode 0, replyData ""). It shows nothing, logs nothing,
// neither repeats nor times out, and never throws: every judgement of the reply is the caller's.
// The firmware download calls it for each telegram just as the other procedures do.
bool ExchangeMessage(ServiceState& s, std::int16_t code, const std::string& data, std::int16_t& replyCode,
                     std::string& replyData, std::uint32_t& errorNumber, std::string& errorDescription);

// The same exchange with its outcome in one value.
struct Exchange {
    std::int16_t code = 0;  // the request
    std::string data;
    bool ok = false;  // the reply
    std::int16_t replyCode = 0;
    std::string replyData;
    std::uint32_t errorNumber = 0;
    std::string errorDescription;
};
Exchange Send(ServiceState& s, std::int16_t code, const std::string& data);

// The set-up every procedure does before its first request: MessagePoint := the device's message
// monitor point 0, RequestMessage := its request message. A failure (an error, or no request
// object: number 0 and "") leaves neither of an earlier procedure in use.
struct SetUpResult {
    bool ok = true;
    bool raised = false;  // the failure was an error of the platform (not a missing object)
    std::uint32_t errorNumber = 0;
    std::string errorDescription;
};
SetUpResult SetUpMessagePoint(ServiceState& s, lns::AppDevice* device);

// Adds one exchange to s.TelegramTrace: the request code in decimal, the request data, the
// reply code in decimal and the reply data, then CR LF when endLine.
void AppendTelegramTrace(ServiceState& s, const std::string& requestCode, const std::string& requestData,
                         const std::string& replyCode, const std::string& replyData, bool endLine);
void TraceExchange(ServiceState& s, const Exchange& exchange, bool endLine = true);

}  // namespace tavex::service
