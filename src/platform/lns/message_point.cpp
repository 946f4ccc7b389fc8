/*
 * Converts message data between bytes and hex text, and passes requests to the server's responder.
 * A Message stores only bytes; its text form is computed on demand. SendAndWait works on the
 * message it is given, not on the one kept by RequestMessage.
 */
#include "platform/lns/message_point.h"

#include "platform/lns/devices.h"
#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"
#include "text/hex_digit.h"

namespace tavex::lns {

std::string Message::DataText() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (auto byte : data_) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

void Message::SetDataText(const std::string& hex) {
    if (hex.size() % 2 != 0) ThrowLns(err::kBadArgument, "Message data needs two hex digits a byte: " + hex);
    // Collected apart from data_, so refused text leaves the old data in place. "a5" gives 10 * 16
    // + 5 = 165; empty text clears the data.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = text::HexDigitValue(hex[i]);
        const int low = text::HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) ThrowLns(err::kBadArgument, "Message data is not hexadecimal: " + hex);
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    data_ = std::move(bytes);
}

std::shared_ptr<Message> MsgMonitorPoint::RequestMessage() {
    detail::CheckLive(*device_->Node());
    // Created on first use and then kept, so the caller's settings persist between calls.
    if (!request_) request_ = std::make_shared<Message>();
    return request_;
}

std::shared_ptr<Message> MsgMonitorPoint::SendAndWait(const Message& request) {
    const auto& node = *device_->Node();
    detail::CheckLive(node);
    // Checked before reachability, so a fault rule's number wins even for an unreachable device.
    detail::CheckFault(node, FaultOperation::ExplicitMessage);
    const auto unreachable = MakeLnsErrorNumber(err::kNotReachableByMessage);
    if (!device_->Reachable()) throw LnsError(unreachable, "The device '" + node.name + "' does not answer");
    auto responder = node.ctx->server ? node.ctx->server->responder : nullptr;
    if (!responder) throw LnsError(unreachable, "No device answers messages for '" + node.name + "'");
    try {
        return std::make_shared<Message>(responder->Respond(device_, request));
    } catch (const LnsError&) {
        // LnsError is itself a std::exception; without this handler the next one would replace the
        // responder's error number.
        throw;
    } catch (const std::exception& e) {
        // A responder that breaks looks to the caller like a device that gave no answer.
        throw LnsError(unreachable, std::string("The device gave no answer: ") + e.what());
    }
}

}  // namespace tavex::lns
