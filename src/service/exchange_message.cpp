/*
 * Sends single request telegrams to a device and records them as text, with all shared state in
 * ServiceState. SetUpMessagePoint has to succeed first, as it stores the message point and the
 * request object that ExchangeMessage reuses. Send wraps an exchange in one value, which
 * TraceExchange can append to the trace. Platform errors come back as numbers and descriptions
 * instead of exceptions.
 */
#include "service/exchange_message.h"

#include "service/service_state.h"

namespace tavex::service {

bool ExchangeMessage(ServiceState& s, std::int16_t code, const std::string& data, std::int16_t& replyCode,
                     std::string& replyData, std::uint32_t& errorNumber, std::string& errorDescription) {
    replyCode = 0;
    replyData.clear();
    errorNumber = 0;
    errorDescription.clear();
    try {
        // Thrown inside the try, so a missing set-up is reported in the same way as a platform
        // error.
        if (!s.MessagePoint || !s.RequestMessage)
            lns::ThrowLns(lns::err::kNotOpen, "No message point is set up for the device.");
        s.RequestMessage->SetCode(code);
        s.RequestMessage->SetDataText(data);
        auto reply = s.MessagePoint->SendAndWait(*s.RequestMessage);
        if (!reply) lns::ThrowLns(lns::err::kNotReachableByMessage, "The device gave no reply.");
        // Replaced only when a reply arrives; after a failed send it still holds the earlier one.
        s.ReplyMessage = reply;
        replyCode = reply->Code();
        replyData = reply->DataText();
        return true;
    } catch (const lns::LnsError& error) {
        errorNumber = error.Number();
        errorDescription = error.Description();
    } catch (const std::exception& error) {
        errorNumber = lns::MakeLnsErrorNumber(lns::err::kBadArgument);
        errorDescription = error.what();
    }
    // Cleared again because Code() may have succeeded before DataText() threw, which would leave
    // half a reply.
    replyCode = 0;
    replyData.clear();
    return false;
}

Exchange Send(ServiceState& s, std::int16_t code, const std::string& data) {
    Exchange e;
    e.code = code;
    e.data = data;
    e.ok = ExchangeMessage(s, code, data, e.replyCode, e.replyData, e.errorNumber, e.errorDescription);
    return e;
}

SetUpResult SetUpMessagePoint(ServiceState& s, lns::AppDevice* device) {
    // Dropped before the device is checked, so even a null device leaves no earlier connection in
    // use.
    s.MessagePoint.reset();
    s.RequestMessage.reset();
    SetUpResult result;
    try {
        if (!device) lns::ThrowLns(lns::err::kNotOpen, "No device is open.");
        s.MessagePoint = device->MsgMonitorPoint(0);
        s.RequestMessage = s.MessagePoint ? s.MessagePoint->RequestMessage() : nullptr;
    } catch (const lns::LnsError& error) {
        result.raised = true;
        result.errorNumber = error.Number();
        result.errorDescription = error.Description();
    } catch (const std::exception& error) {
        result.raised = true;
        result.errorNumber = lns::MakeLnsErrorNumber(lns::err::kBadArgument);
        result.errorDescription = error.what();
    }
    // A point without a request object is dropped as well, so both are set or neither is. In that
    // case raised stays false.
    if (result.raised || !s.RequestMessage) {
        s.MessagePoint.reset();
        s.RequestMessage.reset();
        result.ok = false;
    }
    return result;
}

void AppendTelegramTrace(ServiceState& s, const std::string& requestCode, const std::string& requestData,
                         const std::string& replyCode, const std::string& replyData, bool endLine) {
    std::string& trace = s.TelegramTrace;
    // No separators are written: code 61 with data "01A0" and reply 33 with "00" gives
    // "6101A03300".
    trace += requestCode + requestData + replyCode + replyData;
    if (endLine) trace += "\r\n";
}

// A failed exchange is traced with reply code 0 and no data, so 61 with "01A0" becomes "6101A00".
void TraceExchange(ServiceState& s, const Exchange& e, bool endLine) {
    AppendTelegramTrace(s, std::to_string(e.code), e.data, std::to_string(e.replyCode), e.replyData, endLine);
}

}  // namespace tavex::service
